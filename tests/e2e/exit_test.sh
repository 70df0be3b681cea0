#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Norvessa developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Clicking the Exit button ends the program with code 0.
source "$(dirname "$0")/lib.sh" "$@"

e2e_start_x
e2e_start_norvessa
win=$(e2e_find_window)
e2e_click "$win" "$EXIT_X" "$EXIT_Y"
e2e_wait_exit "$NORVESSA_PID" 10
note "Norvessa ended with code $EXIT_CODE"
[ "$EXIT_CODE" = 0 ] || { cat "$NORVESSA_STDERR" >&2; fail "exit code $EXIT_CODE after Exit"; }
echo "PASS"
