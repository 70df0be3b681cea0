// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "reorderpass.h"

#include "lineequality.h"

#include <utility>

namespace reorder {

PassPlan planPass(const QStringList &sourceLines, const CaseFold &fold)
{
    const qsizetype n = sourceLines.size();
    PassPlan plan;
    plan.sourceCount = n;
    plan.takenAt.reserve(n / 2 + 1);
    plan.taken.reserve(n / 2 + 1);
    LineSet inPass(fold, (n + 1) / 2);
    // Taking the line at position i moves the next one up to i, where the
    // next step passes over it: so after a take the walk skips one line.
    for (qsizetype p = 0; p < n;) {
        const QString &s = sourceLines.at(p);
        if (!s.isEmpty() && inPass.insert(s)) {
            plan.takenAt.append(p);
            plan.taken.append(s);
            p += 2;
        } else {
            ++p;
        }
    }
    return plan;
}

PassResult applyPass(PassPlan plan, LineList &source, LineList &target, PassHost &host)
{
    PassResult result;
    result.moved = int(plan.taken.size());
    if (result.moved > 0) {
        source.removeLines(plan.takenAt);
        target.appendLines(std::move(plan.taken));
    }

    result.targetCount = target.count();
    result.nextPassStarted = result.moved > 0 && plan.sourceCount > result.moved;
    if (result.nextPassStarted)
        host.startNextPass();
    host.showTargetCount(result.targetCount);
    return result;
}

PassResult ReorderPass(LineList &source, LineList &target, PassHost &host, const CaseFold &fold)
{
    return applyPass(planPass(source.lines(), fold), source, target, host);
}

} // namespace reorder
