// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fonts/fontsubstitutes.h"

#include <QFont>
#include <QStringList>

namespace platform {

void installFontSubstitutes()
{
#ifndef Q_OS_WIN
    // Debian's fonts-noto-cjk; no Debian package aliases the Windows names.
    const QStringList serifSC{QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Serif CJK"),
                              QStringLiteral("AR PL UMing CN")};
    QFont::insertSubstitutions(QStringLiteral("宋体"), serifSC);
    QFont::insertSubstitutions(QStringLiteral("SimSun"), serifSC);
#endif
}

} // namespace platform
