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

# wine_start_copy PROGRAM SEEN: starts a copy of Norvessa from elsewhere
# than the staged folder (PROGRAM as Wine takes it, a Windows or a Linux
# path) in this test's Wine session and waits for its window, which must be
# that copy's: the window's process is the one started, and its command
# line (wine_command_line) holds SEEN. Sets COPY_PID and COPY_WINDOW.
wine_start_copy() {
  "$NORVESSA" --wine "$1" &
  COPY_PID=$!
  E2E_PIDS+=("$COPY_PID")
  COPY_WINDOW=$(e2e_find_window)
  e2e_expect_owner "$COPY_WINDOW" "$COPY_PID"
  wine_command_line "$COPY_PID" | grep -qF "$2" ||
    fail "the running copy is not $1: $(wine_command_line "$COPY_PID")"
}

# wine_exit_copy: Exit in the copy's window, which must end it with code 0.
wine_exit_copy() {
  e2e_click "$COPY_WINDOW" "$EXIT_X" "$EXIT_Y"
  e2e_wait_exit "$COPY_PID" 15
  [ "$EXIT_CODE" = 0 ] || fail "the copy of Norvessa ended with code $EXIT_CODE after Exit"
}

# wine_command_line PID: the process's command line as Wine shows a Windows
# program's, with / for each \.
wine_command_line() { tr '\0\\' ' /' <"/proc/$1/cmdline"; }
