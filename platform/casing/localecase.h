// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLocale>
#include <QString>

namespace platform {

// The whole text in lower case as the locale writes it (in Turkish, "I"
// becomes dotless "ı" and "İ" becomes "i"). On Windows the system's own
// linguistic casing for the locale does this; elsewhere QLocale, with ICU.
QString lowerUnderLocale(const QLocale &locale, const QString &text);

} // namespace platform
