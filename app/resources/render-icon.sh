#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Norvessa developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders norvessa.svg into the files the build uses: norvessa.png (128 x 128
# RGBA, window icon and Linux desktop icon) and norvessa.ico (the same image,
# 32-bit, for the Windows executable). Both are committed, so the build itself
# needs neither tool; run this only after changing the SVG.
# Needs rsvg-convert (Debian: librsvg2-bin) and ImageMagick's convert.
set -euo pipefail
cd "$(dirname "$0")"
rsvg-convert --width 128 --height 128 norvessa.svg --output norvessa.png
# PNG32 keeps the alpha channel even where ImageMagick could drop it; the
# .ico holds the one 128 x 128 image with 32-bit colour.
convert norvessa.png -strip PNG32:norvessa.png
convert norvessa.png -define icon:auto-resize=128 -depth 8 norvessa.ico
