/*
 * Runs a whole chain as a loop instead of recursion: a pass that wants a successor only raises the
 * host's counter, and the loop goes on until none is pending.
 */
#include "chain.h"

#include "reorderpass.h"

namespace reorder {

namespace {

class InlineHost final : public PassHost
{
public:
    explicit InlineHost(ChainReport &report)
        : m_report(report)
    {
    }
    void startNextPass() override { ++pending; }
    void showTargetCount(int count) override { m_report.counts.append(count); }

    // Starts at one so that the first pass runs.
    int pending = 1;

private:
    ChainReport &m_report;
};

} // namespace

ChainReport runChain(LineList &source, LineList &target)
{
    ChainReport report;
    InlineHost host(report);
    while (host.pending > 0) {
        --host.pending;
        ReorderPass(source, target, host);
        ++report.passes;
    }
    return report;
}

} // namespace reorder
