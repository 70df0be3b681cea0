// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "casing/localecase.h"

#include <climits>

#include <windows.h>

namespace platform {

// Qt for Windows is built without ICU, and there QLocale::toLower ignores the
// locale; the system knows each locale's casing.
QString lowerUnderLocale(const QLocale &locale, const QString &text)
{
    if (text.isEmpty() || text.size() > INT_MAX)
        return text.toLower();
    // "tr_TR" is "tr-TR" to Windows; the C locale is the invariant one ("").
    QString name = locale.language() == QLocale::C ? QString() : locale.name();
    name.replace(u'_', u'-');
    const auto localeName = reinterpret_cast<LPCWSTR>(name.utf16());
    const auto source = reinterpret_cast<LPCWSTR>(text.utf16());
    const DWORD flags = LCMAP_LOWERCASE | LCMAP_LINGUISTIC_CASING;
    const int size = ::LCMapStringEx(localeName, flags, source, int(text.size()), nullptr, 0,
                                     nullptr, nullptr, 0);
    if (size <= 0)
        return text.toLower(); // a locale the system does not know
    QString lower(size, Qt::Uninitialized);
    ::LCMapStringEx(localeName, flags, source, int(text.size()),
                    reinterpret_cast<LPWSTR>(lower.data()), size, nullptr, nullptr, 0);
    return lower;
}

} // namespace platform
