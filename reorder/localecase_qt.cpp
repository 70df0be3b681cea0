// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: MIT

#include "localecase.h"

namespace reorder {

QString lowerUnderLocale(const QLocale &locale, const QString &text)
{
    return locale.toLower(text);
}

} // namespace reorder
