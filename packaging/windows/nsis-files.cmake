# SPDX-FileCopyrightText: 2026 Norvessa developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Run by CPack once it has installed the folder it packs
# (CPACK_PRE_BUILD_SCRIPTS, windows.cmake): the files of that folder, which
# are the files the uninstaller deletes (CPack lists them from the same
# folder), for the installer's script to check each before any goes
# (norvessa.nsh). Given to the NSIS template as lines of a macro body:
#
#   !insertmacro ${MACRO} "$INSTDIR\platforms\qwindows.dll"

if(NOT IS_DIRECTORY "${CPACK_TEMPORARY_DIRECTORY}")
  message(FATAL_ERROR "No folder packed by CPack (CPACK_TEMPORARY_DIRECTORY: ${CPACK_TEMPORARY_DIRECTORY})")
endif()
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${CPACK_TEMPORARY_DIRECTORY}"
     "${CPACK_TEMPORARY_DIRECTORY}/*")
list(SORT files)
set(lines "")
foreach(file IN LISTS files)
  # NSIS reads $ as the start of a variable, and \ separates folders.
  string(REPLACE "$" "$$" file "${file}")
  string(REPLACE "/" "\\" file "${file}")
  string(APPEND lines "  !insertmacro \${MACRO} \"$INSTDIR\\${file}\"\n")
endforeach()
set(CPACK_NSIS_NORVESSA_INSTALLED_FILES "${lines}")
