# SPDX-FileCopyrightText: 2026 Norvessa developers
# SPDX-License-Identifier: GPL-3.0-or-later

# shellcheck shell=bash disable=SC2154  # the sourcing script sets from_source
# What scripts/cross-qt.sh and scripts/cross-qscintilla.sh share: a library
# for Windows kept in the cache, taken from a prepared copy or built from
# Debian's own source. The script that sources this calls cross_library,
# sets from_source (yes or no) and defines usable() (the library's folder
# holds what the build needs) and build_from_source().

# The checkout.
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
say() { echo "$(basename "$0" .sh): $*" >&2; }

# cross_library FOLDER TARBALL SHA256: the library is kept in the cache,
# $NORVESSA_CACHE/FOLDER (default ~/.cache/norvessa); the prepared copy is
# ../shared/toolchains/TARBALL beside the checkout, with that SHA-256. Sets
# cache, prefix (the library's folder), stamp, tarball and tarball_sha256.
cross_library() {
  cache=${NORVESSA_CACHE:-$HOME/.cache/norvessa}
  prefix=$cache/$1
  tarball=$repo/../shared/toolchains/$2
  tarball_sha256=$3
  # Written last, so a half-unpacked or half-built copy is never taken for
  # a finished one.
  stamp=$prefix/.norvessa-made-by
}

# provide_library NAME: prints the library's folder, made first when
# needed: taken from the cache once this script has made it there, else
# unpacked from the prepared copy, else built from source (at once with
# from_source=yes). One script at a time, under a lock in the cache.
provide_library() {
  local name=$1
  mkdir -p "$cache"
  exec 9>"$cache/.$(basename "$prefix").lock"
  flock 9
  if [ "$from_source" = yes ]; then
    build_from_source
  elif usable; then
    say "using $prefix ($(cat "$stamp"))"
  elif [ -f "$tarball" ] && unpack_prepared_copy; then
    :
  else
    say "no prepared copy; building $name from source"
    build_from_source
  fi
  usable || { say "$prefix is not a usable $name for Windows"; exit 1; }
  echo "$prefix"
}

# unpack_prepared_copy: the prepared copy, checked against its SHA-256 and
# unpacked into $prefix; its one top folder has the name of $prefix.
unpack_prepared_copy() {
  local top tmp
  top=$(basename "$prefix")
  say "checking $tarball"
  echo "$tarball_sha256  $tarball" | sha256sum --check --status ||
    { say "SHA-256 of $tarball does not match; not using it"; return 1; }
  tmp=$(mktemp -d "$cache/unpack.XXXXXX")
  tar -xJf "$tarball" -C "$tmp"
  [ -d "$tmp/$top" ] || { rm -rf "$tmp"; say "no $top/ in $tarball"; return 1; }
  rm -rf "$prefix"
  mv "$tmp/$top" "$prefix"
  rmdir "$tmp"
  echo "prepared copy $(basename "$tarball") sha256 $tarball_sha256" >"$stamp"
  say "unpacked into $prefix"
}

source_known() { apt-get source --print-uris -qq "$1=$2" >/dev/null 2>&1; }

# add_source_entry PACKAGE SOURCE VERSION: lets `apt-get source
# SOURCE=VERSION` work. When apt does not know that source yet, adds a
# deb-src entry for the mirror and suite the installed PACKAGE comes from,
# so the source is exactly the version of what the host has installed.
add_source_entry() {
  local package=$1 source=$2 version=$3 as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  # A deb-src entry of the system's own, or one added before, serves.
  source_known "$source" "$version" && return 0
  local origin uri suite
  origin=$(apt-cache policy "$package" |
    awk '/^ +\*\*\* /{ getline; print $2, $3; exit }')
  uri=${origin%% *}
  suite=${origin#* }
  suite=${suite%%/*}
  [[ $uri == http* ]] && [ -n "$suite" ] ||
    { say "cannot tell where $package comes from ($origin)"; return 1; }
  local list=/etc/apt/sources.list.d/norvessa-$suite-src.sources
  local entry="Types: deb-src
URIs: $uri
Suites: $suite
Components: main"
  [ -f /usr/share/keyrings/debian-archive-keyring.gpg ] &&
    entry+=$'\n'"Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg"
  if [ "$(cat "$list" 2>/dev/null)" != "$entry" ]; then
    say "adding deb-src $uri $suite to $list"
    echo "$entry" | "${as_root[@]}" tee "$list" >/dev/null
  fi
  "${as_root[@]}" apt-get update -qq
  source_known "$source" "$version" || { say "apt-get knows no source $source $version"; return 1; }
}

unpacked_source() { find "$1" -mindepth 1 -maxdepth 1 -type d -name "$2-*" 2>/dev/null | head -n1; }

# fetch_source PACKAGE SOURCE VERSION WORK PATCH: prints the folder of
# Debian's SOURCE at VERSION (see add_source_entry), unpacked into WORK with
# PATCH applied (-p1). A folder fetched and patched before is used again.
# Called as $(fetch_source ...), where set -e does not reach: each step
# that can fail says so itself.
fetch_source() {
  local package=$1 source=$2 version=$3 work=$4 patch=$5 src
  src=$(unpacked_source "$work" "$source")
  if [ -z "$src" ] || [ ! -f "$src/.norvessa-patched" ]; then
    add_source_entry "$package" "$source" "$version" || return 1
    rm -rf "$work"
    mkdir -p "$work"
    say "fetching the source of $source $version"
    (cd "$work" && apt-get source -qq "$source=$version" >/dev/null) ||
      { say "apt-get source $source=$version failed"; return 1; }
    src=$(unpacked_source "$work" "$source")
    [ -n "$src" ] || { say "apt-get source gave no $source folder"; return 1; }
    patch -d "$src" -p1 --forward --batch <"$patch" >&2 ||
      { say "$(basename "$patch") does not apply to $src"; return 1; }
    touch "$src/.norvessa-patched"
  fi
  echo "$src"
}
