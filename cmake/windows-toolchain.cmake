# SPDX-FileCopyrightText: 2026 Norvessa developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The windows preset's toolchain. Qt and QScintilla for Windows are taken
# from the cache where scripts/cross-qt.sh and scripts/cross-qscintilla.sh
# keep them ($NORVESSA_CACHE, default ~/.cache/norvessa): Qt's own
# toolchain file from there, chain-loading our MinGW-w64 one, and
# QScintilla_ROOT unless given. So once those scripts have run (through
# scripts/build-windows.sh, say), `cmake --preset windows` needs nothing
# else.
if(NOT NORVESSA_CROSS_CACHE)
  if(DEFINED ENV{NORVESSA_CACHE})
    set(NORVESSA_CROSS_CACHE $ENV{NORVESSA_CACHE})
  else()
    set(NORVESSA_CROSS_CACHE $ENV{HOME}/.cache/norvessa)
  endif()
endif()
set(NORVESSA_CROSS_CACHE ${NORVESSA_CROSS_CACHE}
    CACHE PATH "Where Qt and QScintilla for Windows are kept (scripts/cross-qt.sh)")
# The checks CMake compiles see the same folder.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES NORVESSA_CROSS_CACHE)
list(REMOVE_DUPLICATES CMAKE_TRY_COMPILE_PLATFORM_VARIABLES)

set(norvessa_qt_toolchain ${NORVESSA_CROSS_CACHE}/qt6-mingw/lib/cmake/Qt6/qt.toolchain.cmake)
if(NOT EXISTS ${norvessa_qt_toolchain})
  message(FATAL_ERROR "No Qt for Windows in ${NORVESSA_CROSS_CACHE}/qt6-mingw: "
                      "scripts/cross-qt.sh makes it (scripts/build-windows.sh runs it)")
endif()
if(NOT QScintilla_ROOT)
  set(QScintilla_ROOT ${NORVESSA_CROSS_CACHE}/qscintilla-mingw
      CACHE PATH "QScintilla for Windows (scripts/cross-qscintilla.sh)")
endif()
if(NOT QT_CHAINLOAD_TOOLCHAIN_FILE)
  set(QT_CHAINLOAD_TOOLCHAIN_FILE ${CMAKE_CURRENT_LIST_DIR}/mingw-w64-x86_64.cmake)
endif()
include(${norvessa_qt_toolchain})
