#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Norvessa developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Packs the build into a .deb with CPack, installs it with apt-get, starts
# the installed program the way its desktop entry does in an X server of its
# own, then removes the package and checks that nothing is left behind.
# Needs root; exits 77 (skipped) without.
# Usage: deb_test.sh CPACK BUILD_DIR VERSION
set -euo pipefail
cpack=$1
build=$2
version=$3
# shellcheck source=tests/package/expectations.sh
source "$(dirname "$0")/expectations.sh"
# shellcheck source=tests/support/xserver.sh
source "$(dirname "$0")/../support/xserver.sh"

if [ "$(id -u)" -ne 0 ]; then
  echo "SKIP: installing a package needs root"
  exit 77
fi

# Other build folders on this machine may run this test at the same time;
# they would install and remove the same package under each other's feet.
lockdir=/run/lock
[ -d "$lockdir" ] || lockdir=/tmp
exec 9>"$lockdir/norvessa-deb-test.lock"
flock --timeout 240 9 || fail "another run of this test holds $lockdir/norvessa-deb-test.lock"

work=$(mktemp -d)
xvfb=
program=
remove_package=
cleanup() {
  if [ -n "$program" ]; then kill "$program" 2>/dev/null || true; wait "$program" 2>/dev/null || true; fi
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; fi
  if [ -n "$remove_package" ] && package_installed; then
    echo "cleaning up: removing the norvessa package" >&2
    dpkg --remove norvessa >/dev/null 2>&1 || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

package_installed() {
  [ "$(dpkg-query -W -f='${db:Status-Status}' norvessa 2>/dev/null)" = installed ]
}

show_log() {
  echo "---- $1" >&2
  cat "$1" >&2 || true
}

# -- pack -------------------------------------------------------------------
"$cpack" --config "$build/CPackConfig.cmake" -B "$work/pkg" >"$work/cpack.log" 2>&1 \
  || { show_log "$work/cpack.log"; fail "cpack failed"; }
debs=("$work"/pkg/norvessa_*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  fail "cpack made no single norvessa_*.deb: ${debs[*]}"
fi
deb=${debs[0]}

field() { dpkg-deb --field "$deb" "$1"; }
# depends_on DEB PACKAGE: whether DEB's Depends names PACKAGE.
depends_on() {
  local depends
  depends=$(dpkg-deb --field "$1" Depends)
  [[ ", $depends," == *", $2 "* || ", $depends," == *", $2,"* ]]
}
[ "$(field Package)" = norvessa ] || fail "the package is called '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "the package has version '$(field Version)', not $version"
[ "$(field Maintainer)" = "Norvessa developers <dev@norvessa.example>" ] \
  || fail "the maintainer is '$(field Maintainer)'"
for p in "${deb_named_depends[@]}" "${deb_found_depends[@]}"; do
  depends_on "$deb" "$p" || fail "the package does not depend on $p: Depends: $(field Depends)"
done
[[ "$(field Recommends)" == *qt6-qpa-plugins* ]] \
  || fail "the package does not recommend qt6-qpa-plugins"
# Where dpkg-shlibdeps is missing, CPack packs without it: what the build
# names must be there all the same.
"$cpack" --config "$build/CPackConfig.cmake" -B "$work/unscanned" \
  -D CPACK_DEBIAN_PACKAGE_SHLIBDEPS=OFF >"$work/cpack.log" 2>&1 \
  || { show_log "$work/cpack.log"; fail "cpack without dpkg-shlibdeps failed"; }
unscanned=("$work"/unscanned/norvessa_*.deb)
for p in "${deb_named_depends[@]}"; do
  depends_on "${unscanned[0]}" "$p" \
    || fail "without dpkg-shlibdeps the package does not depend on $p: $(dpkg-deb --field "${unscanned[0]}" Depends)"
done

# -- install ----------------------------------------------------------------
if package_installed; then
  echo "note: norvessa was installed before this test; the test replaces and then removes it"
fi
remove_package=1
DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
  -o DPkg::Lock::Timeout=120 "$deb" >"$work/apt.log" 2>&1 \
  || { show_log "$work/apt.log"; fail "apt-get install of $deb failed"; }
package_installed || fail "dpkg does not show norvessa as installed"

check_installation /usr
listed=$(dpkg-query -L norvessa)
for f in "${installed_files[@]}"; do
  grep -qxF "/usr/$f" <<<"$listed" || fail "dpkg does not list /usr/$f as norvessa's"
done

# -- start it as the desktop entry does -------------------------------------
exec_line=$(sed -n 's/^Exec=//p' "/usr/share/applications/$app_id.desktop")
[ "$(command -v "${exec_line%% *}")" = /usr/bin/Norvessa ] \
  || fail "Exec=$exec_line does not find /usr/bin/Norvessa on the PATH"

started=0
xserver_start "$work" 1024x768 || started=$?
xvfb=$XSERVER_PID
((started == 0)) || fail "Xvfb did not start"
display=$XSERVER_DISPLAY

mkdir -m 700 "$work/runtime"
mkdir "$work/home"
# shellcheck disable=SC2086 # the Exec line is a command with its arguments
env -u QT_QPA_PLATFORMTHEME -u SESSION_MANAGER \
  QT_QPA_PLATFORM=xcb DISPLAY="$display" XDG_RUNTIME_DIR="$work/runtime" \
  HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" \
  $exec_line >"$work/program.log" 2>&1 &
program=$!

window=$(DISPLAY=$display timeout 30 xdotool search --sync --name "^$window_title\$" | head -n1) || true
if [ -z "$window" ]; then
  show_log "$work/program.log"
  fail "no window titled $window_title appeared within 30 s"
fi
[ "$(DISPLAY=$display xdotool getwindowpid "$window")" = "$program" ] \
  || fail "the window $window_title belongs to another process"
grep -q 'Map State: IsViewable' <<<"$(DISPLAY=$display xwininfo -id "$window")" \
  || fail "the window $window_title is not shown"
# The window icon comes from the Qt resource inside the installed binary.
DISPLAY=$display xprop -id "$window" _NET_WM_ICON >"$work/icon.txt" 2>&1 || true
grep -q 'Icon (128 x 128)' "$work/icon.txt" \
  || fail "the window $window_title shows no 128x128 icon"

kill "$program" || fail "the program quit by itself: $(cat "$work/program.log")"
wait "$program" 2>/dev/null || true
program=
kill "$xvfb"
wait "$xvfb" 2>/dev/null || true
xvfb=

# -- remove -----------------------------------------------------------------
DEBIAN_FRONTEND=noninteractive apt-get remove -y -o DPkg::Lock::Timeout=120 norvessa \
  >"$work/apt.log" 2>&1 \
  || { show_log "$work/apt.log"; fail "apt-get remove norvessa failed"; }
remove_package=
! package_installed || fail "norvessa is still installed after apt-get remove"
for f in "${installed_files[@]}"; do
  [ ! -e "/usr/$f" ] || fail "/usr/$f is still there after apt-get remove"
done

echo "PASS: the .deb installs, starts from its desktop entry and removes cleanly"
