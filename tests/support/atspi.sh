# SPDX-FileCopyrightText: 2026 Norvessa developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# The one way the project's scripts start the accessibility bus screen
# readers talk over. Sourced.
#
# atspi_bus_start WORK: starts the bus's launcher on the session bus
# (DBUS_SESSION_BUS_ADDRESS), with its log in WORK/bus-launcher.log, and
# sets ATSPI_BUS_PID at once. Started here rather than on demand by the
# session bus, so that whoever started it ends it, and the accessibility
# bus with it. Returns once the launcher has registered the bus; returns 1,
# with the reason on stderr, when it has not within 20 seconds or there is
# no launcher.
atspi_bus_start() {
  local work=$1 launcher found=
  ATSPI_BUS_PID=
  for launcher in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher \
    /usr/libexec/at-spi2/at-spi-bus-launcher; do
    [ -x "$launcher" ] && { found=$launcher; break; }
  done
  [ -n "$found" ] || { echo "at-spi-bus-launcher is missing (Debian: at-spi2-core)" >&2; return 1; }
  command -v dbus-send >/dev/null || { echo "dbus-send is missing (Debian: dbus)" >&2; return 1; }
  # Its settings in memory: a screen reader switching the desktop's
  # accessibility on (org.a11y.Status IsEnabled) would otherwise write that
  # to the user's settings, where it stays on for every later bus.
  GSETTINGS_BACKEND=memory "$found" --launch-immediately >"$work/bus-launcher.log" 2>&1 &
  ATSPI_BUS_PID=$!
  local _
  for _ in $(seq 200); do
    # Asking the session bus who owns the name starts nothing, unlike a
    # call to the bus itself, which would have the session bus start a
    # launcher of its own.
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true' &&
      return 0
    kill -0 "$ATSPI_BUS_PID" 2>/dev/null || break
    sleep 0.1
  done
  echo "the accessibility bus did not come up:" >&2
  cat "$work/bus-launcher.log" >&2
  return 1
}
