// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "benchwindow.h"
#include "cases.h"
#include "literalreference.h"
#include "measurementprocess.h"
#include "measures.h"
#include "memobox.h"
#include "memolinebyline.h"
#include "memolinelist.h"
#include "timedapplication.h"

// The chain the plain way, all in one go on the UI thread, straight on the
// two boxes through their own line-at-a-time operations.
int caseLiteral(QString roster)
{
    Window window;
    window.source->setPlainText(roster);
    window.target->clear();
    const Setup setup = settledSetup(std::move(roster));

    testsupport::MemoLineByLine source(*window.source);
    MemoLineList target(*window.target);
    const TimedApplication::Clock::time_point start = TimedApplication::Clock::now();
    const literal::Chain chain = literal::chain(source, target);
    const TimedApplication::Clock::time_point done = TimedApplication::Clock::now();
    const long peakKb = bench::statusKb("VmHWM");

    bench::report("literal_ms", msBetween(start, done));
    bench::report("passes", (long long)chain.passes);
    bench::report("peak_kb", (long long)peakKb);
    reportSetup(setup);
    return reportMoved(setup, lineCount(*window.target), window.source->length() == 0);
}
