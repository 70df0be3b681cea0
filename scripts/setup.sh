#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Norvessa developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs, with apt-get, whatever the build and the tests need that this
# Debian 12 machine does not have yet; does nothing when all is there.
# Packages named as arguments are wanted on top of the usual ones.
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev zlib1g-dev libbenchmark-dev libqscintilla2-qt6-dev
  # run on X11, with the fonts for the Chinese captions
  qt6-qpa-plugins libxkbcommon-x11-0 fonts-noto-cjk
  # Qt's own texts (file dialog, context menus) in the user's language
  qt6-translations-l10n
  # tests: a real X server driven from outside, screenshots, validators, packaging
  xvfb xauth xdotool xclip x11-utils imagemagick desktop-file-utils appstream dpkg-dev file
  # tests: the text boxes read through AT-SPI, as screen readers read them
  dbus at-spi2-core python3-pyatspi gir1.2-atspi-2.0
  # the accessibility benchmark: a real screen reader running beside the window
  orca
  # the start-up benchmark: seeing a window first drawn into
  libxcb-damage0-dev
  # the sources' layout, checked by the test suite
  clang-format
  # the Windows installer's NSIS template: CMake's, with Norvessa's changes patched in
  patch
  # a real window manager, for the frame and the work area
  openbox
  # fuzzing the style reader: clang and its libFuzzer
  clang libclang-rt-14-dev
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null | grep -qx installed; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  "${as_root[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
