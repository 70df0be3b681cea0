#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Norvessa developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into the folder that ships, as scripts/build-windows.sh
# does, and makes sure the build's Wine prefix, which every test copies,
# exists and is at rest.
#
#   stage.sh CMAKE BUILD_FOLDER STAGE_FOLDER WINE_RUN WINEPREFIX
set -euo pipefail
cmake=$1 build=$2 stage=$3 wine_run=$4 prefix=$5
rm -rf "$stage"
"$cmake" --install "$build" --prefix "$stage" --strip >/dev/null
[ -x "$stage/Norvessa.exe" ] || { echo "FAIL: nothing staged in $stage" >&2; exit 1; }
WINEPREFIX=$prefix "$wine_run" cmd.exe /c exit 0
WINEPREFIX=$prefix "$wine_run" --wineserver --wait
echo "staged $(du -sh "$stage" | cut -f1) in $stage"
