#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Norvessa developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the click points and text areas of the end-to-end tests (see
# ../e2e/controlpoints.cpp) as the Windows program lays out its window under
# Wine: the cross-built reader runs on the Windows platform of Qt, in an X
# server and Wine prefix of its own.
#
#   controlpoints.sh NORVESSA_UNDER_WINE READER_EXE OUTPUT
set -euo pipefail
wine_norvessa=$1 reader=$2 output=$3

rm -f "$output"
bash "$(dirname "$0")/in-x-server.sh" "$wine_norvessa" "$reader" "$output"
[ -s "$output" ] || { echo "FAIL: no control points written" >&2; exit 1; }
cat "$output"
