#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Norvessa developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the click points and text areas of the end-to-end tests (see
# ../e2e/controlpoints.cpp) as the Windows program lays out its window under
# Wine: the cross-built reader runs on the Windows platform of Qt, in an X
# server and Wine prefix of its own.
#
#   controlpoints.sh NORVESSA_UNDER_WINE READER_EXE OUTPUT
set -euo pipefail
wine_norvessa=$1 reader=$2 output=$3

work=$(mktemp -d "${TMPDIR:-/tmp}/norvessa-points.XXXXXX")
chmod 700 "$work"
xvfb=
cleanup() {
  XDG_RUNTIME_DIR=$work "$wine_norvessa" --wineserver -k 2>/dev/null || true
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

: >"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 200); do grep -q '^[0-9][0-9]*$' "$work/display" && break; sleep 0.1; done
display=:$(head -n1 "$work/display")
[ "$display" != : ] || { echo "FAIL: Xvfb reported no display" >&2; exit 1; }

rm -f "$output"
DISPLAY=$display XDG_RUNTIME_DIR=$work "$wine_norvessa" --build-program "$reader" "$output"
[ -s "$output" ] || { echo "FAIL: no control points written" >&2; exit 1; }
cat "$output"
