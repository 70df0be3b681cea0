// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLoggingCategory>

namespace platform {

// Why the single-instance guard is or is not in force. Off unless switched
// on, e.g. QT_LOGGING_RULES="norvessa.instance=true": the program tells the
// user nothing when it runs without the guard.
Q_DECLARE_LOGGING_CATEGORY(lcInstance)

} // namespace platform
