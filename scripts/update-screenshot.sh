#!/usr/bin/env bash
# Refreshes the README's screenshot from the end-to-end window test, which
# photographs the real program in a real X server.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh build
(cd build && ctest -R '^e2e_window$' --output-on-failure)
cp build/test-artefacts/norvessa-window.png docs/screenshot.png
echo "docs/screenshot.png updated"
