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

struct OneWrite
{
    double writeMs = 0;
    double readMs = 0;
    double cpuMs = 0;
    double withEventsMs = 0;
    long peakKb = 0;
};

// Times `write` and `read` back to back, then (for information) the layout
// and painting the window does afterwards.
template<typename Write, typename Read>
OneWrite timeOneWrite(Write write, Read read)
{
    OneWrite figures;
    const double cpuStart = bench::processCpuMs();
    const Clock::time_point start = Clock::now();
    write();
    const Clock::time_point written = Clock::now();
    read();
    const Clock::time_point readBack = Clock::now();
    figures.cpuMs = bench::processCpuMs() - cpuStart;
    figures.peakKb = bench::statusKb("VmHWM");
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    figures.withEventsMs = msBetween(start, Clock::now());
    figures.writeMs = msBetween(start, written);
    figures.readMs = msBetween(written, readBack);
    return figures;
}

void reportOneWrite(const char *name, const OneWrite &figures)
{
    const std::string key = name;
    report((key + "_ms").c_str(), figures.writeMs + figures.readMs);
    report((key + "_write_ms").c_str(), figures.writeMs);
    report((key + "_read_ms").c_str(), figures.readMs);
    report((key + "_cpu_ms").c_str(), figures.cpuMs);
    report((key + "_with_events_ms").c_str(), figures.withEventsMs);
    report("peak_kb", (long long)figures.peakKb);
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
    const OneWrite figures = timeOneWrite([&] { peer.setPlainText(setup.text); },
                                          [&] { back = peer.document()->toRawText(); });
    reportOneWrite("peer", figures);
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
    const OneWrite figures = timeOneWrite([&] { window.target->setPlainText(setup.text); },
                                          [&] { back = window.target->toPlainText(); });
    reportOneWrite("limit", figures);
    reportSetup(setup);
    QStringList faults;
    if (back != setup.text)
        faults << QStringLiteral("read back another text");
    return reportCheck(faults);
}
