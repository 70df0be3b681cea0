// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/shellopen.h"

#include <QDesktopServices>
#include <QUrl>

namespace platform {

void shellOpen(QWidget *, const QString &address)
{
    QDesktopServices::openUrl(QUrl(address));
}

} // namespace platform
