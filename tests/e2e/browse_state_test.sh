#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Norvessa developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Browse leaves nothing behind: the program remembers the file chosen for
# the session only. The user's state is the same before the program starts
# and after it was started, a file was chosen in the real dialog and Exit
# was clicked. On Linux the state is the listing of a home folder of the
# test's own (configuration, data, everything); on Windows, under Wine, it
# is the user's whole registry hive and the profile's application data.
#
#   browse_state_test.sh PROGRAM ARTEFACTS linux|wine
source "$(dirname "$0")/lib.sh" "$1" "$2"
# shellcheck source=browselib.sh
source "$(dirname "$0")/browselib.sh"
system=${3:?linux or wine}

case $system in
  linux)
    home=$E2E_WORK/home
    mkdir -p "$home/rosters"
    chosen=$home/rosters/class1.txt
    : >"$chosen"
    shown=$chosen
    # Every file and folder under the home folder, with its size and time.
    user_state() { (cd "$home" && find . -printf '%y %p %s %T@\n' | LC_ALL=C sort); }
    # The home folder alone says where the user's files go: no XDG variable
    # of the machine's points elsewhere.
    start() {
      e2e_start_norvessa -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_STATE_HOME \
        -u XDG_CACHE_HOME -u XDG_CONFIG_DIRS HOME="$home"
    }
    ;;
  wine)
    # shellcheck source=../windows/winelib.sh
    source "$(dirname "$0")/../windows/winelib.sh"
    wine_prefix=$RUNTIME_DIR/wine
    export_file=$E2E_WORK/hkcu.reg
    # HKEY_CURRENT_USER as reg export writes it (UTF-16), and every file and
    # folder under the profile's AppData, where Qt keeps settings files.
    user_state() {
      rm -f "$export_file"
      XDG_RUNTIME_DIR=$RUNTIME_DIR DISPLAY=$DISPLAY "$NORVESSA" --wine reg export HKCU \
        "Z:${export_file//\//\\}" /y >/dev/null 2>&1 || fail "reg export HKCU failed"
      iconv -f UTF-16 -t UTF-8 "$export_file" | tr -d '\r'
      (cd "$wine_prefix/drive_c/users" && find . -path '*/AppData/*' -printf '%y %p %s %T@\n' |
        LC_ALL=C sort)
    }
    start() { e2e_start_norvessa; }
    ;;
  *) fail "unknown system '$system': linux or wine" ;;
esac

e2e_start_x
if [ "$system" = wine ]; then
  # The test's Wine prefix is made by the first start, and Wine writes its
  # own first-run settings then: one start and Exit come before the state
  # is taken.
  start
  win=$(e2e_find_window)
  e2e_click "$win" "$EXIT_X" "$EXIT_Y"
  e2e_wait_exit "$NORVESSA_PID" 60
  [ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after the first start's Exit"
  drive_c=$wine_prefix/drive_c
  mkdir -p "$drive_c/rosters"
  : >"$drive_c/rosters/class1.txt"
  chosen='C:\rosters\class1.txt'
  shown=$chosen
fi

user_state >"$ARTEFACTS/browse-state-$system-before.txt"
start
win=$(e2e_find_window)
note "choosing $chosen"
choose_file "$chosen"
now=$(field_text)
[ "$now" = "$shown" ] || fail "the path field shows '$now', not '$shown'"
e2e_click "$win" "$EXIT_X" "$EXIT_Y"
e2e_wait_exit "$NORVESSA_PID" 60
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after Exit"
user_state >"$ARTEFACTS/browse-state-$system-after.txt"

diff -u "$ARTEFACTS/browse-state-$system-before.txt" "$ARTEFACTS/browse-state-$system-after.txt" >&2 ||
  fail "Browse left state behind (above: - before, + after)"
echo "PASS"
