#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Norvessa developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints the folder of Qt for Windows (MinGW-w64, x86_64) that the Windows
# build uses, making it first when needed. In order:
#   1. the cache, $NORVESSA_CACHE/qt6-mingw (default ~/.cache/norvessa), once
#      it has been made by this script;
#   2. the prepared copy in ../shared/toolchains beside the project, checked
#      against its SHA-256 and unpacked into the cache;
#   3. Qt built from Debian's own qt6-base source (the same version as the
#      host tools it needs) and installed into the cache: about 1,000 build
#      steps, about 25 minutes on 2 cores.
# Beside it, in $NORVESSA_CACHE/qt6-base-<version>-notices, go the licence
# files of that source, which the Windows program ships
# (packaging/windows.cmake); the prepared copy has none, so they come from
# the source, fetched once (46 MB) when no build from source fetched it.
#
#   scripts/cross-qt.sh                    find or make it, print its folder
#   scripts/cross-qt.sh --from-source      build it from source even when a copy is there
#   scripts/cross-qt.sh --configure-only   with --from-source: stop after Qt's configure
set -euo pipefail
# shellcheck source=scripts/cross-common.sh
source "$(dirname "$0")/cross-common.sh"
cross_library qt6-mingw qt6.4.2-mingw-w64-x86_64.tar.xz \
  7fc36c31ca48da74b15c9c867f1bee541a73ba7da1e0559e32cec4a353883f4f

from_source=no configure_only=no
for arg; do
  case $arg in
    --from-source) from_source=yes ;;
    --configure-only) configure_only=yes ;;
    *) echo "usage: $0 [--from-source [--configure-only]]" >&2; exit 2 ;;
  esac
done

usable() {
  [ -f "$stamp" ] && [ -f "$prefix/lib/cmake/Qt6/qt.toolchain.cmake" ] &&
    [ -f "$prefix/bin/Qt6Widgets.dll" ] && [ -f "$prefix/plugins/platforms/qwindows.dll" ]
}

build_from_source() {
  local version work src build
  version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)
  work=$cache/qt6-base-$version
  build=$work/build
  # The source of exactly the host tools' version (moc, rcc, uic). With
  # OpenGL off, the Windows platform plugin still reaches for OpenGL classes
  # when dynamic GL is on.
  src=$(fetch_source qt6-base-dev-tools qt6-base "$version" "$work" \
    "$repo/scripts/cross-qt/opengl-off.patch")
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
  [ "$configure_only" = no ] || exit 0
  say "building Qt: about 1,000 steps, some 25 minutes on 2 cores"
  # Standard output is for the folder alone: callers read it with $(...).
  nice -n 10 cmake --build "$build" --parallel "$(nproc)" >&2
  rm -rf "$prefix"
  cmake --install "$build" >/dev/null
  # Qt's toolchain file chain-loads the one given at configure, which lives
  # in this checkout; keep a copy with Qt like the prepared copy does.
  install -D -m 644 "$repo/cmake/mingw-w64-x86_64.cmake" "$prefix/share/mingw-w64.cmake"
  echo "built from qt6-base $version source" >"$stamp"
  say "installed into $prefix"
}

# The licence files of the source Qt is built from, kept under their paths
# in it: Qt's own licences, the qt_attribution.json files naming the code
# Qt took from others, and those others' licence files. The folder has the
# source's version in its name, so a Windows build finds the notices of
# exactly the Qt its host tools come from.
provide_notices() {
  local version work src notices
  version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)
  notices=$cache/qt6-base-$version-notices
  [ -f "$notices/.norvessa-made-by" ] && return 0
  work=$cache/qt6-base-$version
  src=$(fetch_source qt6-base-dev-tools qt6-base "$version" "$work" \
    "$repo/scripts/cross-qt/opengl-off.patch") || return 1
  say "copying the licence files of qt6-base $version into $notices"
  rm -rf "$notices"
  mkdir -p "$notices"
  (cd "$src" && find LICENSES src util \( -name tests -o -name examples -o -name doc \) -prune -o \
    -type f \( -path 'LICENSES/*' -o -iname '*licen[cs]e*' -o -name 'COPYING*' -o -name FTL.TXT \
    -o -name qt_attribution.json \) -print0 | xargs -0 cp --parents -t "$notices")
  echo "licence files of qt6-base $version source" >"$notices/.norvessa-made-by"
}

provide_library Qt
provide_notices || { say "no licence files of Qt's source"; exit 1; }
