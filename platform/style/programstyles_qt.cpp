// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "style/stylefiles.h"

namespace platform {

QString programStylesPlace()
{
    return QStringLiteral(":/VCLSTYLE");
}

std::vector<StyleFile> programStyleFiles()
{
    return styleFilesInFolder(programStylesPlace());
}

} // namespace platform
