#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Norvessa developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test program as a screen reader meets it: in a virtual X server, on
# a session bus of its own with the accessibility bus running, and with Qt's
# bridge to it switched on.
set -euo pipefail
if [ -z "${NORVESSA_IN_SESSION:-}" ]; then
  exec env NORVESSA_IN_SESSION=1 dbus-run-session -- xvfb-run -a "$0" "$@"
fi
/usr/libexec/at-spi-bus-launcher --launch-immediately &
launcher=$!
trap 'kill "$launcher" 2>/dev/null || true' EXIT
# The bus answers once the launcher has registered it.
for _ in $(seq 50); do
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    >/dev/null 2>&1 && break
  sleep 0.1
done
QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NORVESSA_ATSPI=1 "$@"
