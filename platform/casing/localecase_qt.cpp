// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "casing/localecase.h"

namespace platform {

QString lowerUnderLocale(const QLocale &locale, const QString &text)
{
    return locale.toLower(text);
}

} // namespace platform
