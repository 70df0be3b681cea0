// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "style/stylelog.h"

namespace platform {

// Only critical messages pass by default, and it has none: everything it says
// stays silent until a logging rule asks for it.
Q_LOGGING_CATEGORY(lcStyle, "norvessa.style", QtCriticalMsg)

} // namespace platform
