#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Norvessa developers
# SPDX-License-Identifier: GPL-3.0-or-later
# How the Windows program opens a web address, seen in Wine's own trace of
# the shell: ShellExecuteW with the window as owner, no verb, no
# parameters, no folder and SW_SHOWNORMAL; Wine then hands the address to
# winebrowser, which starts xdg-open (faked here, first on PATH).
source "$(dirname "$0")/../e2e/lib.sh" "$@"

e2e_fake_xdg_open
bin=$OPENER_BIN
record=$OPENED

e2e_start_x
e2e_start_norvessa PATH="$bin:$PATH" WINEDEBUG=-all,trace+exec,trace+winebrowser
win=$(e2e_find_window)
e2e_click "$win" "$UPDATE_X" "$UPDATE_Y"
recorded() { [ -s "$record" ]; }
e2e_wait_until 15 "the address to reach xdg-open" recorded
e2e_click "$win" "$EXIT_X" "$EXIT_Y"
e2e_wait_exit "$NORVESSA_PID" 10
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after Exit"

address="$NORVESSA_UPDATE_SITE_URL?v=$NORVESSA_PRODUCT_CODE$NORVESSA_VERSION_TEXT"
[ "$(cat "$record")" = "$address" ] || fail "xdg-open got: $(cat "$record")"
trace=$(tr -d '\r' <"$NORVESSA_STDERR")
call=$(grep -m1 'trace:exec:SHELL_execute mask=' <<<"$trace") || fail "no ShellExecute in Wine's trace"
note "$call"
owner=$(sed -n 's/.* hwnd=\([0-9A-Fa-f]*\) .*/\1/p' <<<"$call")
[ -n "$owner" ] && [ "$((16#$owner))" != 0 ] || fail "no owner window given"
grep -qF "verb=(null) file=L\"$address\" parm=(null) dir=(null) show=0x00000001 " <<<"$call" ||
  fail "not ShellExecuteW(owner, no verb, the address, no parameters, no folder, SW_SHOWNORMAL)"
grep -q "trace:winebrowser:launch_app Trying \"xdg-open\" \"$address\"" <<<"$trace" ||
  fail "winebrowser did not start xdg-open"
echo "PASS"
