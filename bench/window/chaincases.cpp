// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "benchwindow.h"
#include "cases.h"
#include "inlinechain.h"
#include "measurementprocess.h"
#include "measures.h"
#include "memobox.h"
#include "plaintextlinelist.h"
#include "timedapplication.h"

#include <QAbstractButton>
#include <QEventLoop>
#include <QMetaEnum>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>

namespace {

using Clock = TimedApplication::Clock;
using bench::report;

struct Tally
{
    double ms = 0;
    double cpuMs = 0;
    double totalMs = 0;
    int count = 0;

    void add(const TimedApplication::Delivery &delivery)
    {
        ms = std::max(ms, delivery.ms);
        cpuMs = std::max(cpuMs, delivery.cpuMs);
        totalMs += delivery.ms;
        ++count;
    }
};

QString eventName(int type)
{
    const char *name = QMetaEnum::fromType<QEvent::Type>().valueToKey(type);
    return name ? QString::fromLatin1(name) : QString::number(type);
}

// The kinds of other events that took the most time in all, as
// "type receiver count x mean ms".
QString busiestKinds(const TimedApplication &app)
{
    std::vector<std::pair<std::pair<int, std::string_view>, TimedApplication::Kind>> kinds(
        app.otherKinds.begin(), app.otherKinds.end());
    std::sort(kinds.begin(), kinds.end(),
              [](const auto &a, const auto &b) { return a.second.ms > b.second.ms; });
    QStringList shown;
    for (std::size_t i = 0; i < std::min<std::size_t>(kinds.size(), 4); ++i) {
        const auto &[what, kind] = kinds[i];
        shown << QStringLiteral("%1 %2 %3 x %4 ms")
                     .arg(eventName(what.first), QString::fromLatin1(what.second.data()))
                     .arg(kind.count)
                     .arg(kind.ms / kind.count, 0, 'f', 3);
    }
    return shown.join(QStringLiteral("; "));
}

} // namespace

QStringList timeGenerate(TimedApplication &app, Window &window)
{
    std::vector<Clock::time_point> countTimes;
    QObject::connect(window.status, &QStatusBar::messageChanged, [&] {
        ++app.shownCounts;
        countTimes.push_back(Clock::now());
    });

    QEventLoop loop;
    QTimer watch;
    watch.setInterval(1);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (window.threads.runningThreads() == 0 && window.source->length() == 0)
            loop.quit();
    });

    app.recording = true;
    const Stopwatch sincePress;
    const Clock::time_point pressed = sincePress.started();
    window.generate->click();
    watch.start();
    loop.exec();
    const Clock::time_point seenEnded = Clock::now();
    const double chainCpu = sincePress.cpuMs();
    app.recording = false;
    watch.stop();
    const long peakKb = bench::statusKb("VmHWM");

    // Everything below is checking, after the peak has been read.
    Tally writes;
    Tally copies;
    Tally rooms;
    Clock::time_point lastHandOffEnd = pressed;
    // A pass copies, may then make room in the right box, and writes.
    bool copied = false;
    for (const TimedApplication::Delivery &handOff : app.handOffs) {
        Tally &kind = handOff.wrote ? writes : copied ? rooms : copies;
        kind.add(handOff);
        copied = !handOff.wrote;
        lastHandOffEnd = std::max(lastHandOffEnd,
                                  handOff.start
                                      + std::chrono::duration_cast<Clock::duration>(
                                          std::chrono::duration<double, std::milli>(handOff.ms)));
    }
    double longestGap = 0;
    Clock::time_point previous = pressed;
    for (Clock::time_point at : countTimes) {
        longestGap = std::max(longestGap, msBetween(previous, at));
        previous = at;
    }

    report("chain_ms", sincePress.ms(lastHandOffEnd));
    report("seen_ended_ms", sincePress.ms(seenEnded));
    report("chain_cpu_ms", chainCpu);
    report("passes", (long long)writes.count);
    report("hand_offs", (long long)app.handOffs.size());
    report("longest_ui_block_ms", std::max({writes.ms, copies.ms, rooms.ms, app.otherLongest}));
    report("longest_write_ms", writes.ms);
    report("longest_write_cpu_ms", writes.cpuMs);
    report("writes_ms", writes.totalMs);
    report("longest_copy_ms", copies.ms);
    report("longest_copy_cpu_ms", copies.cpuMs);
    report("copies_ms", copies.totalMs);
    report("longest_room_ms", rooms.ms);
    report("rooms_ms", rooms.totalMs);
    report("longest_other_event_ms", app.otherLongest);
    report("longest_other_event",
           eventName(app.otherLongestType) + u' ' + QString::fromLatin1(app.otherLongestReceiver));
    report("other_events_ms", app.otherTotal);
    report("busiest_other_events", busiestKinds(app));
    report("longest_count_gap_ms", longestGap);
    report("peak_kb", (long long)peakKb);

    // Every pass copies the source once and writes once, and shows its count
    // while it writes: anything else and the passes were told apart wrongly,
    // and the figures above with them.
    QStringList faults;
    if (copies.count != writes.count || app.shownCounts != writes.count
        || rooms.count > writes.count)
        faults << QStringLiteral("%1 copies, %2 writes, %3 counts shown and %4 rooms made")
                      .arg(copies.count)
                      .arg(writes.count)
                      .arg(app.shownCounts)
                      .arg(rooms.count);
    return faults;
}

// Generate, from the press until the source box is empty and no pass is
// pending.
int caseChain(TimedApplication &app, QString roster)
{
    Window window;
    reportAccessibility();
    window.source->setPlainText(roster);
    window.target->clear();
    const Setup setup = settledSetup(std::move(roster));
    const QStringList faults = timeGenerate(app, window);
    reportSetup(setup);
    return reportMoved(setup, lineCount(*window.target), window.source->length() == 0, faults);
}

// The same chain on the toolkit's own plain text boxes through the line list
// the window had for them, each pass straight after the one before on this
// thread, with nothing in between.
int casePeerChain(QString roster)
{
    Window window;
    QPlainTextEdit &sourceBox = window.peerOver(*window.source);
    QPlainTextEdit &targetBox = window.peerOver(*window.target);
    sourceBox.setPlainText(roster);
    const Setup setup = settledSetup(std::move(roster));

    PlainTextLineList source(sourceBox);
    PlainTextLineList target(targetBox);
    const Stopwatch stopwatch;
    const testsupport::ChainReport chain = testsupport::runChain(source, target);
    const double chainMs = stopwatch.ms();
    const double chainCpu = stopwatch.cpuMs();
    const long peakKb = bench::statusKb("VmHWM");

    report("peer_chain_ms", chainMs);
    report("peer_chain_cpu_ms", chainCpu);
    report("passes", (long long)chain.passes);
    report("peak_kb", (long long)peakKb);
    reportSetup(setup);
    return reportMoved(setup, lineCount(targetBox), sourceBox.document()->isEmpty());
}
