# Cross-building for Windows from Linux: programs of this build (the style
# packer at build time, the tests) run under Wine through cmake/wine-run.sh.
find_program(NORVESSA_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(NORVESSA_WINEPREFIX ${CMAKE_BINARY_DIR}/wine)

# The runtime DLLs of the MinGW compiler (libstdc++, libgcc_s, winpthread,
# zlib) and of Qt.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
                OUTPUT_VARIABLE libstdcxx OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(NORVESSA_MINGW_COMPILER_DLLS ${libstdcxx} DIRECTORY)
set(NORVESSA_MINGW_DLLS ${NORVESSA_MINGW_COMPILER_DLLS} /usr/x86_64-w64-mingw32/lib)
set(NORVESSA_QT_BIN ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS})
set(NORVESSA_QT_PLUGINS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS})
list(JOIN NORVESSA_MINGW_DLLS ";" mingw_path)
set(NORVESSA_WINEPATH "${mingw_path};${NORVESSA_QT_BIN}")

configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.sh.in ${CMAKE_BINARY_DIR}/wine-run.sh @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run.sh)
