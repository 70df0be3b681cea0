// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "benchwindow.h"
#include "cases.h"
#include "measurementprocess.h"
#include "measures.h"
#include "memobox.h"
#include "timedapplication.h"

#include <QPlainTextEdit>
#include <QTextDocument>

namespace {

using Clock = TimedApplication::Clock;
using bench::report;

// Times `write` and `read` back to back, then (for information) the layout
// and painting the window does afterwards, and reports the figures under
// `name`.
template<typename Write, typename Read>
void reportOneWrite(const std::string &name, Write write, Read read)
{
    const Stopwatch stopwatch;
    write();
    const Clock::time_point written = Clock::now();
    read();
    const Clock::time_point readBack = Clock::now();
    const double cpuMs = stopwatch.cpuMs();
    const long peakKb = bench::statusKb("VmHWM");
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    const double withEventsMs = stopwatch.ms();
    const double writeMs = stopwatch.ms(written);
    const double readMs = msBetween(written, readBack);

    report((name + "_ms").c_str(), writeMs + readMs);
    report((name + "_write_ms").c_str(), writeMs);
    report((name + "_read_ms").c_str(), readMs);
    report((name + "_cpu_ms").c_str(), cpuMs);
    report((name + "_with_events_ms").c_str(), withEventsMs);
    report("peak_kb", (long long)peakKb);
}

} // namespace

// The toolkit's own plain text box, in the target box's place, given the
// whole roster in one write and read back once: what the window's boxes
// cost before they indexed their lines, and what any way of doing Generate
// on that box must at least do.
int casePeer(QString roster)
{
    Window window;
    QPlainTextEdit &peer = window.peerOver(*window.target);
    window.source->setPlainText(roster);
    const Setup setup = settledSetup(std::move(roster));

    QString back;
    reportOneWrite(
        "peer", [&] { peer.setPlainText(setup.text); },
        [&] { back = peer.document()->toRawText(); });
    reportSetup(setup);
    QStringList faults;
    if (back.size() != setup.text.size())
        faults << QStringLiteral("read back a text of another length");
    return reportCheck(faults);
}

// The same for the window's own target box: its limit, one write of the
// whole roster and one read back, each through the box's text calls.
int caseLimit(QString roster)
{
    Window window;
    window.source->setPlainText(roster);
    window.target->clear();
    const Setup setup = settledSetup(std::move(roster));

    QString back;
    reportOneWrite(
        "limit", [&] { window.target->setPlainText(setup.text); },
        [&] { back = window.target->toPlainText(); });
    reportSetup(setup);
    QStringList faults;
    if (back != setup.text)
        faults << QStringLiteral("read back another text");
    return reportCheck(faults);
}
