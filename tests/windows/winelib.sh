# SPDX-FileCopyrightText: 2026 Norvessa developers
# SPDX-License-Identifier: GPL-3.0-or-later

# shellcheck shell=bash
# Wine helpers for the end-to-end scripts of the Windows program, sourced
# after ../e2e/lib.sh, whose program (NORVESSA) is norvessa-wine.sh: that
# keeps this test's Wine prefix in its private runtime folder.

# wine_probe TITLE: what Windows reports about the window titled TITLE.
wine_probe() {
  XDG_RUNTIME_DIR=$RUNTIME_DIR DISPLAY=$DISPLAY "$NORVESSA" --probe "$1" | tr -d '\r'
}

# wine_set_dpi DPI: the screen density (Wine's LogPixels) that Windows
# programs started afterwards in this test's Wine session see.
wine_set_dpi() {
  [ "$1" = 96 ] && return 0
  XDG_RUNTIME_DIR=$RUNTIME_DIR DISPLAY=$DISPLAY "$NORVESSA" --wine reg add \
    'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
}
