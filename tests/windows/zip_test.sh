#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Norvessa developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The portable zip: CPack packs the staged folder, every file of it and
# nothing else, into one top folder; unpacked into a fresh folder whose
# name has a space and Chinese characters, the program starts from there
# under Wine, finds its plugins and ends with Exit.
#
#   zip_test.sh NORVESSA_UNDER_WINE ARTEFACTS CPACK BUILD_FOLDER STAGE VERSION
source "$(dirname "$0")/../e2e/lib.sh" "$1" "$2"
# shellcheck source=winelib.sh
source "$(dirname "$0")/winelib.sh"
# shellcheck source=packaging/windows.sh
source "$(dirname "$0")/../../packaging/windows.sh"
build=$4 stage=$5 version=$6

name=Norvessa-$version-win64
zip=$(CPACK=$3 windows_pack "$build" ZIP) || fail "no zip (above)"
[ "$(basename "$zip")" = "$name.zip" ] || fail "the zip is named $zip"
note "zip: $zip ($(du -h "$zip" | cut -f1))"

# The same files as the staged folder, under the zip's one top folder.
python3 -c '
import sys, zipfile
for entry in zipfile.ZipFile(sys.argv[1]).namelist():
    if not entry.endswith("/"):
        print(entry)' "$zip" | sort >"$E2E_WORK/zipped.txt"
(cd "$stage" && find . -type f | sed "s|^\./|$name/|" | sort) >"$E2E_WORK/staged.txt"
diff "$E2E_WORK/staged.txt" "$E2E_WORK/zipped.txt" || fail "the zip holds other files than the staged folder (above)"

e2e_start_x
export XDG_RUNTIME_DIR=$RUNTIME_DIR
portable="$E2E_WORK/便携 程序"
mkdir "$portable"
python3 -m zipfile -e "$zip" "$portable"
program="$portable/$name/Norvessa.exe"
[ -f "$program" ] || fail "no Norvessa.exe at the top of the zip's folder"

wine_start_copy "$program" "便携 程序/$name/Norvessa.exe"
e2e_shot "$COPY_WINDOW" "$ARTEFACTS/wine-zip.png"
wine_exit_copy
echo "PASS"
