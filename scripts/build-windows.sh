#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Norvessa developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Norvessa for Windows on Debian: installs the cross tools when
# missing, finds or makes Qt and QScintilla for Windows (scripts/cross-qt.sh,
# scripts/cross-qscintilla.sh), cross-builds Norvessa.exe and the test
# programs into build-windows/, and stages the folder that runs on a clean
# Windows in build-windows/stage/. With --installer it also packs that
# folder into the NSIS installer build-windows/Norvessa-1.0.0-win64.exe and
# the portable build-windows/Norvessa-1.0.0-win64.zip (CPack's generators
# for Windows, packaging/windows.cmake; the version is the project's).
#
#   scripts/build-windows.sh [--installer] [extra CMake configure arguments]
set -euo pipefail
cd "$(dirname "$0")/.."

installer=no
if [ "${1:-}" = --installer ]; then
  installer=yes
  shift
fi

scripts/setup-windows.sh
qt=$(scripts/cross-qt.sh)
qscintilla=$(scripts/cross-qscintilla.sh)
dir=build-windows

scripts/build.sh "$dir" \
  -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
  -DQT_CHAINLOAD_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
  -DQScintilla_ROOT="$qscintilla" \
  -DCMAKE_BUILD_TYPE=Release "$@"

rm -rf "$dir/stage"
cmake --install "$dir" --prefix "$dir/stage" --strip >/dev/null
echo "Staged: $dir/stage ($(du -sh "$dir/stage" | cut -f1))"

if [ "$installer" = yes ]; then
  (cd "$dir" && cpack >/dev/null)
  echo "Installer: $(ls "$dir"/Norvessa-*-win64.exe)"
  echo "Portable zip: $(ls "$dir"/Norvessa-*-win64.zip)"
fi
