// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "benchwindow.h"
#include "cases.h"
#include "childprocess.h"
#include "measures.h"
#include "memobox.h"

#include <QAbstractButton>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>
#include <vector>

#include <malloc.h>

namespace {

void waitForChain(Window &window)
{
    QEventLoop loop;
    QTimer watch;
    watch.setInterval(1);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (window.threads.runningThreads() == 0)
            loop.quit();
    });
    watch.start();
    loop.exec();
}

QString yesNo(bool value)
{
    return value ? QStringLiteral("yes") : QStringLiteral("no");
}

} // namespace

// Ten Generates of the same roster in one window, each after the user
// pasted it and followed by the user emptying both boxes (select all,
// delete). What the process holds after each round, against the first
// round: the undo history must not keep what the passes wrote.
int caseRounds(const QString &roster)
{
    Window window;
    const qsizetype lines = roster.isEmpty() ? 0 : roster.count(u'\n') + 1;
    std::vector<long> rssKb;
    bool targetUndoAfterGenerate = false;
    bool sourceUndoAfterGenerate = false;
    bool undoAfterEmptying = true;
    QStringList faults;
    window.source->clear();
    for (int round = 1; round <= 10; ++round) {
        window.source->insertPlainText(roster);
        window.generate->click();
        waitForChain(window);
        const qsizetype moved = boxLines(*window.target).size();
        if (moved != lines)
            faults << QStringLiteral("round %1 moved %2 lines").arg(round).arg(moved);
        targetUndoAfterGenerate |= window.target->isUndoAvailable();
        sourceUndoAfterGenerate |= window.source->isUndoAvailable();
        for (MemoBox *box : {window.source, window.target}) {
            const bool hadText = box->length() > 0;
            box->selectAll();
            box->removeSelectedText();
            if (hadText)
                undoAfterEmptying &= box->isUndoAvailable();
        }
        settle();
        malloc_trim(0);
        rssKb.push_back(bench::statusKb("VmRSS"));
        std::printf("round%d_rss_kb=%ld\n", round, rssKb.back());
    }
    auto mib = [](long kb) { return double(kb) / 1024.0; };
    bench::report("target_undo_after_generate", yesNo(targetUndoAfterGenerate));
    bench::report("source_undo_after_generate", yesNo(sourceUndoAfterGenerate));
    bench::report("undo_after_emptying", yesNo(undoAfterEmptying));
    bench::report("round1_rss_mib", mib(rssKb.front()));
    bench::report("round10_rss_mib", mib(rssKb.back()));
    bench::report("growth_mib", mib(rssKb.back() - rssKb.front()));
    // Generate cannot be undone; what the user does afterwards can.
    if (targetUndoAfterGenerate || sourceUndoAfterGenerate)
        faults << QStringLiteral("a box could undo part of a Generate");
    if (!undoAfterEmptying)
        faults << QStringLiteral("the user's emptying of a box could not be undone");
    return reportCheck(faults);
}
