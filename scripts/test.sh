#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Norvessa developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, then builds and tests each stage through its CMake
# preset (CMakePresets.json):
#   dev            the program and the whole suite, the benchmarks' smoke runs included
#   sanitize       the same suite under AddressSanitizer and UndefinedBehaviorSanitizer
#   fuzz           the style reader under libFuzzer for a minute (a clang build)
#   release-bench  the benchmarks' smoke runs in the release build their figures come from
#   windows        the program cross-built with MinGW-w64, its suite under Wine
#
#   scripts/test.sh [STAGE...]    every stage unless some are named ("linux" is dev)
set -euo pipefail
cd "$(dirname "$0")/.."

all=(dev sanitize fuzz release-bench windows)
stages=()
for stage in "${@:-${all[@]}}"; do
  [ "$stage" != linux ] || stage=dev
  [[ " ${all[*]} " == *" $stage "* ]] || { echo "unknown stage: $stage (stages: ${all[*]})" >&2; exit 2; }
  stages+=("$stage")
done

scripts/setup.sh
if [ "$(id -u)" = 0 ] && [[ " ${stages[*]} " == *" dev "* ]]; then
  echo "Note: run as root, the package tests install the norvessa .deb into this system and remove it again."
fi

unset QT_QPA_PLATFORMTHEME
runtime=$(mktemp -d)
chmod 700 "$runtime"
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR=$runtime

for stage in "${stages[@]}"; do
  echo "== $stage =="
  case $stage in
    windows)
      scripts/build-windows.sh
      ctest --preset windows
      ;;
    *) cmake --workflow --preset "$stage" ;;
  esac
  if [ "$stage" = fuzz ]; then
    grep -E '^(#[0-9]+[[:space:]]+DONE|stat::number_of_executed_units|stat::average_exec_per_sec)' \
      build-fuzz/Testing/Temporary/LastTest.log || true
  fi
done
