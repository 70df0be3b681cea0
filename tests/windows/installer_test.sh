#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Norvessa developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The NSIS installer under Wine: a silent install (/S) into Program Files
# with a Start-menu entry and an Apps & features entry, the installed program
# started from there and ended with Exit, then a silent uninstall that leaves
# nothing behind.
#
#   installer_test.sh NORVESSA_UNDER_WINE ARTEFACTS CPACK BUILD_FOLDER VERSION
source "$(dirname "$0")/../e2e/lib.sh" "$1" "$2"
cpack=$3 build=$4 version=$5

installer=$build/Norvessa-$version-win64.exe
rm -f "$installer"
(cd "$build" && "$cpack" -G NSIS >"$E2E_WORK/cpack.log") || { cat "$E2E_WORK/cpack.log"; fail "cpack failed"; }
[ -f "$installer" ] || fail "cpack made no $(basename "$installer")"
note "installer: $installer ($(du -h "$installer" | cut -f1))"

e2e_start_x
export XDG_RUNTIME_DIR=$RUNTIME_DIR
wine() { "$NORVESSA" --wine "$@"; }
prefix=$RUNTIME_DIR/wine
wine cmd.exe /c exit 0 # makes this test's prefix
# Everything Windows-side that exists before, to compare after.
snapshot() {
  (cd "$prefix/drive_c" && find . -path ./windows/temp -prune -o -path '*/Temp' -prune -o -print | sort)
}
snapshot >"$E2E_WORK/before.txt"

program_dir="$prefix/drive_c/Program Files/Norvessa"
menu_dir="$prefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Norvessa"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Norvessa'

wine "$installer" /S || fail "the installer ended with code $?"
installed() { [ -f "$program_dir/Norvessa.exe" ] && [ -f "$program_dir/Uninstall.exe" ]; }
e2e_wait_until 60 "the installer to finish" installed
for file in platforms/qwindows.dll styles/qwindowsvistastyle.dll imageformats/qico.dll \
  Qt6Core.dll libstdc++-6.dll zlib1.dll qscintilla2_qt6.dll licenses/QScintilla-LICENSE.txt \
  translations/qtbase_zh_CN.qm qt.conf; do
  [ -f "$program_dir/$file" ] || fail "not installed: $file"
done
[ -f "$menu_dir/Norvessa.lnk" ] || fail "no Start-menu entry: $(ls "$menu_dir" 2>&1)"
grep -qa 'Norvessa.exe' "$menu_dir/Norvessa.lnk" || fail "the Start-menu entry does not start Norvessa.exe"

entry=$(wine reg query "$uninstall_key" 2>/dev/null | tr -d '\r')
echo "$entry"
value() { awk -v name="$1" '$1 == name { $1 = ""; $2 = ""; sub(/^ +/, ""); print }' <<<"$entry"; }
[ "$(value DisplayName)" = Norvessa ] || fail "Apps & features name: $(value DisplayName)"
[ "$(value DisplayVersion)" = "$version" ] || fail "Apps & features version: $(value DisplayVersion)"
# The maker's home page, as the .deb gives it.
[ "$(value URLInfoAbout)" = 'http://www.norvessa.example/' ] || fail "maker's address: $(value URLInfoAbout)"
[[ "$(value DisplayIcon)" == *'\Norvessa.exe' ]] || fail "Apps & features icon: $(value DisplayIcon)"

# The installed copy, from Program Files, shows its window and ends with Exit.
"$NORVESSA" --wine 'C:\Program Files\Norvessa\Norvessa.exe' &
installed_pid=$!
E2E_PIDS+=("$installed_pid")
win=$(e2e_find_window)
[ "$(xdotool getwindowpid "$win")" = "$installed_pid" ] || fail "the window is not the installed copy's"
tr '\0' ' ' <"/proc/$installed_pid/cmdline" | grep -q 'Program Files\\Norvessa\\Norvessa.exe' ||
  fail "the running copy is not the installed one"
e2e_click "$win" "$EXIT_X" "$EXIT_Y"
e2e_wait_exit "$installed_pid" 15
[ "$EXIT_CODE" = 0 ] || fail "the installed copy ended with code $EXIT_CODE"

# The uninstaller runs on from a copy of itself in the temp folder.
wine 'C:\Program Files\Norvessa\Uninstall.exe' /S || fail "the uninstaller ended with code $?"
uninstalled() { [ ! -e "$program_dir" ] && [ ! -e "$menu_dir" ]; }
e2e_wait_until 60 "the uninstaller to finish" uninstalled
snapshot >"$E2E_WORK/after.txt"
diff "$E2E_WORK/before.txt" "$E2E_WORK/after.txt" || fail "files left behind or changed (above)"
wine reg query "$uninstall_key" >/dev/null 2>&1 && fail "the Apps & features entry is still there"
wine reg query 'HKLM\Software\Norvessa developers' >/dev/null 2>&1 && fail "the installer's registry key is still there"
echo "PASS"
