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
    const qsizetype shared = std::max(position, next.position);
    const qsizetype sharedLength = std::min(end, nextEnd) - shared;
    Q_ASSERT(QStringView(inserted).mid(shared - position, sharedLength)
             == QStringView(next.removed).mid(shared - next.position, sharedLength));
    // Text that `next` takes beyond this change's ends was there before
    // this change too, untouched by it; text this change put in beyond the
    // ends of `next` stays. A chain's rewrites of a whole text have neither,
    // and put no text together.
    const qsizetype takenBefore = std::max(position - next.position, qsizetype(0));
    const qsizetype takenAfter = std::max(nextEnd - end, qsizetype(0));
    const qsizetype keptBefore = std::max(next.position - position, qsizetype(0));
    const qsizetype keptAfter = std::max(end - nextEnd, qsizetype(0));
    if (takenBefore > 0 || takenAfter > 0)
        removed = next.removed.first(takenBefore) + removed + next.removed.last(takenAfter);
    if (keptBefore > 0 || keptAfter > 0)
        inserted = inserted.first(keptBefore) + next.inserted + inserted.last(keptAfter);
    else
        inserted = std::move(next.inserted);
    position = std::min(position, next.position);
    return true;
}
