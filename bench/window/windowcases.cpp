// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: MIT

#include "windowcases.h"

#include "Unit1.h"
#include "childprocess.h"
#include "inlinechain.h"
#include "literalreference.h"
#include "measures.h"
#include "memolinelist.h"
#include "roster.h"
#include "stringlinelist.h"
#include "threads/handoffthreads.h"
#include "timedapplication.h"

#include <QAbstractButton>
#include <QEventLoop>
#include <QLocale>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <cstdio>

#include <malloc.h>

namespace {

using Clock = TimedApplication::Clock;
using bench::report;

// Lets the window finish what showing it or filling a box has queued
// (layout, painting) before anything is timed.
void settle()
{
    QEventLoop loop;
    QTimer::singleShot(100, &loop, &QEventLoop::quit);
    loop.exec();
    QCoreApplication::sendPostedEvents();
}

// The program's main window as it starts, shown, with the controls a run of
// Generate touches.
struct Window
{
    Window()
    {
        source = form.findChild<QPlainTextEdit *>(QStringLiteral("Memo1"));
        target = form.findChild<QPlainTextEdit *>(QStringLiteral("Memo2"));
        status = form.findChild<QStatusBar *>(QStringLiteral("StatusBar1"));
        generate = form.findChild<QAbstractButton *>(QStringLiteral("Button4"));
        if (!source || !target || !status || !generate)
            qFatal("the window has lost one of its controls");
        form.show();
        settle();
    }

    platform::HandOffThreads threads;
    TForm1 form{threads};
    QPlainTextEdit *source = nullptr;
    QPlainTextEdit *target = nullptr;
    QStatusBar *status = nullptr;
    QAbstractButton *generate = nullptr;
};

QStringList boxLines(const QPlainTextEdit &box)
{
    // Block by block, not through the line lists the window itself uses.
    const QTextDocument &doc = *box.document();
    QStringList lines;
    lines.reserve(doc.blockCount());
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        lines.append(block.text());
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

QStringList sortedCopy(QStringList lines)
{
    std::sort(lines.begin(), lines.end());
    return lines;
}

struct Setup
{
    QString text;
    long setupPeakKb = 0;
    long setupRssKb = 0;
    bool peakReset = false;
};

// The roster in the source box, the target empty, and the peak set back:
// the figures that follow are the measurement's alone.
Setup fill(Window &window, int lines)
{
    Setup setup;
    setup.text = bench::roster(lines);
    window.source->setPlainText(setup.text);
    window.target->clear();
    settle();
    setup.setupPeakKb = bench::statusKb("VmHWM");
    malloc_trim(0);
    setup.setupRssKb = bench::statusKb("VmRSS");
    setup.peakReset = bench::resetPeak();
    return setup;
}

void reportSetup(const Setup &setup)
{
    report("setup_peak_kb", (long long)setup.setupPeakKb);
    report("setup_rss_kb", (long long)setup.setupRssKb);
    report("peak_reset", setup.peakReset ? QStringLiteral("yes") : QStringLiteral("no"));
}

QStringList inputLines(const Setup &setup)
{
    return setup.text.isEmpty() ? QStringList() : setup.text.split(u'\n');
}

// What the chain must have done to the roster, with the order and the
// number of passes held against the reordering core up to 10^5 lines.
QStringList checkMoved(const QStringList &input, const Window &window, int lines, int passes)
{
    const QStringList moved = boxLines(*window.target);
    QStringList faults;
    if (moved.size() != lines)
        faults << QStringLiteral("target holds %1 lines, not %2").arg(moved.size()).arg(lines);
    if (!window.source->document()->isEmpty())
        faults << QStringLiteral("source not empty");
    if (sortedCopy(moved) != sortedCopy(input))
        faults << QStringLiteral("lines lost, added or cut");
    if (lines <= 100000) {
        testsupport::StringLineList source(input);
        testsupport::StringLineList target;
        const testsupport::ChainReport expected = testsupport::runChain(source, target);
        if (moved != target.lines())
            faults << QStringLiteral("order differs from the reordering core");
        if (expected.passes != passes)
            faults << QStringLiteral("%1 passes, the core ran %2").arg(passes).arg(expected.passes);
        report("core_compared", QStringLiteral("yes"));
    } else {
        report("core_compared", QStringLiteral("no"));
    }
    return faults;
}

int reportCheck(const QStringList &faults)
{
    report("check", faults.isEmpty() ? QStringLiteral("ok") : faults.join(QStringLiteral("; ")));
    return faults.isEmpty() ? 0 : 1;
}

int caseBaseline()
{
    Window window;
    window.source->clear();
    settle();
    report("peak_kb", (long long)bench::statusKb("VmHWM"));
    report("rss_kb", (long long)bench::statusKb("VmRSS"));
    return 0;
}

// Generate, from the press until the source box is empty and no pass is pending.
int caseChain(TimedApplication &app, int lines)
{
    Window window;
    Setup setup = fill(window, lines);

    std::vector<Clock::time_point> messageTimes;
    QString lastMessage;
    QObject::connect(window.status, &QStatusBar::messageChanged, [&](const QString &message) {
        messageTimes.push_back(Clock::now());
        lastMessage = message;
    });

    QEventLoop loop;
    QTimer watch;
    watch.setInterval(1);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (window.threads.runningThreads() == 0 && window.source->document()->isEmpty())
            loop.quit();
    });

    app.recording = true;
    const double cpuAtPress = bench::processCpuMs();
    const Clock::time_point pressed = Clock::now();
    window.generate->click();
    watch.start();
    loop.exec();
    const Clock::time_point seenEnded = Clock::now();
    const double chainCpu = bench::processCpuMs() - cpuAtPress;
    app.recording = false;
    watch.stop();
    const long peakKb = bench::statusKb("VmHWM");

    // Everything below is checking, after the peak has been read.
    double longestPass = 0;
    double longestPassCpu = 0;
    double passTotal = 0;
    Clock::time_point lastPassEnd = pressed;
    for (const TimedApplication::Delivery &pass : app.passes) {
        longestPass = std::max(longestPass, pass.ms);
        longestPassCpu = std::max(longestPassCpu, pass.cpuMs);
        passTotal += pass.ms;
        lastPassEnd = std::max(lastPassEnd,
                               pass.start
                                   + std::chrono::duration_cast<Clock::duration>(
                                       std::chrono::duration<double, std::milli>(pass.ms)));
    }
    double longestGap = 0;
    Clock::time_point previous = pressed;
    for (Clock::time_point at : messageTimes) {
        longestGap = std::max(longestGap, msBetween(previous, at));
        previous = at;
    }

    report("chain_ms", msBetween(pressed, lastPassEnd));
    report("seen_ended_ms", msBetween(pressed, seenEnded));
    report("chain_cpu_ms", chainCpu);
    report("longest_pass_ms", longestPass);
    report("longest_pass_cpu_ms", longestPassCpu);
    report("passes_ms", passTotal);
    report("passes", (long long)app.passes.size());
    report("longest_other_event_ms", app.otherLongest);
    report("other_events_ms", app.otherTotal);
    report("longest_message_gap_ms", longestGap);
    report("longest_ui_event_ms", std::max(longestPass, app.otherLongest));
    report("peak_kb", (long long)peakKb);
    reportSetup(setup);

    const QStringList input = inputLines(setup);
    setup.text.clear();
    QStringList faults = checkMoved(input, window, lines, int(app.passes.size()));
    if (lastMessage != targetCountMessage(lines))
        faults << QStringLiteral("status shows \"%1\"").arg(lastMessage);
    return reportCheck(faults);
}

// What any Generate must at least do with the roster: the whole of it into
// the target box once, and once out of a box.
int caseLimit(TimedApplication &app, int lines)
{
    Window window;
    const Setup setup = fill(window, lines);

    const double cpuStart = bench::processCpuMs();
    const Clock::time_point start = Clock::now();
    window.target->setPlainText(setup.text);
    const QString back = window.target->document()->toRawText();
    const Clock::time_point written = Clock::now();
    const double limitCpu = bench::processCpuMs() - cpuStart;
    const long peakKb = bench::statusKb("VmHWM");

    // For information: the window then lays out and paints what it shows.
    app.recording = true;
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    const Clock::time_point drained = Clock::now();
    app.recording = false;

    report("limit_ms", msBetween(start, written));
    report("limit_cpu_ms", limitCpu);
    report("limit_with_events_ms", msBetween(start, drained));
    report("peak_kb", (long long)peakKb);
    reportSetup(setup);
    QStringList faults;
    if (back.size() != setup.text.size())
        faults << QStringLiteral("read back a text of another length");
    return reportCheck(faults);
}

// The chain the plain way, all in one go on the UI thread, straight on the
// two boxes through their own line-at-a-time operations.
int caseLiteral(int lines)
{
    Window window;
    Setup setup = fill(window, lines);

    MemoLineList source(*window.source);
    MemoLineList target(*window.target);
    const Clock::time_point start = Clock::now();
    const literal::Chain chain = literal::chain(source, target);
    const Clock::time_point done = Clock::now();
    const long peakKb = bench::statusKb("VmHWM");

    report("literal_ms", msBetween(start, done));
    report("passes", (long long)chain.passes);
    report("peak_kb", (long long)peakKb);
    reportSetup(setup);
    return reportCheck(checkMoved(inputLines(setup), window, lines, chain.passes));
}

// Ten Generates of the same roster in one window, each followed by the user
// emptying both boxes (select all, delete). What the process holds after
// each round, against the first round: the undo history must not keep what
// the passes wrote.
int caseRounds(int lines)
{
    Window window;
    const QString text = bench::roster(lines);
    std::vector<long> rssKb;
    int targetSteps = 0;
    QStringList faults;
    window.source->clear();
    for (int round = 1; round <= 10; ++round) {
        QTextCursor paste(window.source->document());
        paste.insertText(text);
        window.generate->click();
        QEventLoop loop;
        QTimer watch;
        watch.setInterval(1);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (window.threads.runningThreads() == 0)
                loop.quit();
        });
        watch.start();
        loop.exec();
        if (boxLines(*window.target).size() != lines)
            faults << QStringLiteral("round %1 moved %2 lines")
                          .arg(round)
                          .arg(boxLines(*window.target).size());
        if (round == 1)
            targetSteps = window.target->document()->availableUndoSteps();
        for (QPlainTextEdit *box : {window.source, window.target}) {
            QTextCursor all(box->document());
            all.select(QTextCursor::Document);
            all.removeSelectedText();
        }
        settle();
        malloc_trim(0);
        rssKb.push_back(bench::statusKb("VmRSS"));
        std::printf("round%d_rss_kb=%ld\n", round, rssKb.back());
    }
    auto mib = [](long kb) { return double(kb) / 1024.0; };
    report("target_undo_steps_after_round1", (long long)targetSteps);
    report("round1_rss_mib", mib(rssKb.front()));
    report("round10_rss_mib", mib(rssKb.back()));
    report("growth_mib", mib(rssKb.back() - rssKb.front()));
    return reportCheck(faults);
}

} // namespace

int runWindowCase(int argc, char **argv, const std::string &name, int lines)
{
    TimedApplication app(argc, argv);
    // Case folding depends on the locale; pinned so that runs compare.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    int result = 2;
    if (name == "baseline")
        result = caseBaseline();
    else if (name == "chain")
        result = caseChain(app, lines);
    else if (name == "limit")
        result = caseLimit(app, lines);
    else if (name == "literal")
        result = caseLiteral(lines);
    else if (name == "rounds")
        result = caseRounds(lines);
    else
        std::fprintf(stderr, "unknown case %s\n", name.c_str());
    std::fflush(stdout);
    return result;
}
