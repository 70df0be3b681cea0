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

# -displayfd: the server picks a free display itself, so tests running side
# by side never race for one. -noreset: a client that connects while the
# server resets after its last client left would be turned away.
: >"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
  3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 200); do
  grep -q '^[0-9][0-9]*$' "$work/display" && break
  kill -0 "$xvfb" 2>/dev/null || break
  sleep 0.1
done
display=:$(head -n1 "$work/display")
[ "$display" != : ] || { cat "$work/xvfb.log" >&2; echo "FAIL: Xvfb reported no display" >&2; exit 1; }

rc=0
DISPLAY=$display XDG_RUNTIME_DIR=$work "$wine_norvessa" --build-program "$@" || rc=$?
exit "$rc"
