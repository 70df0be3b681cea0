#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Norvessa developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The start-up benchmark for the Windows build: bench_startup (a Linux
# program) starts the staged Norvessa.exe and the Windows build's
# startup_peer.exe under Wine, in turn, from one copy of the staged folder,
# so that both load the same DLLs and plugins from beside themselves, as on
# a user's Windows. Wine's server is kept running throughout, as it is on a
# desktop where Windows programs have run before: the figures are warm
# starts.
#
#   bench/startup/under-wine.sh BENCH_STARTUP WINDOWS_BUILD [bench_startup flags]
#
# e.g. bench/startup/under-wine.sh build-release/bench/startup/bench_startup build-windows --runs=8
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bench=$(realpath "$1") build=$(realpath "$2")
shift 2
for needed in "$build/stage/Norvessa.exe" "$build/startup_peer.exe" "$build/wine-run.sh"; do
  [ -e "$needed" ] || { echo "missing $needed (scripts/build-windows.sh makes it)" >&2; exit 2; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/norvessa-startup.XXXXXX")
chmod 700 "$work"
export XDG_RUNTIME_DIR=$work WINEPREFIX=$work/wine WINE_RUN=$build/wine-run.sh
cleanup() {
  "$build/wine-run.sh" --wineserver -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

cp -r "$build/stage" "$work/folder"
cp "$build/startup_peer.exe" "$work/folder/"
# Both start from the folder, finding nothing but what it brings (--bare).
for program in Norvessa startup_peer; do
  cat >"$work/$program.sh" <<EOS
#!/usr/bin/env bash
cd "$work/folder"
exec "$build/wine-run.sh" --bare "$work/folder/$program.exe" "\$@"
EOS
  chmod +x "$work/$program.sh"
done

# The prefix is made, and its server started, before anything is measured.
"$build/wine-run.sh" --bare cmd /c exit >/dev/null 2>&1
"$build/wine-run.sh" --wineserver -w
"$build/wine-run.sh" --wineserver -p

# Wine's own windows go before the X server does.
bash "$here/../../tests/support/in-xvfb.sh" bash -c \
  '"$0" "$@" && status=0 || status=$?; "$WINE_RUN" --wineserver -k; exit $status' \
  "$bench" --program="$work/Norvessa.sh" --peer="$work/startup_peer.sh" "$@"
