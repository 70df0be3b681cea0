// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace platform {

// Keeps Qt's own settings of the user (what its file dialog saves when it
// goes: history, last folder, view mode) out of the registry and out of
// every configuration file: nothing is written, and no key, file or folder
// is made for it, not even for a moment. Called once at start-up, after the
// application object exists and before any dialog is made.
void keepSettingsInMemory();

} // namespace platform
