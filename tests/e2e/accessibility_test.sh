#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Norvessa developers
# SPDX-License-Identifier: GPL-3.0-or-later
# What a screen reader gets from the two text boxes, read through AT-SPI as
# one would: each box's name, description, role, states, its text and
# editing it (atspi_read.py holds the table of what is expected), then,
# after a real click on Generate, the reordered names in the right box.
#
#   accessibility_test.sh <Norvessa program> <artefact folder> <python3 with pyatspi>
#
# The program talks to screen readers over the accessibility bus, which a
# launcher on the session bus starts. Both buses are private to this test:
# the script runs itself again under a session bus of its own, which ends
# with it.
if [ -z "${NORVESSA_E2E_SESSION_BUS:-}" ]; then
  command -v dbus-run-session >/dev/null || {
    echo "FAIL: dbus-run-session is missing (Debian: dbus)" >&2
    exit 1
  }
  NORVESSA_E2E_SESSION_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
PYTHON=${3:-}
source "$(dirname "$0")/lib.sh" "$@"

if ! [ -x "$PYTHON" ] || ! "$PYTHON" -c 'import pyatspi'; then
  fail "'$PYTHON' cannot import pyatspi (Debian: python3-pyatspi gir1.2-atspi-2.0)"
fi
READ=("$PYTHON" "$(dirname "$0")/atspi_read.py")

e2e_start_x

# The bus's socket goes in the runtime folder, as in a login.
# shellcheck source=tests/support/atspi.sh
source "$(dirname "$0")/../support/atspi.sh"
started=0
XDG_RUNTIME_DIR=$RUNTIME_DIR atspi_bus_start "$E2E_WORK" || started=$?
[ -z "$ATSPI_BUS_PID" ] || E2E_PIDS+=("$ATSPI_BUS_PID")
((started == 0)) || fail "no accessibility bus (above)"
a11y_bus=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
  org.a11y.Bus.GetAddress) || fail "the accessibility bus gives no address"
note "accessibility bus at ${a11y_bus//[[:space:]]/}"

# Qt speaks to the accessibility bus only when told to, as a screen reader
# on the desktop would tell it.
e2e_start_norvessa DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS" \
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
win=$(e2e_find_window)
e2e_expect_owner "$win" "$NORVESSA_PID"

"${READ[@]}" "$NORVESSA_PID" start || fail "the boxes as read through AT-SPI (above)"

e2e_click "$win" "$GENERATE_X" "$GENERATE_Y"
"${READ[@]}" "$NORVESSA_PID" generated || fail "the boxes after Generate, read through AT-SPI (above)"

e2e_running "$NORVESSA_PID" || fail "Norvessa ended"
echo "PASS"
