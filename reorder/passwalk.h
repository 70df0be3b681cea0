// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "lineequality.h"
#include "reorderpass.h"

namespace reorder {

// The walk of a pass over `count` lines, each read through `lineAt`, which
// gives a QString or a view of UTF-16 or UTF-8: a line list and lines kept
// in one text are walked alike.
template<typename LineAt>
PassPlan planWalk(qsizetype count, LineAt lineAt, const CaseFold &fold)
{
    PassPlan plan;
    plan.sourceCount = count;
    plan.takenAt.reserve(count / 2 + 1);
    LineSet inPass(fold, (count + 1) / 2);
    // Taking the line at position i moves the next one up to i, where the
    // next step passes over it: so after a take the walk skips one line.
    for (qsizetype p = 0; p < count;) {
        const auto &line = lineAt(p);
        if (!line.isEmpty() && inPass.insert(line)) {
            plan.takenAt.append(p);
            p += 2;
        } else {
            ++p;
        }
    }
    return plan;
}

} // namespace reorder
