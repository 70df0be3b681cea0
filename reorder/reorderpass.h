// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "lineequality.h"
#include "linelist.h"

namespace reorder {

// What a pass needs from whoever runs the chain.
class PassHost
{
public:
    virtual ~PassHost() = default;
    // Called while the pass is still running, before it reports its count.
    virtual void startNextPass() = 0;
    virtual void showTargetCount(int count) = 0;
};

struct PassResult
{
    int moved = 0;
    int targetCount = 0;
    bool nextPassStarted = false;
};

// The lines a pass takes from a given source, worked out from the source's
// lines alone, so that it can be done away from the boxes.
struct PassPlan
{
    // Ascending positions in the source; the lines go to the target in this
    // order. Positions, not copies: a first pass over a million names takes
    // half a million, and copies of them would cost more than the walk.
    QList<qsizetype> takenAt;
    qsizetype sourceCount = 0;
};

// Whether the chain goes on after this plan is carried out: it moved lines,
// and lines remain. A pass that moves nothing ends the chain, so blank lines
// left in the source do not make it run forever.
bool continuesChain(const PassPlan &plan);

// Takes every other line of the source (a line equal to one taken earlier in
// this pass, under `fold`, waits for a later pass, blank lines stay).
PassPlan planPass(const QStringList &sourceLines, const CaseFold &fold = CaseFold());

// Carries out a plan made from the source as it is now: moves its lines to
// the target and asks for the next pass while lines remain. A pass that moves
// nothing changes neither list and ends the chain, so blank lines left in the
// source do not make it run forever, and a second press of Generate adds no
// blank line. Every pass reports the target's count after it.
PassResult applyPass(const PassPlan &plan, LineList &source, LineList &target, PassHost &host);

// One whole pass: the plan and its carrying out in one go.
PassResult ReorderPass(LineList &source, LineList &target, PassHost &host,
                       const CaseFold &fold = CaseFold());

} // namespace reorder
