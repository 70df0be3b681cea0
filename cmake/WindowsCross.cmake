# SPDX-FileCopyrightText: 2026 Norvessa developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Cross-building for Windows from Linux: programs of this build (the style
# packer at build time, the tests, the staged program) run under Wine
# through cmake/wine-run.sh, the one place that sets Wine up for them.
find_program(NORVESSA_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(NORVESSA_WINEPREFIX ${CMAKE_BINARY_DIR}/wine)
# Wine's copies of Windows' own DLLs: what the staged folder may take from
# the system.
set(NORVESSA_WINE_SYSTEM_DLLS /usr/lib/x86_64-linux-gnu/wine/x86_64-windows
    CACHE PATH "Wine's Windows DLLs, standing in for the system folder")

# The runtime DLLs of the MinGW compiler (libstdc++, libgcc_s, winpthread,
# zlib), of Qt and of QScintilla.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
                OUTPUT_VARIABLE libstdcxx OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(NORVESSA_MINGW_COMPILER_DLLS ${libstdcxx} DIRECTORY)
set(NORVESSA_MINGW_DLLS ${NORVESSA_MINGW_COMPILER_DLLS} /usr/x86_64-w64-mingw32/lib)
set(NORVESSA_QT_BIN ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS})
set(NORVESSA_QT_PLUGINS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS})

# QScintilla for Windows is a folder of its own (scripts/cross-qscintilla.sh),
# given as QScintilla_ROOT. The toolchain looks for libraries and headers
# only under its roots and moves any other path under them, so the folder
# becomes one of the roots: paths inside it are then searched as they are.
if(QScintilla_ROOT)
  list(APPEND CMAKE_FIND_ROOT_PATH ${QScintilla_ROOT})
endif()
find_package(QScintilla REQUIRED)
get_filename_component(NORVESSA_QSCINTILLA_BIN ${QScintilla_DLL} DIRECTORY)

list(JOIN NORVESSA_MINGW_DLLS ";" mingw_path)
set(NORVESSA_WINEPATH "${mingw_path};${NORVESSA_QT_BIN};${NORVESSA_QSCINTILLA_BIN}")

configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.sh.in ${CMAKE_BINARY_DIR}/wine-run.sh @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run.sh)

# Reading a Windows program's imports on Linux, for the runtime-dependency
# sets of the install rules.
set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM windows+pe)
set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL objdump)
set(CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND ${NORVESSA_MINGW_TRIPLE}-objdump)

# The imports are read as lower-case names, which this file system tells
# apart from the DLLs' own names (Qt6Core.dll): a folder of lower-case links
# to each runtime DLL lets them be found.
set(NORVESSA_DLL_LINKS ${CMAKE_BINARY_DIR}/runtime-dll-links)
file(REMOVE_RECURSE ${NORVESSA_DLL_LINKS})
file(MAKE_DIRECTORY ${NORVESSA_DLL_LINKS})
foreach(dir IN ITEMS ${NORVESSA_QT_BIN} ${NORVESSA_MINGW_DLLS})
  file(GLOB dlls ${dir}/*.dll)
  foreach(dll IN LISTS dlls)
    get_filename_component(name ${dll} NAME)
    string(TOLOWER ${name} lower)
    if(NOT EXISTS ${NORVESSA_DLL_LINKS}/${lower})
      file(CREATE_LINK ${dll} ${NORVESSA_DLL_LINKS}/${lower} SYMBOLIC)
    endif()
  endforeach()
endforeach()
