#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Norvessa developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows program's window under Wine, as Windows itself reports it to
# another process (the window probe) and as it looks on screen: titled
# the product's title, a client area of its size, a fixed border with no maximize box,
# centred in the work area, and the Luna colours of the Linux build. Kept as
# norvessa-windows-window.png.
#
#   window_test.sh NORVESSA_UNDER_WINE ARTEFACTS LINUX_SCREENSHOT [DPI]
# With DPI (Wine's LogPixels), the window must be scaled as a whole.
source "$(dirname "$0")/../e2e/lib.sh" "$1" "$2"
linux_shot=$3
dpi=${4:-96}
# shellcheck source=winelib.sh
source "$(dirname "$0")/winelib.sh"

e2e_start_x
wine_set_dpi "$dpi"
e2e_start_norvessa
win=$(e2e_find_window)
note "window $win"

probe=$(wine_probe "$NORVESSA_WINDOW_TITLE")
echo "$probe"
value() { sed -n "s/^$1=//p" <<<"$probe"; }
scaled() { echo $(($1 * dpi / 96)); }
width=$(scaled "$NORVESSA_WINDOW_WIDTH") height=$(scaled "$NORVESSA_WINDOW_HEIGHT")

[ "$(value windows)" = 1 ] || fail "not exactly one window titled $NORVESSA_WINDOW_TITLE"
[ "$(value client)" = "${width}x${height}" ] || fail "client area $(value client), not ${width}x${height}"
[ "$(value systemdpi)" = "$dpi" ] || fail "the screen is at $(value systemdpi) DPI, not $dpi"
[ "$(value thickframe)" = 0 ] || fail "the border can be dragged to resize"
[ "$(value maximizebox)" = 0 ] || fail "the window has a maximize box"
[ "$(value minimizebox)" = 1 ] || fail "the window has no minimize box"
[ "$(value sysmenu)" = 1 ] || fail "the window has no system menu"

# Centred: the whole window, frame included, in the work area. Under Wine
# the frame Qt is told of when it places the window is a little shorter than
# the one Wine then reports (the title bar), so the gaps above and below may
# differ by a few pixels; the gaps left and right match to the pixel.
IFS=, read -r fl ft fr fb <<<"$(value frame)"
IFS=, read -r wl wt wr wb <<<"$(value workarea)"
dx=$(((fl - wl) - (wr - fr))) dy=$(((ft - wt) - (wb - fb)))
note "gaps: left-right $dx, top-bottom $dy"
slack=$(scaled 6)
((dx >= -1 && dx <= 1 && dy >= -slack && dy <= slack)) ||
  fail "window $(value frame) is not centred in the work area $(value workarea)"

# Wine leaves the frame to the window manager (there is none), so the X
# window is the client area, and the size hints say it cannot change.
info=$(xwininfo -id "$win")
xw=$(awk '/^ *Width:/ { print $2 }' <<<"$info")
xh=$(awk '/^ *Height:/ { print $2 }' <<<"$info")
[ "${xw}x${xh}" = "${width}x${height}" ] || fail "X window is ${xw}x${xh}"
hints=$(xprop -id "$win" WM_NORMAL_HINTS)
grep -q "minimum size: $width by $height\$" <<<"$hints" || fail "no minimum size of $width by $height: $hints"
grep -q "maximum size: $width by $height\$" <<<"$hints" || fail "no maximum size of $width by $height: $hints"

shot=$ARTEFACTS/norvessa-windows-window${4:+-$dpi-dpi}.png
e2e_shot "$win" "$shot"
note "screenshot: $shot"

# The Luna colours, where the Linux build's screenshot has them: the
# window face, the tab, a button (not the default one, which Exit is), a
# text box, the status bar. Scaled,
# a point lands a little elsewhere on the tab's gradient: a few levels pass.
pixel() { convert "$1" -format "%[fx:int(255*p{$2,$3}.r)] %[fx:int(255*p{$2,$3}.g)] %[fx:int(255*p{$2,$3}.b)]" info:; }
slack=$([ "$dpi" = 96 ] && echo 0 || echo 3)
close_colours() {
  local a b
  read -ra a <<<"$1"
  read -ra b <<<"$2"
  for i in 0 1 2; do
    ((a[i] - b[i] <= slack && b[i] - a[i] <= slack)) || return 1
  done
}
for point in 100,470 10,5 $((UPDATE_X - 25)),$UPDATE_Y 300,200 450,498; do
  x=${point%,*} y=${point#*,}
  linux=$(pixel "$linux_shot" "$x" "$y")
  windows=$(pixel "$shot" "$(scaled "$x")" "$(scaled "$y")")
  note "at $point: Linux $linux, Windows $windows"
  close_colours "$linux" "$windows" || fail "colour at $point differs from the Linux build's"
done
e2e_running "$NORVESSA_PID" || fail "Norvessa ended on its own"
echo "PASS"
