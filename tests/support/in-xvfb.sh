#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Norvessa developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a program in a virtual X server of its own (xserver.sh), DISPLAY set
# for it, and ends with the program's exit code, leaving nothing running.
# With --atspi, the program meets what a screen reader's desktop has: a
# session bus of its own with the accessibility bus running (atspi.sh), and
# NORVESSA_ATSPI=1 to say so.
#
#   in-xvfb.sh [--atspi] PROGRAM [ARGS...]
set -euo pipefail
here=$(dirname "$0")
atspi=no
if [ "${1:-}" = --atspi ]; then
  atspi=yes
  shift
  if [ -z "${NORVESSA_OWN_SESSION_BUS:-}" ]; then
    command -v dbus-run-session >/dev/null ||
      { echo "FAIL: dbus-run-session is missing (Debian: dbus)" >&2; exit 1; }
    NORVESSA_OWN_SESSION_BUS=1 exec dbus-run-session -- bash "$0" --atspi "$@"
  fi
  unset NORVESSA_OWN_SESSION_BUS
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/norvessa-xvfb.XXXXXX")
pids=()
cleanup() {
  local i
  # Newest first: the accessibility bus, then the X server.
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    { kill "${pids[i]}" && wait "${pids[i]}"; } 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

# shellcheck source=tests/support/xserver.sh
source "$here/xserver.sh"
started=0
xserver_start "$work" || started=$?
pids+=("$XSERVER_PID")
((started == 0)) || { echo "FAIL: Xvfb reported no display" >&2; exit 1; }
export DISPLAY=$XSERVER_DISPLAY

if [ "$atspi" = yes ]; then
  # shellcheck source=tests/support/atspi.sh
  source "$here/atspi.sh"
  atspi_bus_start "$work" || started=$?
  [ -z "$ATSPI_BUS_PID" ] || pids+=("$ATSPI_BUS_PID")
  ((started == 0)) || { echo "FAIL: no accessibility bus" >&2; exit 1; }
  export NORVESSA_ATSPI=1
fi

rc=0
"$@" || rc=$?
exit "$rc"
