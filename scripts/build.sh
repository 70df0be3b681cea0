#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Norvessa developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures and builds one of the project's CMake presets (CMakePresets.json;
# default: dev, into build/), passing any further arguments to CMake's
# configure step.
#
#   scripts/build.sh [PRESET] [extra CMake configure arguments]
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-dev}
shift || true
cmake --preset "$preset" "$@" >/dev/null
cmake --build --preset "$preset"
