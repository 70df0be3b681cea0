#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Norvessa developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into an empty prefix with `cmake --install` and checks
# that the program, its desktop entry, icon and AppStream metainfo land in
# their standard places and pass the validators.
# Usage: install_test.sh CMAKE BUILD_DIR
set -euo pipefail
cmake=$1
build=$2
# shellcheck source=tests/package/expectations.sh
source "$(dirname "$0")/expectations.sh"

prefix=$(mktemp -d)
log=$(mktemp)
trap 'rm -rf "$prefix" "$log"' EXIT

"$cmake" --install "$build" --prefix "$prefix" >"$log" 2>&1 \
  || { cat "$log"; fail "cmake --install failed"; }

check_installation "$prefix"

# Anything more (a static library, a test program) would end up in the .deb.
extra=$(find "$prefix" -type f -printf '%P\n' | sort \
          | grep -vxF -f <(printf '%s\n' "${installed_files[@]}") || true)
[ -z "$extra" ] || fail "the installation holds files nobody asked for:
$extra"

# A program's run path as the loader reads it, empty without one.
run_path() { readelf -d "$1" | sed -n 's/.*R\(UN\)\{0,1\}PATH.*\[\(.*\)\]$/\2/p'; }

# The installed program must not look for libraries in the build folder.
[[ "$(run_path "$prefix/bin/Norvessa")" != *"$build"* ]] ||
  fail "bin/Norvessa keeps a run path into $build"
# Nor, installed or as built, in whatever folder it is started from: the
# loader reads an empty or relative run-path entry from there.
for program in "$prefix/bin/Norvessa" "$build/app/Norvessa"; do
  path=$(run_path "$program")
  [ -n "$path" ] || continue
  IFS=: read -ra entries <<<"$path:"
  for entry in "${entries[@]}"; do
    [[ "$entry" == /* || "$entry" == '$ORIGIN'* ]] ||
      fail "$program looks for libraries in the folder it is started from (run path \"$path\")"
  done
done

echo "PASS: cmake --install puts Norvessa's files in place"
