// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class QWidget;

namespace platform {

// Opens a web address with the user's default program for it. Whether that
// worked is the shell's business: it is not reported back.
void shellOpen(QWidget *owner, const QString &address);

} // namespace platform
