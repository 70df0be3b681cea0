#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Norvessa developers
# SPDX-License-Identifier: GPL-3.0-or-later
# A copy killed outright leaves its lock file behind, but not the lock: the
# next copy starts and shows its window.
source "$(dirname "$0")/lib.sh" "$@"

e2e_start_x
e2e_start_norvessa
killed=$NORVESSA_PID
e2e_find_window >/dev/null
kill -KILL "$killed"
e2e_wait_exit "$killed" 10
note "first copy killed, code $EXIT_CODE"
[ "$EXIT_CODE" = 137 ] || fail "the killed copy ended with code $EXIT_CODE"
no_window() { [ "$(e2e_window_count)" = 0 ]; }
e2e_wait_until 10 "the killed copy's window to go" no_window

left=$(find "$RUNTIME_DIR" -mindepth 1)
note "left in the runtime folder: ${left:-nothing}"
[ -n "$left" ] || fail "nothing left in the runtime folder: this test would not show a stale lock"

e2e_start_norvessa
win=$(e2e_find_window)
e2e_expect_owner "$win" "$NORVESSA_PID"
note "new copy pid $NORVESSA_PID shows window $win"
echo "PASS"
