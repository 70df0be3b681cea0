// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "linelist.h"

namespace reorder {

void LineList::removeLines(const QList<qsizetype> &positions)
{
    if (positions.isEmpty())
        return;
    const QStringList all = lines();
    QStringList kept;
    kept.reserve(all.size() - positions.size());
    auto next = positions.cbegin();
    for (qsizetype i = 0; i < all.size(); ++i) {
        if (next != positions.cend() && *next == i)
            ++next;
        else
            kept.append(all.at(i));
    }
    replaceLines(kept);
}

} // namespace reorder
