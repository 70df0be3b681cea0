#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Norvessa developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Exit while Generate works through a long roster: the program ends with code
# 0 within seconds, and no pass thread outlives it.
#   close_during_chain_test.sh <program> <artefact folder> at-once|mid-chain
# at-once clicks Exit straight after Generate, before the first pass may have
# run; mid-chain waits until the status bar has changed twice, so passes are
# handing over to one another when Exit comes.
source "$(dirname "$0")/lib.sh" "$1" "$2"
when=${3:?at-once or mid-chain}
case $when in at-once | mid-chain) ;; *) fail "unknown moment: $when" ;; esac

e2e_start_x
e2e_start_norvessa
win=$(e2e_find_window)

start=$E2E_WORK/start.png
e2e_shot "$win" "$start"
# 200 000 lines over 1000 names: the chain runs to some 200 passes over a
# large box.
e2e_paste_roster "$win" 200000 1000 '学生%04d'
shot=$E2E_WORK/now.png
pasted() {
  e2e_shot "$win" "$shot"
  ! e2e_same_pixels "$start" "$MEMO1_TEXT" "$shot" "$MEMO1_TEXT"
}
e2e_wait_until 30 "the roster to be pasted" pasted
note "roster pasted"

e2e_click "$win" "$GENERATE_X" "$GENERATE_Y"
if [ "$when" = mid-chain ]; then
  first=$E2E_WORK/first-count.png
  counted() {
    e2e_shot "$win" "$first"
    ! e2e_blank "$first" "$STATUS_TEXT"
  }
  e2e_wait_until 60 "the first pass to show its count" counted
  counted_again() {
    e2e_shot "$win" "$shot"
    ! e2e_same_pixels "$first" "$STATUS_TEXT" "$shot" "$STATUS_TEXT"
  }
  e2e_wait_until 60 "a later pass to change the count" counted_again
  note "passes are running"
  cp "$shot" "$ARTEFACTS/norvessa-chain-running.png"
fi
clicked=$EPOCHREALTIME
e2e_click "$win" "$EXIT_X" "$EXIT_Y"
e2e_wait_exit "$NORVESSA_PID" 15
note "ended with code $EXIT_CODE, $(awk -v a="$clicked" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f", b - a }')s after Exit"
if [ -s "$NORVESSA_STDERR" ]; then
  echo "Norvessa's stderr:"
  cat "$NORVESSA_STDERR"
fi
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after Exit during the chain"
! grep -q 'QThread: Destroyed while thread is still running' "$NORVESSA_STDERR" ||
  fail "a pass thread was still running when the program ended"
echo "PASS"
