// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "reorderpass.h"

#include "lineequality.h"
#include "passwalk.h"

namespace reorder {

PassPlan planPass(const QStringList &sourceLines, const CaseFold &fold)
{
    return planWalk(
        sourceLines.size(),
        [&sourceLines](qsizetype p) -> const QString & { return sourceLines.at(p); }, fold);
}

bool continuesChain(const PassPlan &plan)
{
    // A pass that took nothing would take nothing again, and one that took every line leaves none.
    // From a, b, c the first pass takes a and c, and 3 > 2 goes on; the next takes b, and 1 > 1
    // ends the chain.
    return !plan.takenAt.isEmpty() && plan.sourceCount > plan.takenAt.size();
}

PassResult applyPass(const PassPlan &plan, LineList &source, LineList &target, PassHost &host)
{
    PassResult result;
    result.moved = int(plan.takenAt.size());
    if (result.moved > 0) {
        // The positions count lines of the source as it was planned, so the lines are copied out
        // before the removal shifts them.
        target.appendLinesFrom(source, plan.takenAt);
        source.removeLines(plan.takenAt);
    }

    result.targetCount = target.count();
    result.nextPassStarted = continuesChain(plan);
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
