#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Norvessa developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds, and starts Norvessa. Without a display it
# starts the program in a virtual X server and says how to look at it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh dev

program=build/app/Norvessa

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$program"
fi

# shellcheck source=tests/support/xserver.sh
source tests/support/xserver.sh
work=$(mktemp -d)
trap 'kill "$XSERVER_PID" 2>/dev/null; rm -rf "$work"' EXIT
xserver_start "$work" 1024x768
display=$XSERVER_DISPLAY
# shellcheck source=/dev/null
source build/facts/productfacts.sh
cat <<MSG
No display here, so Norvessa runs in a virtual X server on $display.
  Look at it:   import -display $display -window root /tmp/norvessa.png   (then open the PNG)
  Drive it:     DISPLAY=$display xdotool search --name '$NORVESSA_WINDOW_TITLE'
  Stop it:      Ctrl+C here
MSG
DISPLAY=$display "$program"
