// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "style/stylefiles.h"

#include "style/styleformat.h"

#include <windows.h>

namespace platform {

namespace {

constexpr DWORD kMaxStyleFileBytes = DWORD(kStyleFileHeaderSize + kMaxStyleBodyBytes);

QString resourceName(LPCWSTR name)
{
    if (IS_INTRESOURCE(name))
        return QStringLiteral("#%1").arg(reinterpret_cast<quintptr>(name));
    return QString::fromWCharArray(name);
}

// Resources are mapped with the executable and stay for the life of the
// process; the bytes are copied anyway so that a style never depends on
// where it came from.
BOOL CALLBACK collectStyle(HMODULE module, LPCWSTR type, LPWSTR name, LONG_PTR files)
{
    StyleFile &style = reinterpret_cast<std::vector<StyleFile> *>(files)->emplace_back();
    style.origin = QStringLiteral("resource VCLSTYLE/") + resourceName(name);
    const HRSRC found = ::FindResourceW(module, name, type);
    const HGLOBAL loaded = found ? ::LoadResource(module, found) : nullptr;
    const void *data = loaded ? ::LockResource(loaded) : nullptr;
    const DWORD size = found ? ::SizeofResource(module, found) : 0;
    if (!data)
        style.unreadable = QStringLiteral("cannot be loaded: error %1").arg(::GetLastError());
    else if (size > kMaxStyleFileBytes)
        style.unreadable = QStringLiteral("is larger than the %1 bytes a style file may have")
                               .arg(kMaxStyleFileBytes);
    else
        style.bytes = QByteArray(static_cast<const char *>(data), qsizetype(size));
    return TRUE; // a style that cannot be loaded is passed over
}

} // namespace

QString programStylesPlace()
{
    return QStringLiteral("the program's VCLSTYLE resources");
}

std::vector<StyleFile> programStyleFiles()
{
    std::vector<StyleFile> files;
    // The resource compiler stores names upper-cased and sorted, so the
    // enumeration comes in name order. No resource of the type at all is
    // not an error: there is simply no style.
    ::EnumResourceNamesW(::GetModuleHandleW(nullptr), L"VCLSTYLE", collectStyle,
                         reinterpret_cast<LONG_PTR>(&files));
    return files;
}

} // namespace platform
