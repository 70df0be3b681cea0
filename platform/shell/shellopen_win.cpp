// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/shellopen.h"

#include <QWidget>

#include <windows.h>
// Needs the types windows.h declares first.
#include <shellapi.h>

namespace platform {

void shellOpen(QWidget *owner, const QString &address)
{
    const HWND window = owner ? reinterpret_cast<HWND>(owner->winId()) : nullptr;
    ::ShellExecuteW(window, nullptr, reinterpret_cast<LPCWSTR>(address.utf16()), nullptr, nullptr,
                    SW_SHOWNORMAL);
}

} // namespace platform
