; SPDX-FileCopyrightText: 2026 Norvessa developers
; SPDX-License-Identifier: GPL-3.0-or-later
;
; What Norvessa's installer and uninstaller check before they change
; anything, in the wizard's language (English, or Chinese where Windows
; speaks Chinese; other languages get the English text). Included by
; the installer's NSIS template (NSIS.template.patch) once the languages
; are loaded, and called from there. The build defines
; NORVESSA_INSTANCE_MUTEX, NORVESSA_MIN_WINDOWS_BUILD and
; NORVESSA_UNINSTALL_KEY (packaging/windows.cmake).
;
; Every refusal exits with code 2, NSIS's own code for a script that stops
; the setup, in silent mode (/S) as well.

!include FileFunc.nsh
!include LogicLib.nsh
!include WinVer.nsh

; Files NSIS cannot write stop the setup (Retry/Cancel) instead of being
; skipped, which in silent mode would happen without a word.
AllowSkipFiles off

LangString NorvessaOlderWindows ${LANG_ENGLISH} \
  "Norvessa needs Windows 10 version 1809 (build ${NORVESSA_MIN_WINDOWS_BUILD}) or later; this Windows is build $R0.$\n$\nNothing has been installed."
LangString NorvessaOlderWindows ${LANG_SIMPCHINESE} \
  "Norvessa 需要 Windows 10 1809 版（内部版本 ${NORVESSA_MIN_WINDOWS_BUILD}）或更高版本，此 Windows 的内部版本为 $R0。$\n$\n未安装任何内容。"
LangString NorvessaRunningInstall ${LANG_ENGLISH} \
  "Norvessa is running. Close it, then choose Retry.$\n$\nCancel stops the setup without changing anything."
LangString NorvessaRunningInstall ${LANG_SIMPCHINESE} \
  "Norvessa 正在运行。请先关闭它，然后点击“重试”。$\n$\n点击“取消”将退出安装，不做任何更改。"
LangString NorvessaRunningUninstall ${LANG_ENGLISH} \
  "Norvessa is running. Close it, then choose Retry.$\n$\nCancel keeps Norvessa installed as it is."
LangString NorvessaRunningUninstall ${LANG_SIMPCHINESE} \
  "Norvessa 正在运行。请先关闭它，然后点击“重试”。$\n$\n点击“取消”将保留 Norvessa，不做任何更改。"
LangString NorvessaAlreadyInstalled ${LANG_ENGLISH} \
  "Norvessa is already installed.$\n$\nDo you want to uninstall the old version before installing the new one?"
LangString NorvessaAlreadyInstalled ${LANG_SIMPCHINESE} \
  "Norvessa 已经安装。$\n$\n是否先卸载旧版本，再安装新版本？"
LangString NorvessaOldUninstallFailed ${LANG_ENGLISH} \
  "The installed Norvessa could not be uninstalled.$\n$\nNothing new has been installed."
LangString NorvessaOldUninstallFailed ${LANG_SIMPCHINESE} \
  "无法卸载已安装的 Norvessa。$\n$\n未安装新版本。"
LangString NorvessaReinstalled ${LANG_ENGLISH} \
  "Norvessa ${VERSION}, which is installed, could not be removed to install it again.$\n$\nNothing has been changed."
LangString NorvessaReinstalled ${LANG_SIMPCHINESE} \
  "无法移除已安装的 Norvessa ${VERSION}，因此无法重新安装。$\n$\n未做任何更改。"
LangString NorvessaFileInUse ${LANG_ENGLISH} \
  "Norvessa cannot be uninstalled: another program is using$\n$\n$NorvessaFileInUse$\n$\nClose that program, then choose Retry.$\n$\nCancel keeps Norvessa installed as it is."
LangString NorvessaFileInUse ${LANG_SIMPCHINESE} \
  "无法卸载 Norvessa：另一个程序正在使用$\n$\n$NorvessaFileInUse$\n$\n请关闭该程序，然后点击“重试”。$\n$\n点击“取消”将保留 Norvessa，不做任何更改。"
LangString NorvessaFilesLeft ${LANG_ENGLISH} \
  "Some of Norvessa's files in $INSTDIR could not be removed.$\n$\nClose the programs that use them and uninstall Norvessa again."
LangString NorvessaFilesLeft ${LANG_SIMPCHINESE} \
  "无法删除 $INSTDIR 中 Norvessa 的部分文件。$\n$\n请关闭正在使用这些文件的程序，然后再次卸载 Norvessa。"

; The build number of Windows, not its name, since every Windows 10 and 11
; calls itself 10.0.
Function RefuseOlderWindows
  ${IfNot} ${AtLeastBuild} ${NORVESSA_MIN_WINDOWS_BUILD}
    ${WinVerGetBuild} $R0
    MessageBox MB_OK|MB_ICONSTOP "$(NorvessaOlderWindows)" /SD IDOK
    SetErrorLevel 2
    Quit
  ${EndIf}
FunctionEnd

; Norvessa holds its single-instance mutex for as long as it runs, in the
; session's namespace, where the setup looks too. A mutex that exists but
; may not be opened (another user's copy) counts as running as well.
!macro NorvessaWaitToEnd UN MESSAGE
Function ${UN}WaitForNorvessaToEnd
  Push $0
  Push $1
  ${Do}
    System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${NORVESSA_INSTANCE_MUTEX}") p .r0 ?e'
    Pop $1
    ${If} $0 P= 0
    ${AndIf} $1 <> 5 ; ERROR_ACCESS_DENIED
      ${Break}
    ${EndIf}
    ${If} $0 P<> 0
      System::Call 'kernel32::CloseHandle(p r0)'
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(${MESSAGE})" /SD IDCANCEL IDRETRY +3
      SetErrorLevel 2
      Quit
  ${Loop}
  Pop $1
  Pop $0
FunctionEnd
!macroend
!insertmacro NorvessaWaitToEnd "" NorvessaRunningInstall
!insertmacro NorvessaWaitToEnd "un." NorvessaRunningUninstall

; A custom folder such as D:\Tools\Class\Norvessa may make its parents
; too; the uninstaller removes those it made, when they are empty, and no
; folder that was there before. The topmost one made is kept in the Apps &
; features entry. GetFullPathName cannot serve: it fails for a folder that
; does not exist yet.
Var NorvessaTopFolderMade
Var NorvessaOldTopFolderMade

!macro NorvessaFolderFunctions UN
; Pops a folder, pushes its parent ("" above a drive).
Function ${UN}NorvessaParentOf
  Exch $0
  Push $1
  Push $2
  StrLen $1 $0
  ${Do}
    IntOp $1 $1 - 1
    ${IfThen} $1 < 0 ${|} ${ExitDo} ${|}
    StrCpy $2 $0 1 $1
  ${LoopUntil} $2 == "\"
  ${If} $1 > 0
    StrCpy $0 $0 $1
  ${Else}
    StrCpy $0 ""
  ${EndIf}
  Pop $2
  Pop $1
  Exch $0
FunctionEnd

; Pops the topmost folder made and the installation folder; removes the
; empty folders between them, the topmost included (== ignores case).
Function ${UN}NorvessaRemoveFoldersMade
  Exch $0 ; the topmost folder made
  Exch
  Exch $1 ; the installation folder
  ${If} $0 != ""
    Push $1
    Call ${UN}NorvessaParentOf
    Pop $1
    ${DoWhile} $1 != ""
      ClearErrors
      RMDir $1
      ${IfThen} ${Errors} ${|} ${ExitDo} ${|}
      ${IfThen} $1 == $0 ${|} ${ExitDo} ${|}
      Push $1
      Call ${UN}NorvessaParentOf
      Pop $1
    ${Loop}
  ${EndIf}
  Pop $1
  Pop $0
FunctionEnd
!macroend
!insertmacro NorvessaFolderFunctions ""
!insertmacro NorvessaFolderFunctions "un."

Function NoteFoldersMade
  Push $0
  StrCpy $NorvessaTopFolderMade ""
  Push $INSTDIR
  Call NorvessaParentOf
  Pop $0
  ${DoWhile} $0 != ""
    ${IfThen} ${FileExists} "$0\*.*" ${|} ${ExitDo} ${|}
    StrCpy $NorvessaTopFolderMade $0
    Push $0
    Call NorvessaParentOf
    Pop $0
  ${Loop}
  Pop $0
FunctionEnd

Function RecordFoldersMade
  ${If} $NorvessaTopFolderMade != ""
    WriteRegStr SHCTX "${NORVESSA_UNINSTALL_KEY}" "NorvessaTopFolderMade" $NorvessaTopFolderMade
  ${Else}
    DeleteRegValue SHCTX "${NORVESSA_UNINSTALL_KEY}" "NorvessaTopFolderMade"
  ${EndIf}
FunctionEnd

Function un.ReadFoldersMade
  ReadRegStr $NorvessaTopFolderMade SHCTX "${NORVESSA_UNINSTALL_KEY}" "NorvessaTopFolderMade"
FunctionEnd

Function un.RemoveFoldersMade
  Push $INSTDIR
  Push $NorvessaTopFolderMade
  Call un.NorvessaRemoveFoldersMade
FunctionEnd

; An upgrade runs the old uninstaller in place (_?=), where it cannot
; remove itself (the template deletes it once it has ended), its folder,
; nor the folders above that it made. The old version's entry is read
; before it goes.
Function NoteOldFoldersMade
  ReadRegStr $NorvessaOldTopFolderMade HKLM "${NORVESSA_UNINSTALL_KEY}" "NorvessaTopFolderMade"
  ; A missing value is no error of the uninstall that follows.
  ClearErrors
FunctionEnd

; Pops the old installation folder.
Function RemoveOldFolders
  Exch $0
  RMDir $0
  Push $0
  Push $NorvessaOldTopFolderMade
  Call NorvessaRemoveFoldersMade
  Pop $0
FunctionEnd

; Delete leaves the error flag set when it found a file it could not remove.
Function un.StopOverFilesLeft
  ${If} ${Errors}
    MessageBox MB_OK|MB_ICONSTOP "$(NorvessaFilesLeft)" /SD IDOK
    SetErrorLevel 2
    Abort
  ${EndIf}
FunctionEnd

; The uninstaller removes every installed file or none: a file another
; program holds open (a virus scanner, an editor, an Explorer preview)
; would otherwise stop it halfway, with Norvessa.exe gone and the
; Start-menu entries and the Apps & features entry left pointing at
; nothing. Opening a file for delete, sharing nothing, fails whenever
; anyone else has it open, and touches nothing. The check runs when the
; uninstaller starts, so that the question comes before its wizard, and
; again just before the first file goes; a file taken in the moment
; between that check and its Delete is still caught by StopOverFilesLeft.
Var NorvessaFileInUse

; Pops a file; returns once it can be removed (or is gone), or quits with
; exit code 2 on Cancel, in silent mode at once.
Function un.NorvessaWaitUntilRemovable
  Exch $0
  Push $1
  Push $2
  ${Do}
    System::Call 'kernel32::CreateFileW(w r0, i 0x00010000, i 0, p 0, i 3, i 0x80, p 0) p .r1 ?e'
    Pop $2
    ${If} $1 P<> -1 ; INVALID_HANDLE_VALUE
      System::Call 'kernel32::CloseHandle(p r1)'
      ${Break}
    ${EndIf}
    ${If} $2 = 2 ; ERROR_FILE_NOT_FOUND
    ${OrIf} $2 = 3 ; ERROR_PATH_NOT_FOUND
      ${Break}
    ${EndIf}
    StrCpy $NorvessaFileInUse $0
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(NorvessaFileInUse)" /SD IDCANCEL IDRETRY +3
      SetErrorLevel 2
      Quit
  ${Loop}
  Pop $2
  Pop $1
  Pop $0
FunctionEnd

!macro NorvessaWaitUntilRemovable FILE
  Push "${FILE}"
  Call un.NorvessaWaitUntilRemovable
!macroend

; Every file the uninstaller deletes: the installed ones, listed when the
; installer was packed (NorvessaInstalledFiles, nsis-files.cmake), and the
; Start-menu entries. The uninstaller itself is not among them: it runs,
; and the template removes it last.
Function un.WaitUntilFilesRemovable
  Push $0
  ReadRegStr $0 SHCTX "${NORVESSA_UNINSTALL_KEY}" "StartMenu"
  ClearErrors
  !insertmacro NorvessaInstalledFiles NorvessaWaitUntilRemovable
  ${If} $0 != ""
    !insertmacro NorvessaWaitUntilRemovable "$SMPROGRAMS\$0\Uninstall.lnk"
    !insertmacro NorvessaWaitUntilRemovable "$SMPROGRAMS\$0\Norvessa.lnk"
  ${EndIf}
  Pop $0
FunctionEnd

; Apps & features: the size of the installed folder, as Windows reads it
; (KB, a number), and where it is.
Function CompleteAppsEntry
  Push $0
  Push $1
  Push $2
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD SHCTX "${NORVESSA_UNINSTALL_KEY}" "EstimatedSize" $0
  WriteRegStr SHCTX "${NORVESSA_UNINSTALL_KEY}" "InstallLocation" $INSTDIR
  Pop $2
  Pop $1
  Pop $0
FunctionEnd

; MUI gives each of its pages the caption " ", so that NSIS adds no
; subcaption of its own (": License Agreement"), and NSIS appends a
; page's caption to the window's title: "Norvessa Setup ". Called as each
; such page comes, after NSIS has set the title, it sets it again without.
!macro NorvessaPageTitle UN CAPTION
Function ${UN}NorvessaPageTitle
  SendMessage $HWNDPARENT ${WM_SETTEXT} 0 "STR:$(${CAPTION})"
FunctionEnd
!macroend
!insertmacro NorvessaPageTitle "" ^SetupCaption
!insertmacro NorvessaPageTitle "un." ^UninstallCaption

; Installing the version that is installed is a repair: there is no
; question, and the installed copy is uninstalled only once the wizard has
; come to the install, so that leaving the wizard before it leaves
; Norvessa installed. Another version is asked about as CMake's template
; asks, and uninstalled at once.
Var NorvessaSameVersionUninstaller

; Pops the installed copy's uninstaller; pushes 1 when that copy is this
; version (the uninstaller is then kept for UninstallSameVersion), else 0.
Function NoteSameVersion
  Exch $0
  Push $1
  ReadRegStr $1 HKLM "${NORVESSA_UNINSTALL_KEY}" "DisplayVersion"
  ClearErrors
  ${If} $1 == "${VERSION}"
    StrCpy $NorvessaSameVersionUninstaller $0
    StrCpy $0 1
  ${Else}
    StrCpy $0 0
  ${EndIf}
  Pop $1
  Exch $0
FunctionEnd

; The installed copy goes as an upgrade's does (.onInit in the template):
; its uninstaller in place, then what that cannot remove. When it refuses
; (a file in use, Norvessa started meanwhile), it has changed nothing, and
; neither does the setup.
Function UninstallSameVersion
  ${If} $NorvessaSameVersionUninstaller != ""
    Push $0
    Push $1
    Push $2
    StrCpy $0 $NorvessaSameVersionUninstaller
    ; UninstallString is quoted.
    StrCpy $1 $0 1
    ${IfThen} $1 == '"' ${|} StrCpy $0 $0 "" 1 ${|}
    StrCpy $1 $0 1 -1
    ${IfThen} $1 == '"' ${|} StrCpy $0 $0 -1 ${|}
    Push $0
    Call NorvessaParentOf
    Pop $1
    Call NoteOldFoldersMade
    ClearErrors
    ExecWait '"$0" /S _?=$1' $2
    ${If} ${Errors}
    ${OrIf} $2 <> 0
      MessageBox MB_OK|MB_ICONSTOP "$(NorvessaReinstalled)" /SD IDOK
      SetErrorLevel 2
      Quit
    ${EndIf}
    Delete $0
    Push $1
    Call RemoveOldFolders
    Pop $2
    Pop $1
    Pop $0
  ${EndIf}
FunctionEnd
