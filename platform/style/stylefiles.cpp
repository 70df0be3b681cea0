// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "style/stylefiles.h"

#include "style/styleformat.h"

#include <QDir>
#include <QFile>

namespace platform {

namespace {

// Enough for any file the reader could accept; a bigger one is not read into
// memory at all.
constexpr qint64 kMaxStyleFileBytes = qint64(kStyleFileHeaderSize + kMaxStyleBodyBytes);

} // namespace

std::vector<StyleFile> styleFilesInFolder(const QString &folder)
{
    std::vector<StyleFile> files;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo &entry : entries) {
        StyleFile &style = files.emplace_back();
        style.origin = entry.filePath();
        QFile file(entry.filePath());
        if (!file.open(QIODevice::ReadOnly)) {
            style.unreadable = QStringLiteral("cannot be read: %1").arg(file.errorString());
            continue;
        }
        style.bytes = file.read(kMaxStyleFileBytes + 1);
        if (style.bytes.size() > kMaxStyleFileBytes) {
            style.bytes.clear();
            style.unreadable = QStringLiteral("is larger than the %1 bytes a style file may have")
                                   .arg(kMaxStyleFileBytes);
        }
    }
    return files;
}

} // namespace platform
