// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "accessibility/textchangelisteners.h"

namespace platform {

bool textChangesListenedFor()
{
    // Qt's UI Automation bridge does not say which events have listeners.
    return true;
}

} // namespace platform
