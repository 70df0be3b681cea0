#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Norvessa developers
# SPDX-License-Identifier: GPL-3.0-or-later
# A second copy started while one runs ends at once with code 0 and shows no
# window; the first keeps running with its window.
source "$(dirname "$0")/lib.sh" "$@"

e2e_start_x
e2e_start_norvessa
first=$NORVESSA_PID
win=$(e2e_find_window)
note "first copy: pid $first, window $win"

e2e_start_norvessa
second=$NORVESSA_PID
# Watch the window count for as long as the second copy lives.
one_window_and_second_ended() {
  local count
  count=$(e2e_window_count)
  [ "$count" = 1 ] || fail "$count windows titled $NORVESSA_WINDOW_TITLE while the second copy ran"
  e2e_ended "$second"
}
e2e_wait_until 10 "the second copy to end" one_window_and_second_ended
e2e_wait_exit "$second" 1
note "second copy ended with code $EXIT_CODE"
[ "$EXIT_CODE" = 0 ] || fail "the second copy ended with code $EXIT_CODE"
[ -s "$NORVESSA_STDERR" ] && { echo "second copy's stderr:"; cat "$NORVESSA_STDERR"; }

count=$(e2e_window_count)
[ "$count" = 1 ] || fail "$count windows titled $NORVESSA_WINDOW_TITLE after the second copy ended"
[ "$(e2e_find_window)" = "$win" ] || fail "the first copy's window is gone"
e2e_expect_owner "$win" "$first"
echo "PASS"
