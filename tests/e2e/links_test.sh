#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Norvessa developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The software-update and online-text-tools buttons hand their addresses to
# xdg-open, as Qt does on a plain X11 session. Fakes first on PATH record each
# call; any other launcher or browser Qt might fall back to is faked too and
# shows up in the record, so no real browser is ever started.
source "$(dirname "$0")/lib.sh" "$@"

e2e_fake_xdg_open
bin=$OPENER_BIN
record=$OPENED
cat >"$bin/not-xdg-open" <<FAKE
#!/bin/sh
printf 'unexpected %s: %s\n' "\$(basename "\$0")" "\$*" >>'$record'
FAKE
chmod +x "$bin/not-xdg-open"
for name in x-www-browser www-browser sensible-browser gio gvfs-open gnome-open kde-open \
  kde-open5 kfmclient exo-open firefox firefox-esr chromium chromium-browser \
  google-chrome opera mozilla epiphany konqueror; do
  ln -s not-xdg-open "$bin/$name"
done

e2e_start_x
e2e_start_norvessa PATH="$bin:$PATH"
win=$(e2e_find_window)

# One click at a time: each launch is a process of its own, so two clicks in
# a row could land in the record in either order.
recorded() { [ "$(wc -l <"$record")" -ge "$1" ]; }
clicks=("$UPDATE_X $UPDATE_Y" "$TEXTTOOLS_X $TEXTTOOLS_Y" "$UPDATE_X $UPDATE_Y")
for i in "${!clicks[@]}"; do
  # shellcheck disable=SC2086 # two numbers
  e2e_click "$win" ${clicks[i]}
  e2e_wait_until 10 "launch $((i + 1)) to be recorded" recorded $((i + 1))
done

# Quit first, so that a late extra launch would still be in the record.
e2e_click "$win" "$EXIT_X" "$EXIT_Y"
e2e_wait_exit "$NORVESSA_PID" 10
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after Exit"

echo "recorded addresses:"
sed 's/^/  /' "$record"
query="?v=$NORVESSA_PRODUCT_CODE$NORVESSA_VERSION_TEXT"
expected="$NORVESSA_UPDATE_SITE_URL$query
$NORVESSA_TEXT_TOOLS_SITE_URL$query
$NORVESSA_UPDATE_SITE_URL$query"
[ "$(cat "$record")" = "$expected" ] || fail "the recorded launches are not the expected three addresses"
echo "PASS"
