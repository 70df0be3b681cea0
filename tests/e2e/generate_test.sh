#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Norvessa developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Generate on the roster the window starts with: the names leave the left
# box and show up in the right one as 张三, 王五, 李四, with the count in the
# status bar. Screenshots before and after are kept as artefacts; the boxes'
# text is read back through the clipboard.
source "$(dirname "$0")/lib.sh" "$@"
command -v xclip >/dev/null || fail "xclip is missing (Debian: xclip)"

# e2e_copy_box WINDOW X Y: selects all of the box at X,Y, copies it with the
# keyboard and prints what the clipboard then holds.
# The X server is new, so the clipboard starts with no owner.
e2e_copy_box() {
  e2e_click "$1" "$2" "$3"
  xdotool key ctrl+a ctrl+c
  e2e_wait_until 10 "the clipboard to fill" clipboard_filled
  xclip -selection clipboard -o
}
clipboard_filled() { [ "$(xclip -selection clipboard -o 2>/dev/null | wc -c)" -gt 0 ]; }

e2e_start_x
e2e_start_norvessa
win=$(e2e_find_window)

before=$ARTEFACTS/norvessa-generate-before.png
e2e_shot "$win" "$before"
e2e_blank "$before" "$MEMO1_TEXT" && fail "the left box is blank at start: wrong geometry?"
e2e_blank "$before" "$MEMO2_TEXT" || fail "the right box is not blank at start"
e2e_blank "$before" "$STATUS_TEXT" || fail "the status bar is not blank at start"

e2e_click "$win" "$GENERATE_X" "$GENERATE_Y"
after=$ARTEFACTS/norvessa-generate-after.png
generated() {
  e2e_shot "$win" "$after"
  ! e2e_blank "$after" "$MEMO2_TEXT" && ! e2e_blank "$after" "$STATUS_TEXT" &&
    e2e_blank "$after" "$MEMO1_TEXT"
}
e2e_wait_until 10 "the names to move to the right box" generated
note "screenshots: $before $after"

# Each name is drawn the same in either box, so the right box's rows must be
# the left box's rows in the new order: 1st, 3rd, 2nd.
row() { # BOX ROW: the start of that row of text in MEMO1 or MEMO2
  local x=${1}_TEXT_X y=${1}_TEXT_Y
  echo "64x${ROW_HEIGHT}+$((${!x} + 2))+$((${!y} + ROW_TOP + ROW_HEIGHT * $2))"
}
m1=MEMO1 m2=MEMO2
! e2e_same_pixels "$before" "$(row "$m1" 1)" "$before" "$(row "$m1" 2)" ||
  fail "rows 2 and 3 of the left box look alike: wrong geometry?"
for pair in 0:0 1:2 2:1; do
  e2e_same_pixels "$before" "$(row "$m1" "${pair%:*}")" "$after" "$(row "$m2" "${pair#*:}")" ||
    fail "row $((${pair#*:} + 1)) on the right is not row $((${pair%:*} + 1)) from the left"
done

# The x keeps the text's own last line break from being cut off.
target=$(e2e_copy_box "$win" "$MEMO2_CLICK_X" "$MEMO2_CLICK_Y" && echo x)
target=${target%x}
printf 'right box holds:\n%s' "$target"
[ "$target" = $'张三\n王五\n李四\n' ] || fail "the right box holds the wrong names"
e2e_running "$NORVESSA_PID" || fail "Norvessa ended"
echo "PASS"
