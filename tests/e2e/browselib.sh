# SPDX-FileCopyrightText: 2026 Norvessa developers
# SPDX-License-Identifier: GPL-3.0-or-later

# shellcheck shell=bash
# shellcheck disable=SC2154 # $win: the caller's window, set before use
# Browse driven from outside, for the scripts that choose files: sourced
# after lib.sh; the functions look for the program's window in $win. A path is
# pasted into the dialog's file-name box, and the path field is read back
# through the clipboard.
command -v xclip >/dev/null || fail "xclip is missing (Debian: xclip)"

# The clipboard is set to a marker before each copy, so that a copy that
# never happened cannot pass for one (the marker is no path).
MARKER=nothing-copied-yet
clipboard_set() { printf '%s' "$1" | xclip -selection clipboard -i; }
clipboard() { xclip -selection clipboard -o 2>/dev/null; }
clipboard_changed() { [ "$(clipboard)" != "$MARKER" ]; }

# The path field's text, read with the keyboard through the clipboard.
field_text() {
  clipboard_set "$MARKER"
  e2e_click "$win" "$PATH_FIELD_X" "$PATH_FIELD_Y"
  xdotool key ctrl+a ctrl+c
  e2e_wait_until 10 "the path field to be copied" clipboard_changed
  clipboard
}

# The dialog: a shown window of the program that belongs to its main window
# (the dialog has no title of its own, as Qt asks for none).
find_dialog() {
  local w
  DIALOG=
  e2e_search_windows --onlyvisible --pid "$NORVESSA_PID"
  for w in $E2E_FOUND; do
    [ "$w" != "$win" ] || continue
    # One that has just gone tells nothing.
    xprop -id "$w" WM_TRANSIENT_FOR 2>/dev/null | grep -qi "# $(printf '0x%x' "$win")\$" &&
      DIALOG+=${DIALOG:+$'\n'}$w
  done
  return 0
}
dialog_open() { find_dialog && [ -n "$DIALOG" ]; }
dialog_closed() { find_dialog && [ -z "$DIALOG" ]; }
# Presses Browse and waits for the dialog, with the keyboard in it.
open_dialog() {
  e2e_click "$win" "$BROWSE_X" "$BROWSE_Y"
  e2e_wait_until 30 "the file dialog to open" dialog_open
  [ "$(wc -l <<<"$DIALOG")" = 1 ] || fail "more than one dialog: $DIALOG"
  e2e_wait_until 20 "the file dialog to be drawn" window_drawn "$DIALOG"
}

# choose_file PATH: Browse, PATH pasted into the file-name box and taken
# with Enter; waits for the dialog to close.
choose_file() {
  open_dialog
  clipboard_set "$1"
  xdotool key ctrl+a ctrl+v Return
  e2e_wait_until 60 "the dialog to close after choosing $1" dialog_closed
}
# For a choice that might end the program: the dialog is gone either way.
dialog_closed_or_ended() { e2e_ended "$NORVESSA_PID" || dialog_closed; }
