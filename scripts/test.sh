#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Norvessa developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds, and runs the whole test suite through
# CTest: once in a normal build, once under AddressSanitizer and
# UndefinedBehaviorSanitizer; then fuzzes the style reader for a minute;
# then builds the Windows program with MinGW-w64 and runs its suite under
# Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

unset QT_QPA_PLATFORMTHEME
runtime=$(mktemp -d)
chmod 700 "$runtime"
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR=$runtime

scripts/build.sh build -DNORVESSA_BENCH=ON
(cd build && ctest --output-on-failure --timeout 600)

echo "== The same suite under AddressSanitizer and UndefinedBehaviorSanitizer =="
scripts/build.sh build-sanitize -DNORVESSA_SANITIZE=ON -DNORVESSA_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The package tests install the build into the system; a sanitized build is not what users install.
(cd build-sanitize && ctest --output-on-failure --timeout 900 -LE package)

echo "== The style reader under libFuzzer for a minute (a clang build of its own) =="
scripts/build.sh build-fuzz -DNORVESSA_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++
(cd build-fuzz && ctest --output-on-failure --timeout 300)
grep -E '^(#[0-9]+[[:space:]]+DONE|stat::number_of_executed_units|stat::average_exec_per_sec)' \
  build-fuzz/Testing/Temporary/LastTest.log || true

echo "== Windows: cross-built with MinGW-w64, tested under Wine =="
unset ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS
scripts/build-windows.sh
(cd build-windows && ctest --output-on-failure --timeout 600)
