# SPDX-FileCopyrightText: 2026 Norvessa developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Norvessa for Windows: one folder that runs on a clean Windows, and an NSIS
# installer of it (cpack in the build folder). The folder holds the program,
# the DLLs it loads (found by CMake from the program's and the plugins'
# imports, so no list of DLLs is kept by hand), the Qt plugins Qt loads at
# run time, Qt's own translations, and the licence of QScintilla.

install(TARGETS Norvessa
  RUNTIME_DEPENDENCY_SET norvessa_dlls
  RUNTIME DESTINATION .)

# Qt finds these beside the program (platforms/, styles/, imageformats/):
# the Windows platform, the native look under Fusion's style sheet, and ICO
# reading for the window icon.
install(IMPORTED_RUNTIME_ARTIFACTS
    Qt6::QWindowsIntegrationPlugin
  RUNTIME_DEPENDENCY_SET norvessa_dlls
  LIBRARY DESTINATION platforms)
install(IMPORTED_RUNTIME_ARTIFACTS
    Qt6::QWindowsVistaStylePlugin
  RUNTIME_DEPENDENCY_SET norvessa_dlls
  LIBRARY DESTINATION styles)
install(IMPORTED_RUNTIME_ARTIFACTS
    Qt6::QICOPlugin
  RUNTIME_DEPENDENCY_SET norvessa_dlls
  LIBRARY DESTINATION imageformats)

# Windows' own DLLs come with every Windows. Wine's copies of them stand in
# for the system folder (NORVESSA_WINE_SYSTEM_DLLS), so that they are found,
# and then left out by where they were found; the API sets are names only.
# QScintilla's DLL, already named in lower case, is found in its own folder.
install(RUNTIME_DEPENDENCY_SET norvessa_dlls
  DESTINATION .
  PRE_EXCLUDE_REGEXES "^api-ms-" "^ext-ms-"
  POST_EXCLUDE_REGEXES "^${NORVESSA_WINE_SYSTEM_DLLS}/"
  DIRECTORIES ${NORVESSA_DLL_LINKS} ${NORVESSA_QSCINTILLA_BIN} ${NORVESSA_WINE_SYSTEM_DLLS})

# QScintilla is under the GPL-3.0, whose text goes wherever its DLL goes.
if(NOT QScintilla_LICENSE)
  message(FATAL_ERROR "No LICENSE beside QScintilla for Windows (${QScintilla_INCLUDE_DIR}/..); "
                      "scripts/cross-qscintilla.sh makes a folder with one")
endif()
install(FILES ${QScintilla_LICENSE} DESTINATION licenses RENAME QScintilla-LICENSE.txt)
# Norvessa's own licence, and Qt's (the LGPL, version 3, which builds on the
# GPL's text beside it).
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION licenses RENAME Norvessa-LICENSE.txt)
install(FILES /usr/share/common-licenses/LGPL-3 DESTINATION licenses RENAME Qt-LICENSE-LGPL-3.txt)

# Makes the folder's own plugins and translations Qt's, wherever it is.
install(FILES windows/qt.conf DESTINATION .)

# Qt's translations are the same files on every platform; the host's serve.
set(NORVESSA_QT_TRANSLATIONS /usr/share/qt6/translations
    CACHE PATH "Folder of Qt's own translations (qtbase_*.qm) shipped with the Windows program")
file(GLOB qtbase_translations ${NORVESSA_QT_TRANSLATIONS}/qtbase_*.qm)
if(NOT qtbase_translations)
  message(FATAL_ERROR "No qtbase_*.qm in ${NORVESSA_QT_TRANSLATIONS} (Debian: qt6-translations-l10n)")
endif()
install(FILES ${qtbase_translations} DESTINATION translations)

# Installing a found DLL through its lower-case link (see WindowsCross.cmake)
# leaves the link beside the DLL; Windows needs no links and reads names
# without case. `cmake --install --strip` and CPack strip only what is built
# here, and the DLLs found above come with their debugging information
# (libstdc++ has 23 MB of it), so they are stripped here as well.
install(CODE "
  set(folder \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
  file(GLOB_RECURSE binaries \"\${folder}/*.dll\" \"\${folder}/*.exe\")
  foreach(binary IN LISTS binaries)
    if(IS_SYMLINK \"\${binary}\")
      file(REMOVE \"\${binary}\")
    elseif(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded \"\${binary}\"
                      COMMAND_ERROR_IS_FATAL ANY)
    endif()
  endforeach()")

# CPack writes the values below as they are, quotes and backslashes of the
# NSIS lines included.
set(CPACK_VERBATIM_VARIABLES ON)
# The installer, Norvessa-1.0.0-win64.exe, and the same folder as a portable
# zip, Norvessa-1.0.0-win64.zip, that runs wherever it is unpacked.
set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PACKAGE_NAME Norvessa)
set(CPACK_PACKAGE_FILE_NAME "Norvessa-${CPACK_PACKAGE_VERSION}-win64")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Norvessa)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Norvessa)
set(CPACK_STRIP_FILES ON)
# The folder as staged, straight into the installation folder.
set(CPACK_PACKAGING_INSTALL_PREFIX "")
# The installer's NSIS template: CMake's own, with the calls of the checks
# that come before anything is changed patched in (windows/
# NSIS.template.patch says why). It is made here from the template of the
# CMake that configures, which is the CMake that packs; CPack finds it on
# the module path.
include(${CMAKE_CURRENT_SOURCE_DIR}/windows/nsis-template.cmake)
norvessa_nsis_template("${NORVESSA_CMAKE_NSIS_TEMPLATE}"
                       "${CMAKE_CURRENT_BINARY_DIR}/nsis/NSIS.template.in" nsis_template_report)
if(nsis_template_report)
  message(WARNING "CMake's NSIS template has moved since windows/NSIS.template.patch was made; "
                  "read the changes against it:\n${nsis_template_report}")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${NORVESSA_CMAKE_NSIS_TEMPLATE} ${CMAKE_CURRENT_SOURCE_DIR}/windows/NSIS.template.patch)
list(PREPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_BINARY_DIR}/nsis)
# A 64-bit installer for a 64-bit program: Program Files, not Program Files
# (x86), and the registry's own view, not the 32-bit one. The checks read
# the program's facts from the build. The wizard's bottom line names the
# program, not the installer's maker; set here, as CPack's
# CPACK_NSIS_BRANDING_TEXT writes BrandingText /TRIMLEFT, which makensis
# refuses off Windows.
set(CPACK_NSIS_DEFINES "Target amd64-unicode
  !addincludedir \"${CMAKE_CURRENT_SOURCE_DIR}/windows\"
  !define NORVESSA_INSTANCE_MUTEX \"${NORVESSA_INSTANCE_NAME}\"
  !define NORVESSA_MIN_WINDOWS_BUILD ${NORVESSA_MIN_WINDOWS_BUILD}
  !define NORVESSA_UNINSTALL_KEY \"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\${CPACK_PACKAGE_INSTALL_REGISTRY_KEY}\"
  BrandingText \"Norvessa ${CPACK_PACKAGE_VERSION}\"")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
# A Start-menu entry "Norvessa" for Norvessa.exe, with the program's icon.
set(CPACK_PACKAGE_EXECUTABLES Norvessa Norvessa)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_DISPLAY_NAME Norvessa)
set(CPACK_NSIS_PACKAGE_NAME Norvessa)
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/app/resources/norvessa.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/app/resources/norvessa.ico)
# Apps & features: the icon, the version (CPACK_PACKAGE_VERSION), the maker
# and its web address.
set(CPACK_NSIS_INSTALLED_ICON_NAME Norvessa.exe)
set(CPACK_NSIS_URL_INFO_ABOUT "${CPACK_PACKAGE_HOMEPAGE_URL}")
set(CPACK_NSIS_HELP_LINK "${CPACK_PACKAGE_HOMEPAGE_URL}")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# The finish page offers to start the program.
set(CPACK_NSIS_MUI_FINISHPAGE_RUN Norvessa.exe)
set(CPACK_NSIS_MODIFY_PATH OFF)
# Parents of a custom installation folder that the install made go with it,
# and the Apps & features entry gets the folder's size and place
# (norvessa.nsh).
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS "Call RecordFoldersMade
  Call CompleteAppsEntry")
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "Call un.ReadFoldersMade")
# The uninstaller checks every file it deletes before deleting any; the
# list is the packed folder's, read once CPack has installed it.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/windows/nsis-files.cmake)
