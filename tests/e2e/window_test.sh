#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Norvessa developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The main window: found by its exact title, a client area of the size the product sets that the
# window manager is told it cannot resize, and real pixels on screen (kept as
# norvessa-window.png, and its About page as norvessa-about.png).
source "$(dirname "$0")/lib.sh" "$@"

e2e_start_x
e2e_start_norvessa
win=$(e2e_find_window)
note "window $win"

info=$(xwininfo -id "$win")
width=$(awk '/^ *Width:/ { print $2 }' <<<"$info")
height=$(awk '/^ *Height:/ { print $2 }' <<<"$info")
note "client area ${width}x${height}"
w=$NORVESSA_WINDOW_WIDTH h=$NORVESSA_WINDOW_HEIGHT
[ "$width" = "$w" ] && [ "$height" = "$h" ] || fail "client area is ${width}x${height}, not ${w}x$h"

hints=$(xprop -id "$win" WM_NORMAL_HINTS)
echo "$hints"
grep -q "minimum size: $w by $h\$" <<<"$hints" ||
  fail "WM_NORMAL_HINTS has no minimum size of $w by $h"
grep -q "maximum size: $w by $h\$" <<<"$hints" ||
  fail "WM_NORMAL_HINTS has no maximum size of $w by $h"

# Centred on the 1280x1024 screen; there is no window manager, so the
# frame is the client area itself.
x=$(awk '/Absolute upper-left X:/ { print $4 }' <<<"$info")
y=$(awk '/Absolute upper-left Y:/ { print $4 }' <<<"$info")
note "placed at $x,$y"
[ "$x" = $(((1280 - w) / 2)) ] && [ "$y" = $(((1024 - h) / 2)) ] ||
  fail "window at $x,$y is not centred on the screen"

shot=$ARTEFACTS/norvessa-window.png
e2e_shot "$win" "$shot"
note "screenshot: $shot"
spread=$(e2e_stddev "$shot")
colours=$(convert "$shot" -format '%k' info:)
note "screenshot grey spread $spread, $colours colours"
awk -v s="$spread" 'BEGIN { exit !(s > 0.02) }' || fail "the screenshot is blank (spread $spread)"
((colours > 50)) || fail "the screenshot has only $colours colours"

# The About page (its tab button is the second, right of "Norvessa"): the
# maker's address is drawn in Label1's box, kept as norvessa-about.png.
e2e_click "$win" "$ABOUT_TAB_X" "$ABOUT_TAB_Y"
about=$ARTEFACTS/norvessa-about.png
about_shown() {
  e2e_shot "$win" "$about" && ! e2e_blank "$about" "$LABEL1_BOX" &&
    ! e2e_same_pixels "$shot" "$LABEL1_BOX" "$about" "$LABEL1_BOX"
}
e2e_wait_until 10 "the About page with the maker's address" about_shown
note "screenshot: $about"
e2e_running "$NORVESSA_PID" || fail "Norvessa ended on its own"
echo "PASS"
