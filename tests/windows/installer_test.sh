#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Norvessa developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The NSIS installer under Wine, in silent mode (/S) as scripts and
# administrators run it:
# - on a Windows older than the oldest Norvessa runs on (Wine set to
#   Windows 7), or while any copy of Norvessa runs, it refuses with a
#   non-zero exit code and changes nothing;
# - on Windows 10 it installs into Program Files with a Start-menu entry and
#   an Apps & features entry, and the installed program starts and ends;
# - while that program runs, both the uninstaller and the installer (an
#   upgrade, which would run the old uninstaller first) refuse and leave the
#   installation whole; once it has ended, both work;
# - a custom folder whose name has spaces and Chinese characters, with
#   parents the install makes, leaves nothing behind when uninstalled.
#
# In the wizard (no /S), the boxes that ask to close Norvessa, and the one
# that offers to uninstall another installed version, speak the wizard's
# language, English or Chinese, and Cancel there changes nothing either.
# The same version again is a repair: no question, and nothing goes before
# the wizard reaches the install. Through all its pages, the wizard
# reinstalls, its title is the program's with nothing after it, its bottom
# line names Norvessa and its version, and its finish page starts Norvessa.
#
# The Apps & features entry holds each value Windows reads, with the type
# Windows reads it as.
#
# A file that another program holds open stops the uninstaller before it
# removes anything, with exit code 2 in silent mode and, in the wizard, a
# box naming the file with Retry and Cancel: every file, Start-menu entry
# and registry value stays as it was.
#
#   installer_test.sh NORVESSA_UNDER_WINE ARTEFACTS CPACK BUILD_FOLDER VERSION RAWCOMMAND DIALOGTEXT HOLDFILE
source "$(dirname "$0")/../e2e/lib.sh" "$1" "$2"
# shellcheck source=winelib.sh
source "$(dirname "$0")/winelib.sh"
# shellcheck source=packaging/windows.sh
source "$(dirname "$0")/../../packaging/windows.sh"
build=$4 version=$5 rawcommand=$6 dialogtext=$7 holdfile=$8

installer=$(CPACK=$3 windows_pack "$build" NSIS) || fail "no installer (above)"
[ "$(basename "$installer")" = "Norvessa-$version-win64.exe" ] || fail "the installer is named $installer"
note "installer: $installer ($(du -h "$installer" | cut -f1))"

e2e_start_x
export XDG_RUNTIME_DIR=$RUNTIME_DIR
wine() { "$NORVESSA" --wine "$@"; }
# raw COMMAND_LINE: runs it as Windows gets it, for /D= and _?=, which take
# the rest of the line without quotes.
raw() { "$NORVESSA" --build-program "$rawcommand" "$1"; }
# The Windows name of a file on the Linux side, through Wine's Z: drive.
winepath_of() { printf 'Z:%s' "${1//\//\\}"; }
prefix=$RUNTIME_DIR/wine

# The wizard picks its language from the user's; Wine takes the user's from
# the C library's locale, made here from Debian's locale sources.
export LOCPATH=$E2E_WORK/locale
mkdir "$LOCPATH"
localedef -i zh_CN -f UTF-8 "$LOCPATH/zh_CN.UTF-8" || fail "localedef cannot make zh_CN.UTF-8 (Debian: locales)"
# The languages the wizard is tried in, each as "LANG|word of its boxes".
languages=('C.UTF-8|English' 'zh_CN.UTF-8|Chinese')
IDCANCEL=2
# in_wizard LANG PHRASE BUTTON COMMAND...: starts COMMAND in the wizard's
# LANG, waits for its one message box, checks that the box holds PHRASE,
# keeps a screenshot, presses BUTTON and expects exit code 2 (stopped by
# the script).
in_wizard() {
  local lang=$1 phrase=$2 button=$3 pid code=0
  shift 3
  LC_ALL=$lang LANG=$lang "$@" &
  pid=$!
  E2E_PIDS+=("$pid")
  box() { "$NORVESSA" --build-program "$dialogtext" "$@" >"$E2E_WORK/box.txt" 2>/dev/null; }
  e2e_wait_until 120 "a message box from $*" box
  cat "$E2E_WORK/box.txt"
  grep -qF "$phrase" "$E2E_WORK/box.txt" || fail "the box of $* under $lang does not say \"$phrase\""
  import -window root "$ARTEFACTS/wine-installer-box-${lang%%.*}-$((++boxes)).png"
  # Under load the box can be missed for a moment between reading it and
  # pressing: pressed once, or the wizard gone, is what counts (its exit
  # code is checked below).
  pressed_or_ended() { box "$button" || e2e_ended "$pid"; }
  e2e_wait_until 60 "the box of $* to take button $button" pressed_or_ended
  e2e_wait_exit "$pid" 30
  [ "$EXIT_CODE" = 2 ] || fail "$* ended with code $EXIT_CODE after its box under $lang, not 2"
}
boxes=0
wine cmd.exe /c exit 0 # makes this test's prefix
# One Wine server for the whole test, ended before the test's folder goes:
# started anew for each Wine program, a server still shutting down could
# fail the next one, under the suite's load, without a word. And a command
# that fails outside a check says which it was.
"$NORVESSA" --wineserver -w
"$NORVESSA" --wineserver -p || fail "no lasting Wine server for this test"
trap 'rc=$?; "$NORVESSA" --wineserver -k 2>/dev/null || true; (exit $rc); e2e_cleanup' EXIT
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND ended with $?" >&2' ERR
# Everything Windows-side that exists, to compare before and after.
snapshot() {
  (cd "$prefix/drive_c" && find . -path ./windows/temp -prune -o -path '*/Temp' -prune -o -print | sort)
}
snapshot >"$E2E_WORK/before.txt"
unchanged() { # WHAT: the Windows side is as it was before anything ran
  snapshot >"$E2E_WORK/after.txt"
  diff "$E2E_WORK/before.txt" "$E2E_WORK/after.txt" || fail "$1: files left behind or changed (above)"
}

program_dir="$prefix/drive_c/Program Files/Norvessa"
win_program_dir='C:\Program Files\Norvessa'
menu_dir="$prefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Norvessa"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Norvessa'
maker_key='HKLM\Software\Norvessa developers'
# Removing the maker's key is the uninstaller's last step. Read from the
# list of keys above it, so that a failing `reg` does not pass for "gone".
maker_key_gone() {
  local keys
  keys=$(wine reg query 'HKLM\Software' 2>/dev/null) && grep -qi '\\Software\\Microsoft$' <<<"${keys//$'\r'/}" &&
    ! grep -qi '\\Norvessa developers$' <<<"${keys//$'\r'/}"
}

# run_expecting CODE WHAT COMMAND...: COMMAND ends with exit code CODE.
run_expecting() {
  local expected=$1 what=$2 code=0
  shift 2
  "$@" || code=$?
  [ "$code" = "$expected" ] || fail "$what ended with code $code, not $expected"
}

# The installer's refusals come first thing, so a refused run must leave
# even an empty prefix untouched.
note "Windows 7: refused"
wine reg add 'HKCU\Software\Wine' /v Version /d win7 /f >/dev/null
run_expecting 2 "the installer on Windows 7" wine "$installer" /S
unchanged "the installer refused on Windows 7"
wine reg query "$uninstall_key" >/dev/null 2>&1 && fail "Windows 7: an Apps & features entry appeared"
wine reg add 'HKCU\Software\Wine' /v Version /d win10 /f >/dev/null

# Any running copy counts, here the staged folder's: with no old version to
# uninstall first, the installer's own check is all that stops it.
note "Windows 10, a copy of Norvessa running: refused"
"$NORVESSA" &
staged_pid=$!
E2E_PIDS+=("$staged_pid")
win=$(e2e_find_window)
run_expecting 2 "the installer while a copy of Norvessa runs" wine "$installer" /S
unchanged "the installer while a copy of Norvessa runs"
e2e_click "$win" "$EXIT_X" "$EXIT_Y"
e2e_wait_exit "$staged_pid" 15

note "Windows 10: installed"
run_expecting 0 "the installer" wine "$installer" /S
installed() { [ -f "$program_dir/Norvessa.exe" ] && [ -f "$program_dir/Uninstall.exe" ]; }
e2e_wait_until 180 "the installer to finish" installed
for file in platforms/qwindows.dll styles/qwindowsvistastyle.dll imageformats/qico.dll \
  Qt6Core.dll libstdc++-6.dll zlib1.dll qscintilla2_qt6.dll licenses/QScintilla-LICENSE.txt \
  translations/qtbase_zh_CN.qm qt.conf; do
  [ -f "$program_dir/$file" ] || fail "not installed: $file"
done
[ -f "$menu_dir/Norvessa.lnk" ] || fail "no Start-menu entry: $(ls "$menu_dir" 2>&1)"
grep -qa 'Norvessa.exe' "$menu_dir/Norvessa.lnk" || fail "the Start-menu entry does not start Norvessa.exe"

entry=$(wine reg query "$uninstall_key" 2>/dev/null | tr -d '\r')
echo "$entry"
# The Apps & features entry, as Windows reads it: each value with its type
# (the numbers are REG_DWORD, shown in hex) and content. The size is in KB,
# of every file installed, the uninstaller included; the maker's home page
# is the one the .deb gives.
size_kb=$(find "$program_dir" -type f -printf '%s\n' | awk '{ s += $1 } END { printf "0x%x", int(s / 1024) }')
#   value | type | content
entry_values=(
  "DisplayName|REG_SZ|Norvessa"
  "DisplayVersion|REG_SZ|$version"
  "Publisher|REG_SZ|Norvessa developers"
  "DisplayIcon|REG_SZ|$win_program_dir\\Norvessa.exe"
  "URLInfoAbout|REG_SZ|http://www.norvessa.example/"
  "InstallLocation|REG_SZ|$win_program_dir"
  "UninstallString|REG_SZ|\"$win_program_dir\\Uninstall.exe\""
  "NoModify|REG_DWORD|0x1"
  "NoRepair|REG_DWORD|0x1"
  "EstimatedSize|REG_DWORD|$size_kb"
)
for row in "${entry_values[@]}"; do
  IFS='|' read -r name type content <<<"$row"
  # "    NAME    TYPE    CONTENT", the content with its own spaces.
  line=$(grep -E "^ +$name +REG_" <<<"$entry") || fail "Apps & features: no $name"
  read -r _ have_type have_content <<<"$line"
  [ "$have_type" = "$type" ] || fail "Apps & features: $name is $have_type, not $type"
  [ "$have_content" = "$content" ] || fail "Apps & features: $name is \"$have_content\", not \"$content\""
done

# The installation as a whole: every file with its contents, the Start-menu
# entries, and the installer's registry keys exported whole (the Apps &
# features entry, and the maker's key with the Start-menu folder). The
# entries by name and size: installing again writes them anew with the
# times of the files they point to.
installation() {
  (cd "$program_dir" && find . -type f -print0 | sort -z | xargs -0 md5sum)
  (cd "$menu_dir" && find . -type f -printf '%P %s\n' | sort)
  local key
  for key in "$uninstall_key" "$maker_key"; do
    wine reg export "$key" 'C:\windows\temp\key.reg' /y >/dev/null &&
      iconv -f UTF-16 -t UTF-8 "$prefix/drive_c/windows/temp/key.reg" | tr -d '\r'
  done
}
installation >"$E2E_WORK/installed.txt"
whole() { # WHAT: the installation is as it was installed
  installation >"$E2E_WORK/now.txt" 2>&1 || true
  diff "$E2E_WORK/installed.txt" "$E2E_WORK/now.txt" || fail "$1: the installation changed (above)"
}

# The installed copy, from Program Files, shows its window.
start_installed() {
  wine_start_copy "$win_program_dir\\Norvessa.exe" 'Program Files/Norvessa/Norvessa.exe'
}
start_installed

# The uninstaller runs on from a copy of itself in the temp folder and its
# first process ends at once; _?= keeps it in place, so that its exit code
# is the uninstall's.
note "Norvessa running: the wizards ask to close it, in their language"
for entry in "${languages[@]}"; do
  lang=${entry%%|*}
  case ${entry#*|} in
    English) running='Norvessa is running. Close it, then choose Retry.' ;;
    Chinese) running='Norvessa 正在运行。请先关闭它' ;;
  esac
  in_wizard "$lang" "$running" "$IDCANCEL" wine "$installer"
  whole "the installer cancelled while Norvessa runs ($lang)"
  in_wizard "$lang" "$running" "$IDCANCEL" raw "\"$win_program_dir\\Uninstall.exe\" _?=$win_program_dir"
  whole "the uninstaller cancelled while Norvessa runs ($lang)"
done

note "Norvessa running: the uninstaller refuses"
run_expecting 2 "the uninstaller while Norvessa runs" \
  raw "\"$win_program_dir\\Uninstall.exe\" /S _?=$win_program_dir"
whole "the uninstaller while Norvessa runs"
e2e_running "$COPY_PID" || fail "the uninstaller ended the running Norvessa"

note "Norvessa running: the installer refuses"
run_expecting 2 "the installer while Norvessa runs" wine "$installer" /S
whole "the installer while Norvessa runs"
e2e_running "$COPY_PID" || fail "the installer ended the running Norvessa"

wine_exit_copy
# Another version is one whose entry says so.
note "another version installed: the wizard offers to uninstall it, in its language"
for entry in "${languages[@]}"; do
  lang=${entry%%|*}
  case ${entry#*|} in
    English) installed_box='Norvessa is already installed.' ;;
    Chinese) installed_box='Norvessa 已经安装。' ;;
  esac
  wine reg add "$uninstall_key" /v DisplayVersion /d 0.9.0 /f >/dev/null
  in_wizard "$lang" "$installed_box" "$IDCANCEL" wine "$installer"
  wine reg add "$uninstall_key" /v DisplayVersion /d "$version" /f >/dev/null
  whole "the installer cancelled at the other version ($lang)"
done

note "Norvessa ended: the installer installs the same version again"
run_expecting 0 "the installer once Norvessa has ended" wine "$installer" /S
e2e_wait_until 180 "the installer to finish" installed
whole "the installation made again"
start_installed
wine_exit_copy

# Next (1) through the pages (welcome, licence, folder, Start menu) to the
# finish page, whose Finish starts Norvessa, as its box is ticked by default.
# Started while Norvessa runs, the wizard goes on with Retry once it has
# ended, and, the version being the one installed, asks nothing more.
note "the wizard waits for Norvessa to end, reinstalls, and its finish page starts Norvessa"
start_installed
LC_ALL=C.UTF-8 LANG=C.UTF-8 wine "$installer" &
wizard_pid=$!
E2E_PIDS+=("$wizard_pid")
IDNEXT=1 IDRETRY=4
branding="Norvessa $version"
wizard() { "$NORVESSA" --build-program "$dialogtext" "$@" >"$E2E_WORK/box.txt" 2>/dev/null; }
box_says() { wizard && grep -qF "$1" "$E2E_WORK/box.txt"; }
e2e_wait_until 120 "the box asking to close Norvessa" box_says 'Norvessa is running.'
wine_exit_copy
wizard "$IDRETRY"
e2e_wait_until 120 "the welcome page, with no question about the installed version" \
  box_says 'Welcome to Norvessa Setup'
whole "the wizard's welcome page, the same version installed"
# Next once on each page, in order; the page that copies the files moves on
# to the finish page by itself, as a user sees it. dialogtext reads the page
# and clicks in one go, and only on the page named: a slow wizard may still
# show the page last clicked, or, between two pages, neither's heading.
# wizard_page TITLE HEADING FILE: Next on the page with HEADING, once it shows;
# the page as read is kept in FILE, its title and bottom line checked.
wizard_page() {
  e2e_wait_until 180 "the page \"$2\" to take Next" wizard "$IDNEXT" "$2"
  note "Next on: $2"
  # NSIS pads the bottom line with a space; the title (first) is read as is.
  tr -d '\r' <"$E2E_WORK/box.txt" | sed '2,$ s/ *$//' >"$3"
  page_title=$(head -n 1 "$3")
  [ "$page_title" = "$1" ] || fail "the title on \"$2\" is \"$page_title\", not \"$1\""
  if ! grep -qxF "$branding" "$3" || grep -q Nullsoft "$3"; then
    fail "the bottom line on \"$2\" is not \"$branding\": $(cat "$3")"
  fi
}
clicks=0
for page in 'Welcome to Norvessa Setup' 'License Agreement' 'Choose Install Location' \
  'Choose Start Menu Folder' 'Completing Norvessa Setup'; do
  clicks=$((clicks + 1))
  wizard_page 'Norvessa Setup' "$page" "$E2E_WORK/page-$clicks.txt"
done
e2e_wait_exit "$wizard_pid" 60
[ "$EXIT_CODE" = 0 ] || fail "the wizard ended with code $EXIT_CODE"
whole "the installation upgraded through the wizard"
win=$(e2e_find_window)
finish_pid=$(xdotool getwindowpid "$win")
wine_command_line "$finish_pid" | grep -qF 'Program Files/Norvessa/./Norvessa.exe' ||
  fail "the copy the finish page started is not the installed one: $(wine_command_line "$finish_pid")"
e2e_click "$win" "$EXIT_X" "$EXIT_Y"
e2e_wait_until 15 "the copy the finish page started to end" e2e_ended "$finish_pid"

# Qt6Core.dll comes late among the files the uninstaller deletes, after
# Norvessa.exe and most of the folder.
note "a file held by another program: the uninstaller changes nothing"
mkfifo "$E2E_WORK/hold.in"
held=Qt6Core.dll win_held="$win_program_dir\\Qt6Core.dll"
"$NORVESSA" --build-program "$holdfile" "$win_held" <"$E2E_WORK/hold.in" >"$E2E_WORK/hold.out" &
holder_pid=$!
E2E_PIDS+=("$holder_pid")
exec 7>"$E2E_WORK/hold.in"
e2e_wait_until 30 "holdfile to open $held" grep -q held "$E2E_WORK/hold.out"
run_expecting 2 "the uninstaller while $held is held" \
  raw "\"$win_program_dir\\Uninstall.exe\" /S _?=$win_program_dir"
whole "the uninstaller while $held is held"
# Nothing is installed again from here on: the entries byte for byte too.
(cd "$menu_dir" && md5sum ./*.lnk) >"$E2E_WORK/shortcuts.txt"
for entry in "${languages[@]}"; do
  lang=${entry%%|*}
  case ${entry#*|} in
    English) in_use='Norvessa cannot be uninstalled: another program is using' ;;
    Chinese) in_use='无法卸载 Norvessa：另一个程序正在使用' ;;
  esac
  in_wizard "$lang" "$in_use" "$IDCANCEL" raw "\"$win_program_dir\\Uninstall.exe\" _?=$win_program_dir"
  grep -qxF "$win_held" <(tr -d '\r' <"$E2E_WORK/box.txt") || fail "the box under $lang does not name $win_held"
  whole "the uninstaller cancelled while $held is held ($lang)"
done
# Retry, once the file is free, goes on to the wizard, whose title is the
# program's too; cancelled there, it has still changed nothing.
# Without the pipe to holdfile, which must see its end once closed here.
LC_ALL=C.UTF-8 LANG=C.UTF-8 raw "\"$win_program_dir\\Uninstall.exe\" _?=$win_program_dir" 7>&- &
uninstaller_pid=$!
E2E_PIDS+=("$uninstaller_pid")
e2e_wait_until 120 "the box naming $held" box_says "$win_held"
exec 7>&-
e2e_wait_exit "$holder_pid" 15
wizard "$IDRETRY"
e2e_wait_until 120 "the uninstaller's wizard after Retry" box_says 'Remove Norvessa from your computer.'
[ "$(head -n 1 "$E2E_WORK/box.txt" | tr -d '\r')" = 'Norvessa Uninstall' ] ||
  fail "the uninstaller's title is \"$(head -n 1 "$E2E_WORK/box.txt")\""
wizard "$IDCANCEL"
e2e_wait_exit "$uninstaller_pid" 30
whole "the uninstaller cancelled on its first page"
(cd "$menu_dir" && md5sum -c --quiet "$E2E_WORK/shortcuts.txt") ||
  fail "the Start-menu entries changed while $held was held"

# Through the uninstaller's wizard, its title and bottom line the program's
# on every page it is clicked on: the confirmation, and the finish page it
# ends on. The page that removes the files moves on by itself, as the
# installer's does above. Run as users run it, it goes on
# from a copy of itself, which removes the folder; the silent uninstall's
# exit code is checked with the custom folders below.
note "Norvessa ended: the uninstaller's wizard removes everything"
LC_ALL=C.UTF-8 LANG=C.UTF-8 wine "$win_program_dir\\Uninstall.exe" &
E2E_PIDS+=("$!")
e2e_wait_until 120 "the uninstaller's wizard" box_says 'Remove Norvessa from your computer.'
uninstalled() { [ ! -e "$program_dir" ] && [ ! -e "$menu_dir" ]; }
wizard_page 'Norvessa Uninstall' 'Uninstall Norvessa' "$E2E_WORK/unpage-1.txt"
wizard_page 'Norvessa Uninstall' 'Completing Norvessa Uninstall' "$E2E_WORK/unpage-2.txt"
e2e_wait_until 180 "the uninstaller to finish" uninstalled
e2e_wait_until 180 "the uninstaller to finish" maker_key_gone
unchanged "uninstalled"
wine reg query "$uninstall_key" >/dev/null 2>&1 && fail "the Apps & features entry is still there"
wine reg query "$maker_key" >/dev/null 2>&1 && fail "the installer's registry key is still there"

uninstall() { # WINDOWS_FOLDER LINUX_FOLDER: uninstalls from there, and waits for the end
  run_expecting 0 "the uninstaller in $1" wine "$1\\Uninstall.exe" /S
  e2e_wait_until 180 "the uninstaller in $1 to remove it" test ! -e "$2"
  e2e_wait_until 180 "the uninstaller in $1 to finish" maker_key_gone
}
install_into() { # WINDOWS_FOLDER
  run_expecting 0 "the installer into $1" raw "\"$(winepath_of "$installer")\" /S /D=$1"
}

# An upgrade into another folder, and an uninstall, remove the folders the
# install made above its own; a folder that was there before stays.
custom='C:\班级 名单\新 文件夹\Norvessa 程序'
custom_top="$prefix/drive_c/班级 名单"
mkdir "$prefix/drive_c/Tools"
snapshot >"$E2E_WORK/before.txt"

note "an upgrade from Program Files into a folder with spaces and Chinese characters"
run_expecting 0 "the installer" wine "$installer" /S
install_into "$custom"
[ -f "$custom_top/新 文件夹/Norvessa 程序/Norvessa.exe" ] || fail "nothing installed in $custom"
[ -e "$program_dir" ] && fail "the old installation's folder stayed: $(find "$program_dir")"

note "uninstalled from there"
uninstall "$custom" "$custom_top/新 文件夹/Norvessa 程序"
unchanged "uninstalled from $custom"

note "an upgrade from there into a folder that was there before"
install_into "$custom"
install_into 'C:\Tools\Norvessa'
[ -f "$prefix/drive_c/Tools/Norvessa/Norvessa.exe" ] || fail "nothing installed in C:\\Tools\\Norvessa"
[ -e "$custom_top" ] && fail "the old installation's folders stayed: $(find "$custom_top")"
uninstall 'C:\Tools\Norvessa' "$prefix/drive_c/Tools/Norvessa"
unchanged "uninstalled from C:\\Tools\\Norvessa"
echo "PASS"
