#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Norvessa developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Under a real window manager (openbox) that frames the window with a title
# bar and keeps part of the screen out of the work area, the window's frame,
# title bar included, is centred in the work area when it first shows. On a
# screen too small for it, the frame starts at the work area's edge on the
# side where it does not fit, so its title bar can be grabbed.
# Openbox is told not to centre new windows itself, so only the program can
# put the window there. A screenshot of the whole screen is kept as
# norvessa-centred-SCREEN.png.
#   centred_test.sh <program> <artefact folder> [WIDTHxHEIGHT of the screen]
source "$(dirname "$0")/lib.sh" "$1" "$2"
screen=${3:-1280x1024}
command -v openbox >/dev/null || fail "openbox is missing (Debian: openbox)"

e2e_start_x "$screen"

# A private openbox set-up: the stock one with smart placement in the
# corner rather than the centre, and margins that make the work area
# smaller than the screen and off its centre.
config=$E2E_WORK/openbox
mkdir -p "$config"
sed -e 's|<center>yes</center>|<center>no</center>|' \
  -e '/<margins>/,/<\/margins>/{
        s|<top>[0-9]*</top>|<top>30</top>|
        s|<bottom>[0-9]*</bottom>|<bottom>110</bottom>|
        s|<left>[0-9]*</left>|<left>70</left>|
      }' /etc/xdg/openbox/rc.xml >"$config/rc.xml"
grep -q '<center>no</center>' "$config/rc.xml" || fail "could not turn off openbox's own centring"
openbox --config-file "$config/rc.xml" --sm-disable >"$E2E_WORK/openbox.log" 2>&1 &
WM_PID=$!
E2E_PIDS+=("$WM_PID")
wm_ready() {
  e2e_running "$WM_PID" || { cat "$E2E_WORK/openbox.log" >&2; fail "openbox ended at start"; }
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}
e2e_wait_until 20 "openbox to manage the screen" wm_ready
workarea_set() { xprop -root _NET_WORKAREA 2>/dev/null | grep -q '= '; }
e2e_wait_until 20 "openbox to publish the work area" workarea_set

# _NET_WORKAREA: x, y, width, height of the first desktop's work area.
read -r area_x area_y area_w area_h < <(xprop -root _NET_WORKAREA |
  sed -e 's/.*= //' -e 's/,/ /g' | awk '{ print $1, $2, $3, $4 }')
note "work area ${area_w}x${area_h}+${area_x}+${area_y}"
[ "$area_w" -lt "${screen%x*}" ] && [ "$area_h" -lt "${screen#*x}" ] ||
  fail "the margins did not shrink the work area"

e2e_start_norvessa
win=$(e2e_find_window)
note "window $win"

# The frame: the client area and the border openbox draws around it.
framed() { xprop -id "$win" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '= '; }
e2e_wait_until 20 "openbox to frame the window" framed
frame_now() {
  local info extents left right top bottom x y w h
  info=$(xwininfo -id "$win")
  x=$(awk '/Absolute upper-left X:/ { print $4 }' <<<"$info")
  y=$(awk '/Absolute upper-left Y:/ { print $4 }' <<<"$info")
  w=$(awk '/^ *Width:/ { print $2 }' <<<"$info")
  h=$(awk '/^ *Height:/ { print $2 }' <<<"$info")
  extents=$(xprop -id "$win" _NET_FRAME_EXTENTS | sed -e 's/.*= //' -e 's/,/ /g')
  read -r left right top bottom <<<"$extents"
  echo "$((w + left + right)) $((h + top + bottom)) $((x - left)) $((y - top)) $top"
}
# The window may be moved once more after openbox has framed it: wait
# until the frame has stayed put for a second.
last=$(frame_now)
still=0
settled() {
  local now
  now=$(frame_now)
  if [ "$now" = "$last" ]; then still=$((still + 1)); else still=0; last=$now; fi
  ((still >= 10))
}
e2e_wait_until 20 "the window to stay put" settled
read -r frame_w frame_h frame_x frame_y title <<<"$last"
note "frame ${frame_w}x${frame_h}+${frame_x}+${frame_y}, title bar $title px"
((title > 0)) || fail "openbox drew no title bar: nothing to tell frame and client apart"

# Along each side: centred when the frame fits (centres compared in doubled
# coordinates, so that odd sizes compare exactly; a difference of one pixel
# either way is rounding), else starting at the work area's edge.
placed_along() { # SIDE FRAME_START FRAME_LENGTH AREA_START AREA_LENGTH
  local side=$1 start=$2 length=$3 area_start=$4 area_length=$5 off
  if ((length <= area_length)); then
    off=$(((2 * start + length) - (2 * area_start + area_length)))
    note "$side: centre off by $off half-pixels"
    ((off >= -2 && off <= 2)) || fail "the frame is not centred $side (off by $off half-pixels)"
  else
    note "$side: the frame ($length) is larger than the work area ($area_length)"
    ((start == area_start)) || fail "the frame starts $side at $start, not at the work area's $area_start"
  fi
}
placed_along across "$frame_x" "$frame_w" "$area_x" "$area_w"
placed_along down "$frame_y" "$frame_h" "$area_y" "$area_h"

import -window root "$ARTEFACTS/norvessa-centred-$screen.png"
e2e_running "$NORVESSA_PID" || fail "Norvessa ended on its own"
echo "PASS"
