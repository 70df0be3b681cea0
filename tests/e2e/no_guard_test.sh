#!/usr/bin/env bash
# When no lock can be set up at all (here: a folder sits where the lock file
# goes), the program does not end silently: it starts and shows its window.
source "$(dirname "$0")/lib.sh" "$@"

e2e_start_x
mkdir "$RUNTIME_DIR/xxxxx.lock"
e2e_start_norvessa
win=$(e2e_find_window)
e2e_expect_owner "$win" "$NORVESSA_PID"
note "without a usable lock the program runs, window $win"
echo "PASS"
