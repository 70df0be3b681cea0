#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Norvessa developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Refreshes the README's screenshots (the window and its About page) from the
# end-to-end window test, which photographs the real program in a real X
# server. With --windows, refreshes the Windows program's screenshot instead,
# taken under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = --windows ]; then
  scripts/build-windows.sh
  (cd build-windows && ctest -R '^wine_e2e_window$' --output-on-failure)
  cp build-windows/test-artefacts/norvessa-windows-window.png docs/screenshot-windows.png
  echo "docs/screenshot-windows.png updated"
  exit 0
fi
scripts/setup.sh
scripts/build.sh dev
(cd build && ctest -R '^e2e_window$' --output-on-failure)
cp build/test-artefacts/norvessa-window.png docs/screenshot.png
cp build/test-artefacts/norvessa-about.png docs/screenshot-about.png
echo "docs/screenshot.png and docs/screenshot-about.png updated"
