# SPDX-FileCopyrightText: 2026 Norvessa developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Norvessa for Windows: one folder that runs on a clean Windows, and an NSIS
# installer of it (cpack in the build folder). The folder holds the program,
# the DLLs it loads (found by CMake from the program's and the plugins'
# imports, so no list of DLLs is kept by hand), the Qt plugins Qt loads at
# run time, Qt's own translations, and in licenses/ the notices of every
# component inside it, with where their sources come from.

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

# The notices of what others wrote, as windows/third-party.tsv lists it, go
# wherever the program goes: taken from where this machine has them, so
# that they are the texts of the very versions that ship. QScintilla and Qt
# are under the GPL-3.0 and the LGPL-3.0, whose texts go with their DLLs.
if(NOT QScintilla_LICENSE)
  message(FATAL_ERROR "No LICENSE beside QScintilla for Windows (${QScintilla_INCLUDE_DIR}/..); "
                      "scripts/cross-qscintilla.sh makes a folder with one")
endif()
# The exact versions, for SOURCES.txt: Qt and QScintilla for Windows are
# built from the Debian source of the host's own Qt tools and QScintilla
# (scripts/cross-qt.sh, scripts/cross-qscintilla.sh); the runtime DLLs are
# those of the installed MinGW-w64 packages.
function(norvessa_debian_package package out)
  execute_process(COMMAND dpkg-query -W "-f=\${source:Package} \${source:Version}\t\${Version}" ${package}
                  OUTPUT_VARIABLE query RESULT_VARIABLE failed)
  if(failed OR NOT query MATCHES "^([^ ]+) ([^\t]+)\t(.+)$")
    message(FATAL_ERROR "dpkg-query knows no ${package}, whose version the Windows program names")
  endif()
  set(${out}_SOURCE "${CMAKE_MATCH_1} ${CMAKE_MATCH_2}" PARENT_SCOPE)
  set(${out}_SOURCE_VERSION "${CMAKE_MATCH_2}" PARENT_SCOPE)
  set(${out}_VERSION "${CMAKE_MATCH_3}" PARENT_SCOPE)
endfunction()
norvessa_debian_package(qt6-base-dev-tools NORVESSA_QT)
norvessa_debian_package(libqscintilla2-qt6-dev NORVESSA_QSCINTILLA)
norvessa_debian_package(qt6-translations-l10n NORVESSA_QT_L10N)
norvessa_debian_package(gcc-mingw-w64-x86-64-posix-runtime NORVESSA_GCC_RUNTIME)
norvessa_debian_package(mingw-w64-x86-64-dev NORVESSA_MINGW_RUNTIME)
norvessa_debian_package(libz-mingw-w64 NORVESSA_ZLIB)
set(NORVESSA_QT_VERSION ${Qt6_VERSION})
string(REGEX REPLACE "\\+dfsg.*" "" NORVESSA_QSCINTILLA_VERSION "${NORVESSA_QSCINTILLA_SOURCE_VERSION}")
set(NORVESSA_VERSION ${CPACK_PACKAGE_VERSION})
set(NORVESSA_HOMEPAGE ${CPACK_PACKAGE_HOMEPAGE_URL})
configure_file(windows/SOURCES.txt.in ${CMAKE_CURRENT_BINARY_DIR}/SOURCES.txt @ONLY)

# The licence files of Qt's source, kept by scripts/cross-qt.sh; found anew
# at each configure, so that a newer Qt never ships an older one's notices.
set(NORVESSA_QT_NOTICES ${NORVESSA_CROSS_CACHE}/qt6-base-${NORVESSA_QT_SOURCE_VERSION}-notices)
if(NOT EXISTS ${NORVESSA_QT_NOTICES}/.norvessa-made-by)
  message(FATAL_ERROR "No licence files of qt6-base ${NORVESSA_QT_SOURCE_VERSION} in ${NORVESSA_QT_NOTICES}: "
                      "scripts/cross-qt.sh takes them from the source")
endif()
set(qt_3rdparty ${NORVESSA_QT_NOTICES}/src/3rdparty)
# The patch the DLL was built with is kept beside it.
get_filename_component(qscintilla_folder ${QScintilla_LICENSE} DIRECTORY)
set(notices
  # notice in licenses/             its text
  Norvessa-LICENSE.txt              ${PROJECT_SOURCE_DIR}/LICENSE
  QScintilla-LICENSE.txt            ${QScintilla_LICENSE}
  QScintilla-copyright.txt          /usr/share/doc/libqscintilla2-qt6-15/copyright
  QScintilla-no-printsupport.patch  ${qscintilla_folder}/no-printsupport.patch
  # The LGPL-3.0 builds on the GPL-3.0's text, Norvessa's licence.
  Qt-LICENSE-LGPL-3.txt             /usr/share/common-licenses/LGPL-3
  Qt-copyright.txt                  /usr/share/doc/libqt6core6/copyright
  Qt-opengl-off.patch               ${PROJECT_SOURCE_DIR}/scripts/cross-qt/opengl-off.patch
  Qt-translations-copyright.txt     /usr/share/doc/qt6-translations-l10n/copyright
  SOURCES.txt                       ${CMAKE_CURRENT_BINARY_DIR}/SOURCES.txt
  third-party.tsv                   ${CMAKE_CURRENT_SOURCE_DIR}/windows/third-party.tsv
  # What Qt took from others, as its qt_attribution.json files name it,
  # where the features of our Qt build it in.
  PCRE2-LICENCE.txt                 ${qt_3rdparty}/pcre2/LICENCE
  PCRE2-LICENCE-SLJIT.txt           ${qt_3rdparty}/pcre2/LICENCE-SLJIT
  zlib-Qt-LICENSE.txt               ${qt_3rdparty}/zlib/LICENSE
  double-conversion-LICENSE.txt     ${qt_3rdparty}/double-conversion/LICENSE
  BLAKE2-COPYING.txt                ${qt_3rdparty}/blake2/COPYING
  TinyCBOR-LICENSE.txt              ${qt_3rdparty}/tinycbor/LICENSE
  Easing-LICENSE.txt                ${qt_3rdparty}/easing/LICENSE
  RFC6234-LICENSE.txt               ${qt_3rdparty}/rfc6234/LICENSE
  SHA3-BRG_ENDIAN_LICENSE.txt       ${qt_3rdparty}/sha3/BRG_ENDIAN_LICENSE
  SHA3-Keccak-CC0_LICENSE.txt       ${qt_3rdparty}/sha3/CC0_LICENSE
  SipHash-LICENSE.txt               ${NORVESSA_QT_NOTICES}/src/corelib/tools/LICENSE.siphash
  Unicode-LICENSE.txt               ${NORVESSA_QT_NOTICES}/src/corelib/text/UNICODE_LICENSE.txt
  HarfBuzz-COPYING.txt              ${qt_3rdparty}/harfbuzz-ng/COPYING
  libpng-LICENSE.txt                ${qt_3rdparty}/libpng/LICENSE
  MD4C-LICENSE.txt                  ${qt_3rdparty}/md4c/LICENSE.md
  FreeType-LICENSE.txt              ${qt_3rdparty}/freetype/LICENSE.txt
  FreeType-FTL.txt                  ${qt_3rdparty}/freetype/docs/FTL.TXT
  Smooth-Scaling-LICENSE.txt        ${NORVESSA_QT_NOTICES}/src/gui/painting/QIMAGETRANSFORM_LICENSE.txt
  X-Server-helper-LICENSE.txt       ${NORVESSA_QT_NOTICES}/src/gui/painting/XCONSORTIUM_LICENSE.txt
  AGLFN-LICENSE.txt                 ${NORVESSA_QT_NOTICES}/src/gui/text/AGLFN_LICENSE.txt
  sRGB-ICC-LICENSE.txt              ${qt_3rdparty}/icc/LICENSE.txt
  WebGradients-LICENSE.txt          ${NORVESSA_QT_NOTICES}/util/gradientgen/WEBGRADIENTS_LICENSE.txt
  # Qt's MIME database (feature mimetype_database) is shared-mime-info's,
  # under the GPL-2.0-or-later; Qt 6.4 has no attribution file for it.
  shared-mime-info-LICENSE-GPL-2.txt /usr/share/common-licenses/GPL-2
  # The MinGW-w64 runtime, as Debian's packages of it give their notices.
  GCC-runtime-copyright.txt         /usr/share/doc/gcc-mingw-w64-x86-64-posix-runtime/copyright
  MinGW-w64-copyright.txt           /usr/share/doc/mingw-w64-x86-64-dev/copyright
  zlib1-copyright.txt               /usr/share/doc/libz-mingw-w64/copyright)
while(notices)
  list(POP_FRONT notices name text)
  if(NOT EXISTS "${text}")
    message(FATAL_ERROR "The text of licenses/${name} is missing: ${text}")
  endif()
  install(FILES ${text} DESTINATION licenses RENAME ${name})
endwhile()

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
