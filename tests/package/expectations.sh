# SPDX-FileCopyrightText: 2026 Norvessa developers
# SPDX-License-Identifier: MIT

# shellcheck shell=bash disable=SC2034  # the tests that source this use it all
# Where an installation of Norvessa puts its files, relative to the prefix.
# Sourced by the package tests.
app_id=org.example.Norvessa
window_title=Norvessa1.0
installed_files=(
  bin/Norvessa
  "share/applications/$app_id.desktop"
  "share/icons/hicolor/128x128/apps/$app_id.png"
  "share/metainfo/$app_id.metainfo.xml"
)

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# check_installation PREFIX: every file in its place, each one well formed
# and pointing at the others.
check_installation() {
  local prefix=$1 f
  for f in "${installed_files[@]}"; do
    [ -f "$prefix/$f" ] || fail "$prefix/$f is not installed"
  done
  [ -x "$prefix/bin/Norvessa" ] || fail "$prefix/bin/Norvessa is not executable"

  local icon=$prefix/share/icons/hicolor/128x128/apps/$app_id.png
  local size
  size=$(identify -format '%m %wx%h %[channels]' "$icon") || fail "identify cannot read $icon"
  [ "$size" = "PNG 128x128 srgba" ] || fail "the icon is '$size', not a 128x128 RGBA PNG"

  local desktop=$prefix/share/applications/$app_id.desktop
  desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $desktop"
  grep -qx "Icon=$app_id" "$desktop" || fail "$desktop does not name the icon $app_id"
  grep -qx "Exec=Norvessa" "$desktop" || fail "$desktop does not start bin/Norvessa"

  local metainfo=$prefix/share/metainfo/$app_id.metainfo.xml
  appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects $metainfo"
  grep -q "<id>$app_id</id>" "$metainfo" || fail "$metainfo has another component id"
  grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" \
    || fail "$metainfo does not launch $app_id.desktop"
}
