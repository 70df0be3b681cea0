// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "passwrites.h"

namespace reorder {

bool rewritesWhole(qsizetype taken, qsizetype lineCount)
{
    // Exactly one in twenty still counts as few: 5 of 100 gives 100 > 100, false, while 6 of 100
    // gives true.
    return taken * 20 > lineCount;
}

PassWrites writesOf(const SourceLines &lines, const PassPlan &plan)
{
    Q_ASSERT(plan.sourceCount == lines.count());
    PassWrites writes;
    // Leaving kept unset here tells the caller to delete the lines in place; an empty kept instead
    // means that no line stays.
    if (!rewritesWhole(plan.takenAt.size(), plan.sourceCount)) {
        writes.taken = lines.bytesAt(plan.takenAt);
        return writes;
    }
    SourceLines::Split split = lines.split(plan.takenAt);
    writes.taken = std::move(split.taken);
    writes.kept = std::move(split.kept);
    return writes;
}

QByteArray textWithout(const SourceLines &lines, const QList<qsizetype> &positions)
{
    return lines.split(positions).kept;
}

} // namespace reorder
