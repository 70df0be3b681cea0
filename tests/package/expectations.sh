# SPDX-FileCopyrightText: 2026 Norvessa developers
# SPDX-License-Identifier: GPL-3.0-or-later

# shellcheck shell=bash disable=SC2034  # the tests that source this use it all
# Where an installation of Norvessa puts its files, relative to the prefix.
# Sourced by the package tests.
app_id=org.example.Norvessa
# shellcheck source=/dev/null
source "${NORVESSA_FACTS:?run through CTest, which sets NORVESSA_FACTS}"
window_title=$NORVESSA_WINDOW_TITLE
installed_files=(
  bin/Norvessa
  "share/applications/$app_id.desktop"
  "share/icons/hicolor/128x128/apps/$app_id.png"
  "share/metainfo/$app_id.metainfo.xml"
  share/doc/norvessa/copyright
)

# What the .deb depends on: named by the build (packaging/CMakeLists.txt),
# and found by dpkg-shlibdeps in what the program links.
deb_named_depends=(fonts-noto-cjk libqscintilla2-qt6-15)
deb_found_depends=(libqt6widgets6 libc6)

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

  # One licence everywhere: the GPL, version 3 or later.
  grep -q "<project_license>GPL-3.0-or-later</project_license>" "$metainfo" \
    || fail "$metainfo names another licence"
  local copyright=$prefix/share/doc/norvessa/copyright
  grep -qx "License: GPL-3+" "$copyright" || fail "$copyright names another licence"
  grep -q "/usr/share/common-licenses/GPL-3" "$copyright" || fail "$copyright does not point at the GPL's text"
}
