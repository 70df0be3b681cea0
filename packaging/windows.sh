# SPDX-FileCopyrightText: 2026 Norvessa developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# The Windows folder that ships, and its packages, made from a cross build
# (what goes in them: windows.cmake). The one place scripts/build-windows.sh
# and the Windows tests stage and pack it. Sourced. CMAKE and CPACK name
# the tools when they are not the ones on the PATH.

# windows_stage BUILD STAGE: installs the build, stripped, into STAGE, a
# folder of its own that runs on a clean Windows.
windows_stage() {
  local build=$1 stage=$2
  rm -rf "$stage"
  "${CMAKE:-cmake}" --install "$build" --prefix "$stage" --strip >/dev/null
  [ -x "$stage/Norvessa.exe" ] || { echo "nothing staged in $stage" >&2; return 1; }
  echo "Staged: $stage ($(du -sh "$stage" | cut -f1))"
}

# windows_pack BUILD GENERATOR: packs the build with CPack's GENERATOR (NSIS,
# the installer; ZIP, the portable zip) and prints the package it made.
# Fails, with CPack's output on stderr, unless CPack made it anew.
windows_pack() {
  local build=$1 generator=$2 log package=
  log=$build/cpack-$generator.log
  # Written before CPack starts: the package must be newer.
  : >"$log"
  if (cd "$build" && "${CPACK:-cpack}" -G "$generator") >"$log.new" 2>&1; then
    package=$(sed -n 's/^CPack: - package: \(.*\) generated\.$/\1/p' "$log.new")
    [ -f "$package" ] && [ "$package" -nt "$log" ] || package=
  fi
  mv "$log.new" "$log"
  if [ -z "$package" ]; then
    cat "$log" >&2
    echo "cpack -G $generator made no package" >&2
    return 1
  fi
  echo "$package"
}
