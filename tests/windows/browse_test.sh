#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Norvessa developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Browse on the Windows program: a file picked in the real file dialog (the
# system's own, which Qt asks Windows for; under Wine, Wine's) shows in the
# path field as Windows writes paths, with backslashes; the next time the
# dialog opens, it offers that file in its folder, and accepting the offer
# gives the same path again. Driven from outside: each path is pasted into
# the dialog's file-name box, and the field is read back through the
# clipboard.
source "$(dirname "$0")/../e2e/lib.sh" "$1" "$2"
# shellcheck source=winelib.sh
source "$(dirname "$0")/winelib.sh"
# shellcheck source=../e2e/browselib.sh
source "$(dirname "$0")/../e2e/browselib.sh"

# Folder on drive C: and file name: plain, with spaces, in Chinese.
cases=(
  'rosters|class1.txt'
  'class lists|grade three.txt'
  '名单|三年级 二班.txt'
)

e2e_start_x
e2e_start_norvessa
win=$(e2e_find_window)
# Made by the first start: the test's own Wine prefix.
drive_c=$RUNTIME_DIR/wine/drive_c
[ -d "$drive_c" ] || fail "no drive C: at $drive_c"

for entry in "${cases[@]}"; do
  folder=${entry%%|*} name=${entry#*|}
  mkdir -p "$drive_c/$folder"
  : >"$drive_c/$folder/$name"
  expected="C:\\$folder\\$name"
  note "choosing $expected"

  choose_file "$expected"
  shown=$(field_text)
  note "the path field shows: $shown"
  [ "$shown" = "$expected" ] || fail "the path field shows '$shown', not '$expected'"

  # The next time, the dialog offers the same file in the same folder: the
  # field, typed over meanwhile, gets the same path back when the offer is
  # taken as it stands.
  e2e_click "$win" "$PATH_FIELD_X" "$PATH_FIELD_Y"
  xdotool key ctrl+a type typed-over
  open_dialog
  e2e_shot "$DIALOG" "$ARTEFACTS/norvessa-windows-browse-offer.png"
  clipboard_set "$MARKER"
  xdotool key ctrl+a ctrl+c
  e2e_wait_until 30 "the offered name to be copied" clipboard_changed
  offered=$(clipboard)
  note "the dialog offers: $offered"
  [ "$offered" = "$name" ] || fail "the dialog offers '$offered', not '$name'"
  xdotool key Return
  e2e_wait_until 20 "the dialog to close on the offered file" dialog_closed
  again=$(field_text)
  [ "$again" = "$expected" ] || fail "taking the offer shows '$again', not '$expected'"
done
e2e_running "$NORVESSA_PID" || fail "Norvessa ended"
echo "PASS"
