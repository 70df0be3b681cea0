# SPDX-FileCopyrightText: 2026 Norvessa developers
# SPDX-License-Identifier: GPL-3.0-or-later

# QScintilla for Qt 6, which ships no CMake package of its own: Debian's
# libqscintilla2-qt6-dev on Linux, a cross-built copy on Windows (found
# through QScintilla_ROOT or the prefix path). Defines QScintilla::QScintilla.

find_path(QScintilla_INCLUDE_DIR Qsci/qsciscintilla.h
  PATH_SUFFIXES qt6 include include/qt6)
find_library(QScintilla_LIBRARY NAMES qscintilla2_qt6)

set(_qsci_required QScintilla_LIBRARY QScintilla_INCLUDE_DIR)
if(WIN32)
  # The import library sits in lib/, the DLL that ships in bin/, and beside
  # them the licence that ships with it.
  get_filename_component(_qsci_prefix "${QScintilla_INCLUDE_DIR}" DIRECTORY)
  find_file(QScintilla_DLL qscintilla2_qt6.dll HINTS "${_qsci_prefix}/bin" NO_DEFAULT_PATH)
  find_file(QScintilla_LICENSE LICENSE HINTS "${_qsci_prefix}" NO_DEFAULT_PATH)
  list(APPEND _qsci_required QScintilla_DLL)
  mark_as_advanced(QScintilla_DLL QScintilla_LICENSE)
endif()

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(QScintilla REQUIRED_VARS ${_qsci_required})

if(QScintilla_FOUND AND NOT TARGET QScintilla::QScintilla)
  add_library(QScintilla::QScintilla UNKNOWN IMPORTED)
  set_target_properties(QScintilla::QScintilla PROPERTIES
    IMPORTED_LOCATION "${QScintilla_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${QScintilla_INCLUDE_DIR}"
    INTERFACE_LINK_LIBRARIES Qt6::Widgets)
  if(WIN32)
    # The headers declare the classes imported from the DLL only when told so.
    set_property(TARGET QScintilla::QScintilla APPEND PROPERTY
      INTERFACE_COMPILE_DEFINITIONS QSCINTILLA_DLL)
  endif()
endif()
mark_as_advanced(QScintilla_INCLUDE_DIR QScintilla_LIBRARY)
