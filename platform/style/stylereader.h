// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Style files
// ===========
// A style file is the 13 bytes "VCL_STYLE 2.0" followed directly by one zlib
// stream (RFC 1950, as compress2 writes it) that ends exactly at the end of
// the file. Inflated, it holds at most kMaxStyleDataBytes of UTF-8 text:
//
//   # Blank lines and lines starting with '#' or ';' are skipped.
//   [Style]
//   Name = Luna                 required; styles are known by this name
//   [Palette]
//   Window = #d6dbe3            a colour role in all three colour groups
//   Disabled.Text = #8a94a1     one group: Active, Inactive or Disabled
//   [StyleSheet]
//   QPushButton { ... }         everything after this line, verbatim
//
// Each section appears at most once and [StyleSheet] comes last, since it
// takes the rest of the text. Roles are QPalette::ColorRole names, colours
// anything QColor reads; later lines win, so a group line can refine a
// line for all groups. Roles the palette leaves out come from Fusion.
//
// Anything else (another header, a broken or truncated stream, bytes after
// its end, more text than the cap, an unknown section, role or key, a bad
// colour, text that is not UTF-8, no name) makes the whole file unreadable.

#include "style/styleformat.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QPalette>
#include <QString>

#include <optional>

namespace platform {

struct Style
{
    QString name;
    QPalette palette; // resolveMask() tells the roles the style gives
    QString styleSheet;
};

// Each function gives nothing for a file or data it refuses and then, when
// `whyNot` is given, says there what was wrong, for the diagnostics.

// The inflated style data of a whole style file.
std::optional<QByteArray> unpackStyleFile(QByteArrayView file, QString *whyNot = nullptr);

std::optional<Style> parseStyleData(QByteArrayView data, QString *whyNot = nullptr);

// unpackStyleFile, then parseStyleData.
std::optional<Style> readStyleFile(QByteArrayView file, QString *whyNot = nullptr);

} // namespace platform
