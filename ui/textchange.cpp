// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "textchange.h"

#include <QStringView>

#include <algorithm>

bool TextChange::absorb(TextChange next)
{
    // Places in the text between the two changes: this change's inserted
    // text lies at [position, end), `next` replaces [next.position, nextEnd).
    const qsizetype end = position + inserted.size();
    const qsizetype nextEnd = next.position + next.removed.size();
    if (next.position > end || nextEnd < position)
        return false;
    // Where both changes cover the text, they agree on what it holds.
    Q_ASSERT(QStringView(inserted).mid(std::max(next.position - position, qsizetype(0)),
                                       std::min(end, nextEnd) - std::max(position, next.position))
             == QStringView(next.removed)
                    .mid(std::max(position - next.position, qsizetype(0)),
                         std::min(end, nextEnd) - std::max(position, next.position)));
    // Text that `next` takes beyond this change's ends was there before
    // this change too, untouched by it.
    const qsizetype takenBefore = std::max(position - next.position, qsizetype(0));
    const qsizetype takenAfter = std::max(nextEnd - end, qsizetype(0));
    // Text this change put in beyond the ends of `next` stays.
    const qsizetype keptBefore = std::max(next.position - position, qsizetype(0));
    const qsizetype keptAfter = std::max(end - nextEnd, qsizetype(0));

    if (takenBefore == 0 && takenAfter == 0 && keptBefore == 0 && keptAfter == 0) {
        // `next` replaces all this change put in, as rewrites of a whole
        // text do: no text to put together.
        inserted = std::move(next.inserted);
        return true;
    }
    removed = next.removed.first(takenBefore) + removed + next.removed.last(takenAfter);
    inserted = inserted.first(keptBefore) + next.inserted + inserted.last(keptAfter);
    position = std::min(position, next.position);
    return true;
}
