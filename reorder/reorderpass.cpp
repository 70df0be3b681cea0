// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "reorderpass.h"

#include "lineequality.h"
#include "passwalk.h"

#include <utility>

namespace reorder {

PassPlan planPass(const QStringList &sourceLines, const CaseFold &fold)
{
    return planWalk(
        sourceLines.size(),
        [&sourceLines](qsizetype p) -> const QString & { return sourceLines.at(p); }, fold);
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
