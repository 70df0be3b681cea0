// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "linelist.h"

namespace reorder {

QStringList linesWithout(const QStringList &lines, const QList<qsizetype> &positions)
{
    QStringList kept;
    kept.reserve(lines.size() - positions.size());
    auto next = positions.cbegin();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (next != positions.cend() && *next == i)
            ++next;
        else
            kept.append(lines.at(i));
    }
    return kept;
}

void LineList::removeLines(const QList<qsizetype> &positions)
{
    if (!positions.isEmpty())
        replaceLines(linesWithout(lines(), positions));
}

} // namespace reorder
