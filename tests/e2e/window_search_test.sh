#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Norvessa developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The window search the end-to-end tests share (e2e_search_windows), against
# an xdotool that answers from a script: a window that goes away while the
# search looks at it makes the search run again, while any other error, or
# windows that never stop going away, fail the test that searched.
source "$(dirname "$0")/lib.sh" "$@"

# The stand-in: its Nth call prints answer N (exit code, standard output,
# standard error), as xdotool would.
FAKE_BIN=$E2E_WORK/fake-bin
mkdir -p "$FAKE_BIN"
cat >"$FAKE_BIN/xdotool" <<'FAKE'
#!/usr/bin/env bash
n=$(cat "$ANSWERS/calls")
echo $((n + 1)) >"$ANSWERS/calls"
IFS='|' read -r code out err <<<"$(sed -n "$((n + 1))p" "$ANSWERS/script")"
[ -z "$out" ] || tr ' ' '\n' <<<"$out"
[ -z "$err" ] || echo "$err" >&2
exit "${code:-1}"
FAKE
chmod +x "$FAKE_BIN/xdotool"

bad_window='X Error of failed request:  BadWindow (invalid Window parameter)'
many_bad_windows=$(for _ in $(seq 100); do echo "1|77|$bad_window"; done)
# name; the answers, one a line (code|ids|error); then either the windows
# found (ids, space-separated) or "fails".
cases=(
  "a window goes away mid-search"
  "1|11|$bad_window
0|12 13|"
  "12 13"

  "no window matches"
  "1||"
  ""

  "one window found"
  "0|21|"
  "21"

  "another X error"
  "1|31|X Error of failed request:  BadAccess (attempt to access private resource denied)"
  "fails"

  "windows keep going away"
  "$many_bad_windows"
  "fails"
)

for ((i = 0; i < ${#cases[@]}; i += 3)); do
  name=${cases[i]} script=${cases[i + 1]} expected=${cases[i + 2]}
  ANSWERS=$E2E_WORK/answers-$i
  mkdir -p "$ANSWERS"
  printf '%s\n' "$script" >"$ANSWERS/script"
  echo 0 >"$ANSWERS/calls"
  rc=0
  (
    export ANSWERS PATH=$FAKE_BIN:$PATH
    e2e_search_windows --onlyvisible --name anything
    printf '%s' "$E2E_FOUND" >"$ANSWERS/found"
  ) >"$ANSWERS/log" 2>&1 || rc=$?
  calls=$(cat "$ANSWERS/calls")
  if [ "$expected" = fails ]; then
    [ "$rc" != 0 ] || fail "$name: the search passed ($(cat "$ANSWERS/found"))"
    grep -q '^FAIL: ' "$ANSWERS/log" || fail "$name: failed without saying why: $(cat "$ANSWERS/log")"
    note "$name: fails after $calls searches: $(grep -m1 '^FAIL: ' "$ANSWERS/log")"
  else
    [ "$rc" = 0 ] || fail "$name: the search failed: $(cat "$ANSWERS/log")"
    found=$(tr '\n' ' ' <"$ANSWERS/found")
    [ "${found% }" = "$expected" ] || fail "$name: found '${found% }', not '$expected'"
    [ "$calls" = "$(grep -c . <<<"$script")" ] || fail "$name: $calls searches for $script"
    note "$name: found '$expected' in $calls searches"
  fi
done
echo "PASS"
