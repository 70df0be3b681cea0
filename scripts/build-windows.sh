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
# for Windows, packaging/windows.cmake; the version is the project's). The
# staging and packing are the tests' own (packaging/windows.sh).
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
# Into the cache, where the windows preset's toolchain file
# (cmake/windows-toolchain.cmake) finds them.
scripts/cross-qt.sh >/dev/null
scripts/cross-qscintilla.sh >/dev/null
dir=build-windows

scripts/build.sh windows "$@"

# shellcheck source=packaging/windows.sh
source packaging/windows.sh
windows_stage "$dir" "$dir/stage"
if [ "$installer" = yes ]; then
  echo "Installer: $(windows_pack "$dir" NSIS)"
  echo "Portable zip: $(windows_pack "$dir" ZIP)"
fi
