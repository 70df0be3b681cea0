# SPDX-FileCopyrightText: 2026 Norvessa developers
# SPDX-License-Identifier: GPL-3.0-or-later

# shellcheck shell=bash
# Shared by the end-to-end tests: each test sources this with its own
# arguments (the Norvessa program, the artefact folder), gets a private X
# server and runtime folder, and leaves nothing running behind when it ends,
# whether it passes or fails.
#
#   source lib.sh "$@"

set -euo pipefail

if (($# < 2)); then
  echo "usage: $0 <Norvessa program> <artefact folder>" >&2
  exit 2
fi
NORVESSA=$(realpath "$1")
ARTEFACTS=$2
mkdir -p "$ARTEFACTS"
ARTEFACTS=$(realpath "$ARTEFACTS")
[ -x "$NORVESSA" ] || { echo "FAIL: not a program: $NORVESSA" >&2; exit 1; }

# The product's facts (NORVESSA_WINDOW_TITLE and the rest), as the build made them.
[ -r "${NORVESSA_FACTS:-}" ] || {
  echo "FAIL: NORVESSA_FACTS names no readable file (run through CTest, which sets it)" >&2
  exit 1
}
# shellcheck source=/dev/null
source "$NORVESSA_FACTS"
WINDOW_TITLE="^${NORVESSA_WINDOW_TITLE//./\\.}\$"

for tool in Xvfb xauth xdotool xwininfo xprop xdpyinfo import convert compare; do
  command -v "$tool" >/dev/null || {
    echo "FAIL: $tool is missing (Debian: xvfb xauth xdotool x11-utils imagemagick)" >&2
    exit 1
  }
done

# shellcheck source=tests/support/xserver.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/xserver.sh"

E2E_WORK=$(mktemp -d "${TMPDIR:-/tmp}/norvessa-e2e.XXXXXX")
chmod 700 "$E2E_WORK"
E2E_PIDS=()

e2e_cleanup() {
  local rc=$? pid
  set +e
  # Newest first: the program copies, then helpers, then the X server.
  for ((i = ${#E2E_PIDS[@]} - 1; i >= 0; i--)); do
    pid=${E2E_PIDS[i]}
    kill -0 "$pid" 2>/dev/null || continue
    kill -TERM "$pid" 2>/dev/null
    for _ in $(seq 30); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
  rm -rf "$E2E_WORK"
  exit "$rc"
}
trap e2e_cleanup EXIT
trap 'exit 130' INT TERM HUP

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

note() {
  echo "-- $*"
}

# Where to click and look, in the window's client area: the centres of the
# buttons and of the About page's tab (EXIT, UPDATE, BROWSE, GENERATE,
# TEXTTOOLS, ABOUT_TAB as _X and _Y), a point in each box (MEMO1_CLICK,
# MEMO2_CLICK) and in the path field (PATH_FIELD), the text areas
# (MEMO1_TEXT, MEMO2_TEXT, STATUS_TEXT as WxH+X+Y; MEMO1_TEXT_X and _Y where
# a box's text area starts), the rows of text in a box (ROW_TOP,
# ROW_HEIGHT) and the maker's address on the About page (LABEL1_BOX). The
# e2e_control_points
# test reads them off the window itself before these tests run.
[ -r "${NORVESSA_CONTROL_POINTS:-}" ] ||
  fail "NORVESSA_CONTROL_POINTS names no readable file (run through CTest, which writes it)"
# shellcheck source=/dev/null
source "$NORVESSA_CONTROL_POINTS"

# e2e_wait_until SECONDS WHAT COMMAND...: polls COMMAND until it succeeds.
e2e_wait_until() {
  local seconds=$1 what=$2
  shift 2
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    ((SECONDS < deadline)) || fail "timed out after ${seconds}s waiting for: $what"
    sleep 0.1
  done
}

# Starts a private X server on a display it picks itself, with its own
# cookie, and exports DISPLAY and XAUTHORITY for everything that follows.
# e2e_start_x [WIDTHxHEIGHT]: the screen is 1280x1024 unless given.
e2e_start_x() {
  local screen=${1:-1280x1024}
  export XAUTHORITY=$E2E_WORK/Xauthority
  local cookie
  cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
  # The server loads every cookie in the file whatever display it names;
  # the client entry for the real display is added once it is known.
  : >"$XAUTHORITY"
  xauth -q -f "$XAUTHORITY" add ":65000" MIT-MAGIC-COOKIE-1 "$cookie"
  local started=0
  xserver_start "$E2E_WORK" "$screen" -auth "$XAUTHORITY" || started=$?
  E2E_PIDS+=("$XSERVER_PID")
  ((started == 0)) || fail "Xvfb reported no display"
  export DISPLAY=$XSERVER_DISPLAY
  xauth -q -f "$XAUTHORITY" add "$DISPLAY" MIT-MAGIC-COOKIE-1 "$cookie"
  e2e_wait_until 20 "the X server on $DISPLAY to answer" xdpyinfo_quiet
  note "Xvfb runs on $DISPLAY"
}
xdpyinfo_quiet() { xdpyinfo >/dev/null 2>&1; }

# The program's private runtime folder, where its single-instance lock lives;
# shared by every copy a test starts, as it would be within one login.
RUNTIME_DIR=$E2E_WORK/runtime
mkdir -m 700 "$RUNTIME_DIR"
E2E_RUNS=0

# e2e_start_norvessa [-u NAME...] [NAME=VALUE...]: starts a copy in the
# background with a plain X11 session's environment (no desktop, no platform
# theme, no logging rules), the variables after -u left out and the extra
# variables given on top. Sets NORVESSA_PID and NORVESSA_STDERR.
e2e_start_norvessa() {
  local unset=() runtime=(XDG_RUNTIME_DIR="$RUNTIME_DIR")
  while [ "${1:-}" = -u ]; do
    unset+=(-u "$2")
    [ "$2" != XDG_RUNTIME_DIR ] || runtime=()
    shift 2
  done
  E2E_RUNS=$((E2E_RUNS + 1))
  NORVESSA_STDERR=$E2E_WORK/norvessa-$E2E_RUNS.stderr
  env -u QT_QPA_PLATFORMTHEME -u QT_STYLE_OVERRIDE -u WAYLAND_DISPLAY -u LC_ALL \
    -u BROWSER -u DBUS_SESSION_BUS_ADDRESS -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION \
    -u KDE_FULL_SESSION -u GNOME_DESKTOP_SESSION_ID -u QT_LOGGING_RULES "${unset[@]}" \
    QT_QPA_PLATFORM=xcb DISPLAY="$DISPLAY" XAUTHORITY="$XAUTHORITY" \
    "${runtime[@]}" LANG=C.UTF-8 "$@" \
    "$NORVESSA" >"$E2E_WORK/norvessa-$E2E_RUNS.stdout" 2>"$NORVESSA_STDERR" &
  NORVESSA_PID=$!
  E2E_PIDS+=("$NORVESSA_PID")
  note "started Norvessa, pid $NORVESSA_PID"
}

# e2e_search_windows ARGS...: sets E2E_FOUND to the ids of the windows that
# `xdotool search ARGS` finds, one a line (empty when none matches). A
# window that goes away while xdotool looks at it (a copy of the program
# ending, Wine replacing a window) ends xdotool with an X BadWindow error
# and a partial answer: the search is then made again. Any other error
# fails the test.
e2e_search_windows() {
  local tries=0 error=$E2E_WORK/search.stderr
  until E2E_FOUND=$(xdotool search "$@" 2>"$error"); do
    E2E_FOUND=
    # Nothing matched: xdotool says so by its exit code alone.
    [ -s "$error" ] || return 0
    grep -q BadWindow "$error" || fail "xdotool search $*: $(cat "$error")"
    tries=$((tries + 1))
    ((tries < 100)) || fail "xdotool search $* met a vanishing window 100 times: $(cat "$error")"
  done
  ((tries == 0)) || note "window search made again $tries times: a window went away meanwhile" >&2
}

# Prints the id of the program's window once it is on screen and drawn, so
# that clicks reach it and screenshots show it. A first start under Wine, in
# a prefix of the test's own, takes a few seconds alone and several times
# that beside other tests on a busy machine: a minute is allowed.
e2e_find_window() {
  local deadline=$((SECONDS + 60))
  while e2e_search_windows --onlyvisible --name "$WINDOW_TITLE" && [ -z "$E2E_FOUND" ]; do
    ((SECONDS < deadline)) || fail "no window titled $NORVESSA_WINDOW_TITLE appeared within 60s"
    sleep 0.1
  done
  [ "$(wc -l <<<"$E2E_FOUND")" -eq 1 ] || fail "more than one Norvessa window: $E2E_FOUND"
  e2e_wait_until 60 "window $E2E_FOUND to be drawn" window_drawn "$E2E_FOUND"
  echo "$E2E_FOUND"
}
# Fails unless the program with the given pid runs and owns the window.
e2e_expect_owner() {
  local win=$1 pid=$2
  [ "$(xdotool getwindowpid "$win")" = "$pid" ] || fail "window $win does not belong to pid $pid"
  e2e_running "$pid" || fail "pid $pid ended"
}
window_drawn() {
  e2e_shot "$1" "$E2E_WORK/drawn.png" 2>/dev/null &&
    awk -v s="$(e2e_stddev "$E2E_WORK/drawn.png")" 'BEGIN { exit !(s > 0.02) }'
}

# How many windows carry the program's title right now.
e2e_window_count() {
  e2e_search_windows --name "$WINDOW_TITLE"
  grep -c . <<<"$E2E_FOUND" || true
}

# Whether a process this shell started still runs (an unreaped one counts
# as ended).
e2e_running() {
  local stat
  { read -r stat <"/proc/$1/stat"; } 2>/dev/null || return 1
  stat=${stat##*) }
  [ "${stat:0:1}" != Z ]
}
e2e_ended() { ! e2e_running "$1"; }

# e2e_wait_exit PID SECONDS: waits for the process to end and sets EXIT_CODE.
# Not in a $(...): only this shell can reap its children.
e2e_wait_exit() {
  EXIT_CODE=0
  e2e_wait_until "$2" "process $1 to end" e2e_ended "$1"
  # Quiet: bash would report a killed job on stderr.
  { wait "$1"; } 2>/dev/null || EXIT_CODE=$?
  # Reaped: its number may be reused, so the clean-up must not touch it.
  local keep=() pid
  for pid in "${E2E_PIDS[@]}"; do [ "$pid" = "$1" ] || keep+=("$pid"); done
  E2E_PIDS=("${keep[@]}")
}

# A fake xdg-open in $OPENER_BIN, to put first on PATH: it writes each
# address it is given to $OPENED, one a line, and opens nothing.
e2e_fake_xdg_open() {
  OPENER_BIN=$E2E_WORK/bin
  OPENED=$E2E_WORK/opened.txt
  mkdir -p "$OPENER_BIN"
  : >"$OPENED"
  cat >"$OPENER_BIN/xdg-open" <<FAKE
#!/bin/sh
printf '%s\n' "\$*" >>'$OPENED'
FAKE
  chmod +x "$OPENER_BIN/xdg-open"
}

# e2e_click WINDOW X Y: a real pointer click at X,Y in the window's client area.
e2e_click() {
  xdotool mousemove --sync --window "$1" "$2" "$3" click 1
}

# e2e_shot WINDOW IMAGE: a screenshot of the window, as drawn on the screen.
e2e_shot() {
  import -window "$1" "$2"
}

# e2e_stddev IMAGE [REGION]: the grey-level standard deviation (0..1) of the
# image or of the region WxH+X+Y in it; 0 means one flat colour.
e2e_stddev() {
  if (($# > 1)); then
    convert "$1" -crop "$2" +repage -colorspace Gray -format '%[fx:standard_deviation]' info:
  else
    convert "$1" -colorspace Gray -format '%[fx:standard_deviation]' info:
  fi
}

# e2e_blank IMAGE REGION: whether the region is (nearly) one flat colour.
e2e_blank() {
  awk -v s="$(e2e_stddev "$1" "$2")" 'BEGIN { exit !(s < 0.005) }'
}

# e2e_same_pixels IMAGE_A REGION_A IMAGE_B REGION_B: whether the two regions
# (WxH+X+Y, the same size) match pixel for pixel.
e2e_same_pixels() {
  local diff
  convert "$1" -crop "$2" +repage "$E2E_WORK/same-a.png"
  convert "$3" -crop "$4" +repage "$E2E_WORK/same-b.png"
  diff=$(compare -metric AE "$E2E_WORK/same-a.png" "$E2E_WORK/same-b.png" null: 2>&1 || true)
  [ "$diff" = 0 ]
}

# e2e_paste_roster WINDOW LINES NAMES FORMAT: a long roster pasted into the
# left box as a user would paste it: LINES lines that go through NAMES names
# in turn (the printf FORMAT of each name's number), written to
# $E2E_WORK/roster.txt, offered on the clipboard by xclip and pasted with
# Ctrl+A Ctrl+V. Each pass of a chain on it takes one line of every name
# still left. The box may take a while to show it all: the caller waits in
# its own way.
e2e_paste_roster() {
  local win=$1 lines=$2 names=$3 format=$4
  command -v xclip >/dev/null || fail "xclip is missing (Debian: xclip)"
  awk -v lines="$lines" -v names="$names" -v format="$format\n" \
    'BEGIN { for (i = 0; i < lines; i++) printf format, i % names }' >"$E2E_WORK/roster.txt"
  xclip -selection clipboard -i -quiet "$E2E_WORK/roster.txt" >/dev/null 2>&1 &
  E2E_PIDS+=($!)
  e2e_wait_until 10 "xclip to take the clipboard" e2e_clipboard_offered
  e2e_click "$win" "$MEMO1_CLICK_X" "$MEMO1_CLICK_Y"
  xdotool key ctrl+a ctrl+v
}
e2e_clipboard_offered() { xclip -selection clipboard -o -t TARGETS >/dev/null 2>&1; }
