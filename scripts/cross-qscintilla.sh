#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Norvessa developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints the folder of QScintilla for Windows (MinGW-w64, x86_64, built
# against the Qt that scripts/cross-qt.sh prints), making it first when
# needed. In order:
#   1. the cache, $NORVESSA_CACHE/qscintilla-mingw (default
#      ~/.cache/norvessa), once it has been made by this script;
#   2. the prepared copy in ../shared/toolchains beside the project, checked
#      against its SHA-256 and unpacked into the cache;
#   3. QScintilla built from Debian's own qscintilla2 source (the version of
#      the host's libqscintilla2-qt6-dev) and installed into the cache:
#      about 250 files, 7 minutes on 2 cores, source download included.
# The folder holds bin/qscintilla2_qt6.dll, its import library in lib/, the
# headers in include/Qsci/ and QScintilla's licence, LICENSE.
#
#   scripts/cross-qscintilla.sh                 find or make it, print its folder
#   scripts/cross-qscintilla.sh --from-source   build it from source even when a copy is there
set -euo pipefail
# shellcheck source=scripts/cross-common.sh
source "$(dirname "$0")/cross-common.sh"
cross_library qscintilla-mingw qscintilla2.13.3-mingw-w64-x86_64.tar.xz \
  74cd123d47e350ca7c69c6adf31f18c3c7647520fee3db63af760c36ea655463
patch=$repo/scripts/cross-qscintilla/no-printsupport.patch

from_source=no
for arg; do
  case $arg in
    --from-source) from_source=yes ;;
    *) echo "usage: $0 [--from-source]" >&2; exit 2 ;;
  esac
done

usable() {
  [ -f "$stamp" ] && [ -f "$prefix/bin/qscintilla2_qt6.dll" ] &&
    [ -f "$prefix/lib/libqscintilla2_qt6.a" ] &&
    [ -f "$prefix/include/Qsci/qsciscintilla.h" ] && [ -f "$prefix/LICENSE" ]
}

build_from_source() {
  local version qt work src build
  version=$(dpkg-query -W -f='${Version}' libqscintilla2-qt6-dev)
  qt=$("$repo/scripts/cross-qt.sh")
  work=$cache/qscintilla2-$version
  build=$work/build
  # The cross Qt has no QtPrintSupport, which only QScintilla's printer
  # class needs.
  src=$(fetch_source libqscintilla2-qt6-dev qscintilla2 "$version" "$work" "$patch")
  rm -rf "$build"
  mkdir -p "$build"
  # Debian's own qmake, told where the cross Qt is: the Qt folder's
  # target_qt.conf points HostData at the folder Qt was built in.
  cat >"$build/qt.conf" <<EOF
[Paths]
Prefix=$qt
HostData=$qt
HostPrefix=/usr
HostBinaries=lib/qt6/bin
HostLibraries=lib/x86_64-linux-gnu
HostLibraryExecutables=lib/qt6/libexec
TargetSpec=win32-g++
HostSpec=linux-g++
EOF
  # The win32-g++ mkspec names plain gcc and g++ and checks the compiler
  # before the arguments count: the cross tools go in -early.
  local t=x86_64-w64-mingw32
  say "configuring QScintilla in $build"
  (cd "$build" && /usr/lib/qt6/bin/qmake -qtconf qt.conf \
    -early QMAKE_CC=$t-gcc-posix QMAKE_CXX=$t-g++-posix \
    QMAKE_LINK=$t-g++-posix QMAKE_LINK_C=$t-gcc-posix "QMAKE_LIB=$t-ar -rc" \
    QMAKE_RC=$t-windres QMAKE_STRIP=$t-strip QMAKE_OBJCOPY=$t-objcopy "QMAKE_NM=$t-nm -P" \
    -after CONFIG+=release CONFIG-=debug_and_release "$src/src/qscintilla.pro") \
    >"$work/qmake.log" 2>&1 ||
    { tail -n 40 "$work/qmake.log" >&2; say "qmake failed (log: $work/qmake.log)"; return 1; }
  say "building QScintilla: about 250 files, some 7 minutes on 2 cores (log: $work/build.log)"
  nice -n 10 make -C "$build" -j"$(nproc)" >"$work/build.log" 2>&1 ||
    { tail -n 40 "$work/build.log" >&2; say "the build failed (log: $work/build.log)"; return 1; }
  # qmake's own install step would write into the Qt folder: the few files
  # the Windows build needs are put together here instead.
  local out=$work/install
  rm -rf "$out"
  install -D -m 755 "$build/qscintilla2_qt6.dll" "$out/bin/qscintilla2_qt6.dll"
  install -D -m 644 "$build/libqscintilla2_qt6.a" "$out/lib/libqscintilla2_qt6.a"
  install -D -m 644 -t "$out/include/Qsci" "$src"/src/Qsci/*.h
  install -m 644 "$src/LICENSE" "$out/LICENSE"
  install -m 644 "$patch" "$out/no-printsupport.patch"
  rm -rf "$prefix"
  mv "$out" "$prefix"
  echo "built from qscintilla2 $version source against $qt" >"$stamp"
  say "installed into $prefix"
}

provide_library QScintilla
