#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Norvessa developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what building Norvessa for Windows and testing it under Wine needs
# on top of the usual packages: the MinGW-w64 cross compilers (posix thread
# model) with zlib, Wine, NSIS for the installer, tools that read Windows
# resources, Qt's translations that ship with the program, and the C
# library's locale sources (the installer test makes a Chinese locale for
# Wine from them). Building the
# cross Qt and QScintilla from Debian's source needs nothing beyond these
# and the host Qt. Packages named as arguments are wanted on top.
set -euo pipefail
cd "$(dirname "$0")/.."
exec scripts/setup.sh \
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-tools libz-mingw-w64-dev \
  wine64 nsis icoutils python3-pefile xz-utils perl locales "$@"
