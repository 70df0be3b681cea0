// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: MIT

#include "shell/shellopen.h"

#include <QDesktopServices>
#include <QUrl>

namespace platform {

void shellOpen(QWidget *, const QString &address)
{
    QDesktopServices::openUrl(QUrl(address));
}

} // namespace platform
