// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLoggingCategory>

namespace platform {

// Which style files were read or refused and why, and why a style was not
// found. Off unless switched on, e.g. QT_LOGGING_RULES="norvessa.style=true":
// a refused file is passed over without a word to the user.
Q_DECLARE_LOGGING_CATEGORY(lcStyle)

} // namespace platform
