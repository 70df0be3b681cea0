// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "inlinechain.h"

#include "casing/localecase.h"
#include "reorderpass.h"

namespace testsupport {

namespace {

// Runs a chain of passes as a loop: a pass asking for another only raises pending, and runChain
// starts that one after the current ReorderPass is gone, so passes never nest.
class InlineHost final : public reorder::PassHost
{
public:
    explicit InlineHost(ChainReport &report)
        : m_report(report)
    {
    }
    void startNextPass() override { ++pending; }
    void showTargetCount(int count) override { m_report.counts.append(count); }

    int pending = 1;

private:
    ChainReport &m_report;
};

} // namespace

reorder::CaseFold programFold(const QLocale &locale)
{
    return reorder::CaseFold(locale, platform::lowerUnderLocale);
}

ChainReport runChain(reorder::LineList &source, reorder::LineList &target)
{
    ChainReport report;
    InlineHost host(report);
    while (host.pending > 0) {
        // Lowered before the pass runs, so a request made during it leaves 1 and the loop goes
        // round again.
        --host.pending;
        reorder::ReorderPass(source, target, host, programFold());
        ++report.passes;
    }
    return report;
}

} // namespace testsupport
