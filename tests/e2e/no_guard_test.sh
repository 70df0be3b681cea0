#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Norvessa developers
# SPDX-License-Identifier: GPL-3.0-or-later
# When no lock can be set up at all, the program does not end silently: it
# starts and shows its window, and so does a second copy, since nothing
# guards against it. Why there is no guard is said only when the instance
# logging category is switched on.
#
#   no_guard_test.sh PROGRAM ARTEFACTS CASE
#
# CASE is what keeps the lock from being set up:
#   folder           a folder sits where the lock file goes
#   symlink          a symbolic link sits there (the lock never follows one)
#   foreign-runtime  XDG_RUNTIME_DIR is unset and the runtime folder Qt falls
#                    back to belongs to another user (needs root to plant)
source "$(dirname "$0")/lib.sh" "$@"

case=${3:?which case: folder, symlink or foreign-runtime}
without_runtime=()
case $case in
  folder)
    mkdir "$RUNTIME_DIR/$NORVESSA_INSTANCE_NAME.lock"
    reason="cannot open .*/$NORVESSA_INSTANCE_NAME\\.lock: it is a folder\$"
    ;;
  symlink)
    ln -s "$E2E_WORK/elsewhere" "$RUNTIME_DIR/$NORVESSA_INSTANCE_NAME.lock"
    reason="cannot open .*/$NORVESSA_INSTANCE_NAME\\.lock: it is a symbolic link"
    ;;
  foreign-runtime)
    # Qt's fallback is runtime-<user> in the temporary folder; a private
    # temporary folder keeps the real one out of it.
    [ "$(id -u)" = 0 ] || { echo "SKIP: planting another user's folder needs root"; exit 77; }
    temp=$E2E_WORK/tmp
    mkdir -m 1777 "$temp"
    mkdir -m 700 "$temp/runtime-$(id -un)"
    chown nobody "$temp/runtime-$(id -un)"
    without_runtime=(-u XDG_RUNTIME_DIR TMPDIR="$temp")
    reason='there is no runtime folder that belongs to this user alone \(XDG_RUNTIME_DIR is not set'
    ;;
  *)
    echo "usage: $0 PROGRAM ARTEFACTS folder|symlink|foreign-runtime" >&2
    exit 2
    ;;
esac

two_windows() { [ "$(e2e_window_count)" = 2 ]; }

e2e_start_x

e2e_start_norvessa "${without_runtime[@]}" QT_LOGGING_RULES='norvessa.*=true'
first=$NORVESSA_PID
first_stderr=$NORVESSA_STDERR
win=$(e2e_find_window)
e2e_expect_owner "$win" "$first"
note "without a usable lock the program runs, window $win"
grep -Eq "^norvessa\.instance: no lock for \"$NORVESSA_INSTANCE_NAME\": $reason" "$first_stderr" ||
  { cat "$first_stderr" >&2; fail "the reason for the missing guard was not logged"; }
grep -q '^norvessa\.instance: starting without the single-instance guard$' "$first_stderr" ||
  { cat "$first_stderr" >&2; fail "the missing guard was not logged"; }
note "logged: $(grep -m1 'no lock for' "$first_stderr")"

# The second copy, with no logging rules: it runs too, and says nothing.
e2e_start_norvessa "${without_runtime[@]}"
second=$NORVESSA_PID
e2e_wait_until 20 "a second window" two_windows
e2e_search_windows --onlyvisible --name "$WINDOW_TITLE"
for w in $E2E_FOUND; do
  pid=$(xdotool getwindowpid "$w")
  [ "$pid" = "$first" ] || [ "$pid" = "$second" ] || fail "window $w belongs to pid $pid"
done
e2e_running "$first" || fail "the first copy ended"
e2e_running "$second" || fail "the second copy ended"
if grep -q '^norvessa\.' "$NORVESSA_STDERR"; then
  cat "$NORVESSA_STDERR" >&2
  fail "the second copy logged without being asked to"
fi
note "a second copy runs beside the first, silently"

[ ! -e "$E2E_WORK/elsewhere" ] || fail "the lock followed the link and made $E2E_WORK/elsewhere"
echo "PASS"
