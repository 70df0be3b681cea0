#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Norvessa developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Stages the folder that ships, as scripts/build-windows.sh does
# (packaging/windows.sh), and makes sure the build's Wine prefix, which
# every test copies, exists and is at rest.
#
#   stage.sh CMAKE BUILD_FOLDER STAGE_FOLDER WINE_RUN WINEPREFIX
set -euo pipefail
build=$2 stage=$3 wine_run=$4 prefix=$5
# shellcheck source=packaging/windows.sh
source "$(dirname "$0")/../../packaging/windows.sh"
CMAKE=$1 windows_stage "$build" "$stage" || { echo "FAIL: not staged" >&2; exit 1; }
WINEPREFIX=$prefix "$wine_run" cmd.exe /c exit 0
WINEPREFIX=$prefix "$wine_run" --wineserver --wait
