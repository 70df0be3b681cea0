// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: MIT

#pragma once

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

// One pass: takes every other line of the source (a line equal to one taken
// earlier in this pass waits for a later pass, blank lines stay), appends
// them to the target, and asks for the next pass while lines remain. A pass
// that moves nothing ends the chain, so blank lines left in the source do not
// make it run forever. Every pass reports the target's count after it.
PassResult ReorderPass(LineList &source, LineList &target, PassHost &host);

} // namespace reorder
