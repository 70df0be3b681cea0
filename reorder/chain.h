#pragma once

#include "linelist.h"

#include <QList>

namespace reorder {

struct ChainReport
{
    int passes = 0;
    QList<int> counts; // the count each pass reported, in turn
};

// Runs a whole chain in the calling thread, each pass after the one that
// asked for it. The window runs its passes from threads instead.
ChainReport runChain(LineList &source, LineList &target);

} // namespace reorder
