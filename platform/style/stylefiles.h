// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace platform {

// A style file as the style manager gets it: where it came from, and its
// bytes, or why there are none.
struct StyleFile
{
    QString origin;
    QByteArray bytes;
    QString unreadable; // empty when the bytes were read
};

// The style files in a folder (a Qt resource folder too), each read whole,
// in file-name order. A file that cannot be read, or that is too big to be a
// style file, comes with the reason.
std::vector<StyleFile> styleFilesInFolder(const QString &folder);

// Where the program carries its styles, for the diagnostics.
QString programStylesPlace();

// The style files the program carries. On Windows these are the
// executable's own resources of type VCLSTYLE; elsewhere the files of the
// Qt resource folder :/VCLSTYLE. Either way in name order.
std::vector<StyleFile> programStyleFiles();

} // namespace platform
