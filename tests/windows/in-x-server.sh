#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Norvessa developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a Windows program of the build under Wine on Qt's windows platform,
# in an X server and a Wine prefix of its own (so its own wineserver, which
# nothing else running at the same time can disturb), and ends with the
# program's exit code. The widget tests and the control-point reader run
# this way: Qt for Windows has no offscreen platform.
#
#   in-x-server.sh NORVESSA_UNDER_WINE PROGRAM [ARGS...]
set -euo pipefail
wine_norvessa=$1
shift

work=$(mktemp -d "${TMPDIR:-/tmp}/norvessa-wine-x.XXXXXX")
chmod 700 "$work"
xvfb=
cleanup() {
  XDG_RUNTIME_DIR=$work "$wine_norvessa" --wineserver -k 2>/dev/null || true
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

# shellcheck source=tests/support/xserver.sh
source "$(dirname "$0")/../support/xserver.sh"
started=0
xserver_start "$work" || started=$?
xvfb=$XSERVER_PID
((started == 0)) || { echo "FAIL: Xvfb reported no display" >&2; exit 1; }
display=$XSERVER_DISPLAY

rc=0
DISPLAY=$display XDG_RUNTIME_DIR=$work "$wine_norvessa" --build-program "$@" || rc=$?
exit "$rc"
