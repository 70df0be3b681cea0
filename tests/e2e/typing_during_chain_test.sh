#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Norvessa developers
# SPDX-License-Identifier: GPL-3.0-or-later
# A name typed into the left box, a key at a time, while Generate works
# through a long roster: the box takes no typing and looks it (grey paper)
# until the chain has ended, so the name never arrives in the right box in
# pieces; afterwards the box takes typing again. The boxes' text is read
# back through the clipboard.
source "$(dirname "$0")/lib.sh" "$@"
command -v xclip >/dev/null || fail "xclip is missing (Debian: xclip)"

e2e_start_x
e2e_start_norvessa
win=$(e2e_find_window)

# The colour of one pixel of the left box's empty paper, low in the box.
read -r memo_w memo_h memo_x memo_y < <(sed -e 's/[x+]/ /g' <<<"$MEMO1_TEXT")
paper_at=$((memo_x + memo_w / 2))+$((memo_y + memo_h - 4))
paper() {
  e2e_shot "$win" "$E2E_WORK/paper.png"
  convert "$E2E_WORK/paper.png" -crop "1x1+$paper_at" +repage -format '%[hex:p{0,0}]' info:
}
white=$(paper)
note "the left box's paper: #$white"

# copy_box X Y: all of the box at X,Y through the clipboard, with an x after
# it that keeps the text's last line break from being cut off. The
# clipboard first holds a marker, so that a copy that never came shows (an
# empty box copies nothing).
copy_box() {
  xclip -selection clipboard -i -quiet <<<none >/dev/null 2>&1 &
  e2e_wait_until 10 "xclip to hold the marker" holds_marker
  e2e_click "$win" "$1" "$2"
  xdotool key ctrl+a ctrl+c
  e2e_wait_until 10 "the clipboard to take the box's text" copied
  xclip -selection clipboard -o
  echo x
}
holds_marker() { [ "$(xclip -selection clipboard -o 2>/dev/null)" = none ]; }
copied() { [ "$(xclip -selection clipboard -o 2>/dev/null)" != none ]; }

# 40000 lines of two names: each pass takes one of each, so the chain runs to
# some 20000 passes, seconds even at full speed.
lines=40000
e2e_paste_roster "$win" $lines 2 'n%d'
pasted() { [ "$(copy_box "$MEMO1_CLICK_X" "$MEMO1_CLICK_Y" | wc -l)" -eq $((lines + 1)) ]; }
e2e_wait_until 30 "the roster to be pasted" pasted
note "roster pasted"

e2e_click "$win" "$GENERATE_X" "$GENERATE_Y"
grey() { [ "$(paper)" != "$white" ]; }
e2e_wait_until 10 "the left box to turn grey" grey
# Typed slowly at the end of the left box, so that passes run between keys.
e2e_click "$win" "$MEMO1_CLICK_X" "$MEMO1_CLICK_Y"
xdotool key ctrl+End
for key in Z e d; do
  xdotool type "$key"
  sleep 0.3
done
cp "$E2E_WORK/paper.png" "$ARTEFACTS/norvessa-typing-during-chain.png"
grey || fail "the chain ended before the typing did: nothing was tested (a longer roster?)"
note "typed Zed while the chain ran"

white_again() { [ "$(paper)" = "$white" ]; }
e2e_wait_until 120 "the chain to end and the left box to turn white again" white_again

target=$(copy_box "$MEMO2_CLICK_X" "$MEMO2_CLICK_Y")
target=${target%x}
[ "$(grep -c . <<<"$target")" -eq $lines ] || fail "the right box holds $(grep -c . <<<"$target") lines, not $lines"
strays=$(grep -v -x -e n0 -e n1 <<<"$target" || true)
[ -z "$strays" ] || fail "the right box holds lines that were never in the roster: $strays"
# The chain is over: typing goes in again, into a left box left empty.
e2e_click "$win" "$MEMO1_CLICK_X" "$MEMO1_CLICK_Y"
xdotool type Zed
source=$(copy_box "$MEMO1_CLICK_X" "$MEMO1_CLICK_Y")
[ "$source" = Zedx ] || fail "after the chain the left box holds ${source%x}, not Zed alone"
e2e_running "$NORVESSA_PID" || fail "Norvessa ended"
echo "PASS"
