#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Norvessa developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test program on the X11 platform users have, in a virtual X server of
# its own: key bindings and focus come from the real platform there, not from
# the offscreen one.
set -euo pipefail
exec xvfb-run -a env QT_QPA_PLATFORM=xcb "$@"
