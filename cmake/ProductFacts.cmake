# SPDX-FileCopyrightText: 2026 Norvessa developers
# SPDX-License-Identifier: GPL-3.0-or-later

# What the program, its packages and its tests all say about the product,
# each set here once: the version comes from project(), the rest from below.
# The program reads them from the generated productfacts.h; the shell tests
# from productfacts.sh; the Windows resources, the manifest and the AppStream
# file are made from them.
set(NORVESSA_TITLE "Norvessa")
set(NORVESSA_PRODUCT_CODE "quillatom")
# The version as the window shows it: in its hidden version field and, after
# the title, in its title bar.
set(NORVESSA_VERSION_TEXT "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}")
set(NORVESSA_WINDOW_TITLE "${NORVESSA_TITLE}${NORVESSA_VERSION_TEXT}")
string(REPLACE "." "," NORVESSA_FILE_VERSION_NUMBERS "${PROJECT_VERSION}")
set(NORVESSA_PACKAGE_VERSION
    "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}")
# The window's client area, in pixels at 96 DPI.
set(NORVESSA_WINDOW_WIDTH 506)
set(NORVESSA_WINDOW_HEIGHT 508)
# Names the single-instance mutex and the application object: the program
# asks for it, and the Windows installer looks for it to tell whether
# Norvessa is running.
set(NORVESSA_INSTANCE_NAME "xxxxx")
# The oldest Windows the Windows program runs on: Windows 10 1809, the oldest
# that Qt 6 supports. The installer refuses anything older, and the import
# test holds the staged DLLs to it.
set(NORVESSA_MIN_WINDOWS_BUILD 17763)

# The About page shows the maker's address in a 152 x 16 box with a 16-pixel
# font, on one line: keep it short (tst_mainwindow checks that it is seen whole).
set(MakerWebAddress "norvessa.test" CACHE STRING "The maker's web address shown on the About page")
set(UpdateSiteUrl "http://update.norvessa.example/" CACHE STRING "The software-update page")
set(TextToolsSiteUrl "http://texttools.norvessa.example/" CACHE STRING "The online text-tools page")

set(NORVESSA_FACTS_DIR ${CMAKE_BINARY_DIR}/facts)
configure_file(${CMAKE_CURRENT_LIST_DIR}/facts/productfacts.h.in
               ${NORVESSA_FACTS_DIR}/productfacts.h @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/facts/productfacts.sh.in
               ${NORVESSA_FACTS_DIR}/productfacts.sh @ONLY)
set(NORVESSA_FACTS_SH ${NORVESSA_FACTS_DIR}/productfacts.sh)
add_library(productfacts INTERFACE)
target_include_directories(productfacts INTERFACE ${NORVESSA_FACTS_DIR})
