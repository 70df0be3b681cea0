#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Norvessa developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Browse with a path of some 380 characters, past Windows' old limit of 260:
# the file chosen shows whole in the path field, and the program lives on.
# The path is typed (pasted) into the dialog's file-name box and taken with
# Enter, in the system's own dialog (native) or in Qt's (qt, as a user
# asks for with -platform windows:dialogs=none).
#
# Under Wine 8 the system's dialog is Wine's, and it cannot take the name:
# comdlg32 (on_default_action in itemdlg.c) has COMDLG32_GetCanonicalPath
# copy the name typed into a buffer of MAX_PATH characters on its stack, and
# the process dies with its stack overwritten by the name, before the
# dialog returns anything to Qt or to the program. When Wine's trace shows
# the process ending inside that copy, the native row reports itself as an
# expected failure (skipped, code 77, saying why); any other ending fails.
#
#   browse_long_path_test.sh PROGRAM ARTEFACTS native|qt
source "$(dirname "$0")/../e2e/lib.sh" "$1" "$2"
# shellcheck source=winelib.sh
source "$(dirname "$0")/winelib.sh"
# shellcheck source=../e2e/browselib.sh
source "$(dirname "$0")/../e2e/browselib.sh"
dialog=${3:?native or qt}

case $dialog in
  # Wine's trace of its dialog: the evidence should the process die in it.
  native) platform=("WINEDEBUG=err+module,trace+commdlg") ;;
  # Wine hands the variable to the program as QT_QPA_PLATFORM.
  qt) platform=(WINEQT_QPA_PLATFORM=windows:dialogs=none) ;;
  *) fail "unknown dialog '$dialog': native or qt" ;;
esac

# Three folders of 112 characters and a file name: 381 characters from C:.
part=$(printf 'class lists of the third grade %.0s' 1 2 3 4)
part=${part:0:110}
folders="$part 1\\$part 2\\$part 3"
folders=${folders//\\/\/}
name='roster of the third grade, class 二班.txt'

# Whether the last thing Wine's dialog did was to start copying the name
# into its fixed buffer: its trace of the copy's start is there, naming
# this path, and neither the copy's end (canon=...) nor anything after it.
died_copying_in_wine() {
  local last
  last=$(grep 'trace:commdlg:' "$NORVESSA_STDERR" | tail -n 1)
  [[ $last == *"COMDLG32_GetCanonicalPath current directory="*"file=L\"C:\\\\$part 1"* ]]
}

e2e_start_x
e2e_start_norvessa "${platform[@]}"
win=$(e2e_find_window)
drive_c=$RUNTIME_DIR/wine/drive_c
[ -d "$drive_c" ] || fail "no drive C: at $drive_c"
mkdir -p "$drive_c/$folders"
: >"$drive_c/$folders/$name"
expected="C:\\${folders//\//\\}\\$name"
note "choosing a path of ${#expected} characters: $expected"
((${#expected} > 370)) || fail "the path is only ${#expected} characters long"

open_dialog
e2e_shot "$DIALOG" "$ARTEFACTS/norvessa-windows-browse-long-$dialog.png"
clipboard_set "$expected"
xdotool key ctrl+a ctrl+v Return
e2e_wait_until 60 "the dialog to close after choosing the long path" dialog_closed_or_ended
if e2e_ended "$NORVESSA_PID"; then
  e2e_wait_exit "$NORVESSA_PID" 60
  if [ "$dialog" = native ] && [ "$EXIT_CODE" != 0 ] && died_copying_in_wine; then
    grep 'trace:commdlg:' "$NORVESSA_STDERR" | tail -n 3 | cut -c 1-200 >&2
    echo "XFAIL: Wine's file dialog overran its MAX_PATH buffer in COMDLG32_GetCanonicalPath" \
      "(comdlg32) with the ${#expected}-character name, and the program died with code" \
      "$EXIT_CODE; Wine's trace above"
    exit 77
  fi
  tail -n 40 "$NORVESSA_STDERR" >&2
  fail "Norvessa ended with code $EXIT_CODE when the long path was chosen"
fi
shown=$(field_text)
note "the path field shows: $shown"
[ "$shown" = "$expected" ] || fail "the path field shows '$shown', not '$expected'"
e2e_running "$NORVESSA_PID" || fail "Norvessa ended"
echo "PASS"
