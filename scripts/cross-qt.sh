#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Norvessa developers
# SPDX-License-Identifier: MIT
# Prints the folder of Qt for Windows (MinGW-w64, x86_64) that the Windows
# build uses, making it first when needed. In order:
#   1. the cache, $NORVESSA_CACHE/qt6-mingw (default ~/.cache/norvessa), once
#      it has been made by this script;
#   2. the prepared copy in ../shared/toolchains beside the project, checked
#      against its SHA-256 and unpacked into the cache;
#   3. Qt built from Debian's own qt6-base source (the same version as the
#      host tools it needs) and installed into the cache: about 1,000 build
#      steps, about 25 minutes on 2 cores.
#
#   scripts/cross-qt.sh                    find or make it, print its folder
#   scripts/cross-qt.sh --from-source      build it from source even when a copy is there
#   scripts/cross-qt.sh --configure-only   with --from-source: stop after Qt's configure
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD

tarball=$repo/../shared/toolchains/qt6.4.2-mingw-w64-x86_64.tar.xz
tarball_sha256=7fc36c31ca48da74b15c9c867f1bee541a73ba7da1e0559e32cec4a353883f4f
cache=${NORVESSA_CACHE:-$HOME/.cache/norvessa}
prefix=$cache/qt6-mingw
# Written last, so a half-unpacked or half-built Qt is never taken for a
# finished one.
stamp=$prefix/.norvessa-made-by

from_source=no configure_only=no
for arg; do
  case $arg in
    --from-source) from_source=yes ;;
    --configure-only) configure_only=yes ;;
    *) echo "usage: $0 [--from-source [--configure-only]]" >&2; exit 2 ;;
  esac
done

say() { echo "cross-qt: $*" >&2; }

usable() {
  [ -f "$stamp" ] && [ -f "$prefix/lib/cmake/Qt6/qt.toolchain.cmake" ] &&
    [ -f "$prefix/bin/Qt6Widgets.dll" ] && [ -f "$prefix/plugins/platforms/qwindows.dll" ]
}

unpack_prepared_copy() {
  say "checking $tarball"
  echo "$tarball_sha256  $tarball" | sha256sum --check --status ||
    { say "SHA-256 of $tarball does not match; not using it"; return 1; }
  local tmp
  tmp=$(mktemp -d "$cache/unpack.XXXXXX")
  tar -xJf "$tarball" -C "$tmp"
  [ -d "$tmp/qt6-mingw" ] || { rm -rf "$tmp"; say "no qt6-mingw/ in $tarball"; return 1; }
  rm -rf "$prefix"
  mv "$tmp/qt6-mingw" "$prefix"
  rmdir "$tmp"
  echo "prepared copy $(basename "$tarball") sha256 $tarball_sha256" >"$stamp"
  say "unpacked into $prefix"
}

# A deb-src entry for the mirror and suite that the host's Qt comes from, so
# the source is exactly the version of the host tools (moc, rcc, uic).
add_source_entry() {
  local origin uri suite list=/etc/apt/sources.list.d/norvessa-qt6-base-src.sources
  origin=$(apt-cache policy qt6-base-dev-tools |
    awk '/^ +\*\*\* /{ getline; print $2, $3; exit }')
  uri=${origin%% *}
  suite=${origin#* }
  suite=${suite%%/*}
  [[ $uri == http* ]] && [ -n "$suite" ] ||
    { say "cannot tell where qt6-base-dev-tools comes from ($origin)"; return 1; }
  local entry="Types: deb-src
URIs: $uri
Suites: $suite
Components: main"
  [ -f /usr/share/keyrings/debian-archive-keyring.gpg ] &&
    entry+=$'\n'"Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg"
  if [ "$(cat "$list" 2>/dev/null)" != "$entry" ]; then
    say "adding deb-src $uri $suite to $list"
    echo "$entry" | "${as_root[@]}" tee "$list" >/dev/null
  fi
  "${as_root[@]}" apt-get update -qq
}

build_from_source() {
  local version work src build
  version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)
  work=$cache/qt6-base-$version
  build=$work/build
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  add_source_entry
  mkdir -p "$work"
  src=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n1)
  if [ -z "$src" ] || [ ! -f "$src/.norvessa-patched" ]; then
    rm -rf "$work"
    mkdir -p "$work"
    say "fetching the source of qt6-base $version"
    (cd "$work" && apt-get source -qq "qt6-base=$version" >/dev/null)
    src=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n1)
    [ -n "$src" ] || { say "apt-get source gave no qt6-base folder"; return 1; }
    # With OpenGL off, the Windows platform plugin still reaches for
    # OpenGL classes when dynamic GL is on.
    patch -d "$src" -p1 --forward --batch <"$repo/scripts/cross-qt/opengl-off.patch"
    touch "$src/.norvessa-patched"
  fi
  local features=() f
  # Only what Norvessa uses; tablet events need third-party headers that
  # Debian's source leaves out.
  for f in sql network printsupport opengl dbus concurrent xml freetype jpeg gif vulkan tabletevent; do
    features+=("-DFEATURE_$f=OFF")
  done
  # Bundled copies: the MinGW root has none of these.
  for f in zlib pcre2 harfbuzz png doubleconversion libb2; do
    features+=("-DFEATURE_system_$f=OFF")
  done
  say "configuring Qt in $build"
  rm -rf "$build"
  nice -n 19 cmake -S "$src" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-w64-x86_64.cmake" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DCMAKE_INSTALL_PREFIX="$prefix" "${features[@]}" >"$work/configure.log" 2>&1 ||
    { tail -n 40 "$work/configure.log" >&2; say "configure failed (log: $work/configure.log)"; return 1; }
  say "configured (log: $work/configure.log)"
  [ "$configure_only" = no ] || return 0
  say "building Qt: about 1,000 steps, some 25 minutes on 2 cores"
  nice -n 10 cmake --build "$build" --parallel "$(nproc)"
  rm -rf "$prefix"
  cmake --install "$build" >/dev/null
  # Qt's toolchain file chain-loads the one given at configure, which lives
  # in this checkout; keep a copy with Qt like the prepared copy does.
  install -D -m 644 "$repo/cmake/mingw-w64-x86_64.cmake" "$prefix/share/mingw-w64.cmake"
  echo "built from qt6-base $version source" >"$stamp"
  say "installed into $prefix"
}

mkdir -p "$cache"
exec 9>"$cache/.qt6-mingw.lock"
flock 9

if [ "$from_source" = yes ]; then
  build_from_source
  [ "$configure_only" = yes ] && exit 0
elif usable; then
  say "using $prefix ($(cat "$stamp"))"
elif [ -f "$tarball" ] && unpack_prepared_copy; then
  :
else
  say "no prepared copy; building Qt from source"
  build_from_source
fi
usable || { say "$prefix is not a usable Qt for Windows"; exit 1; }
echo "$prefix"
