# SPDX-FileCopyrightText: 2026 Norvessa developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# The one way the project's scripts start a virtual X server. Sourced.
#
# xserver_start WORK [WIDTHxHEIGHT [XVFB ARGS...]]: starts Xvfb (1280x1024
# unless given) on a display it picks itself, so that servers started side by
# side never race for one, with its log in WORK/xvfb.log. Sets XSERVER_PID
# at once and XSERVER_DISPLAY (":N") once the server has said its display;
# returns 1, with the log on stderr, when it has not within 20 seconds.
xserver_start() {
  local work=$1 screen=${2:-1280x1024}
  shift $(($# < 2 ? $# : 2))
  : >"$work/display"
  # -noreset: by default the server resets whenever its last client leaves,
  # and a client that connects during the reset is turned away.
  Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp -noreset "$@" \
    3>"$work/display" >"$work/xvfb.log" 2>&1 &
  XSERVER_PID=$!
  XSERVER_DISPLAY=
  local _
  for _ in $(seq 200); do
    if grep -q '^[0-9][0-9]*$' "$work/display"; then
      XSERVER_DISPLAY=:$(head -n1 "$work/display")
      return 0
    fi
    kill -0 "$XSERVER_PID" 2>/dev/null || break
    sleep 0.1
  done
  cat "$work/xvfb.log" >&2
  return 1
}
