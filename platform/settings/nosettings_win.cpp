// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QtGlobal>

#include <cstring>
#include <cwchar>
#include <windows.h>

namespace platform {

namespace {

// Where Qt keeps the settings of every Qt program of the user: merely
// making a QSettings for them creates the key, and Qt's file dialog makes
// one when it opens and writes its state there when it goes. Qt offers no
// way to turn that off, so Qt's own calls to open or create this key are
// refused, which Qt takes as settings it may not touch: it then reads
// nothing and writes nothing, and the dialog works as before.
constexpr wchar_t kQtSettingsKey[] = L"Software\\QtProject";

bool isQtSettingsKey(HKEY root, LPCWSTR subKey)
{
    if (root != HKEY_CURRENT_USER || !subKey)
        return false;
    const size_t length = std::wcslen(kQtSettingsKey);
    return _wcsnicmp(subKey, kQtSettingsKey, length) == 0
        && (subKey[length] == L'\0' || subKey[length] == L'\\');
}

decltype(&RegOpenKeyExW) realOpenKey = nullptr;
decltype(&RegCreateKeyExW) realCreateKey = nullptr;

LSTATUS WINAPI openKey(HKEY root, LPCWSTR subKey, DWORD options, REGSAM access, PHKEY result)
{
    if (isQtSettingsKey(root, subKey))
        return ERROR_ACCESS_DENIED;
    return realOpenKey(root, subKey, options, access, result);
}

LSTATUS WINAPI createKey(HKEY root, LPCWSTR subKey, DWORD reserved, LPWSTR keyClass, DWORD options,
                         REGSAM access, const LPSECURITY_ATTRIBUTES security, PHKEY result,
                         LPDWORD disposition)
{
    if (isQtSettingsKey(root, subKey))
        return ERROR_ACCESS_DENIED;
    return realCreateKey(root, subKey, reserved, keyClass, options, access, security, result,
                         disposition);
}

// Points the module's imports of `function` at `replacement`, returning what
// they pointed at, or null when the module imports no such function.
void *replaceImport(HMODULE module, const char *function, void *replacement)
{
    auto *base = reinterpret_cast<BYTE *>(module);
    const auto *dos = reinterpret_cast<const IMAGE_DOS_HEADER *>(base);
    const auto *nt = reinterpret_cast<const IMAGE_NT_HEADERS *>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY &imports =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    void *previous = nullptr;
    if (imports.VirtualAddress == 0)
        return previous;
    for (auto *library = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR *>(base + imports.VirtualAddress);
         library->Name != 0; ++library) {
        if (library->OriginalFirstThunk == 0)
            continue;
        auto *names = reinterpret_cast<IMAGE_THUNK_DATA *>(base + library->OriginalFirstThunk);
        auto *addresses = reinterpret_cast<IMAGE_THUNK_DATA *>(base + library->FirstThunk);
        for (; names->u1.AddressOfData != 0; ++names, ++addresses) {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
                continue;
            const auto *byName =
                reinterpret_cast<const IMAGE_IMPORT_BY_NAME *>(base + names->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char *>(byName->Name), function) != 0)
                continue;
            void **entry = reinterpret_cast<void **>(&addresses->u1.Function);
            DWORD protection = 0;
            if (!VirtualProtect(entry, sizeof *entry, PAGE_READWRITE, &protection))
                continue;
            previous = *entry;
            *entry = replacement;
            VirtualProtect(entry, sizeof *entry, protection, &protection);
        }
    }
    return previous;
}

} // namespace

void keepQtOutOfTheRegistry()
{
    // The module that holds QSettings, whatever its file is called.
    HMODULE qtCore = nullptr;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS
                                | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCWSTR>(&qVersion), &qtCore))
        return;
    static bool replaced = false;
    if (replaced)
        return;
    replaced = true;
    realOpenKey = reinterpret_cast<decltype(realOpenKey)>(
        replaceImport(qtCore, "RegOpenKeyExW", reinterpret_cast<void *>(&openKey)));
    realCreateKey = reinterpret_cast<decltype(realCreateKey)>(
        replaceImport(qtCore, "RegCreateKeyExW", reinterpret_cast<void *>(&createKey)));
}

} // namespace platform
