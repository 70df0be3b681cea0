// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "benchwindow.h"

#include "measurementprocess.h"
#include "measures.h"
#include "memobox.h"
#include "roster.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

#include <malloc.h>

using bench::report;

// Prepares the real window for a measurement and reports what came of it. A case builds the
// Window, puts its text in place, and calls settledSetup() to take the memory figures and reset
// the peak before timing starts. Afterwards it counts the lines through the boxes and passes them
// to reportMoved(), whose result is the exit code. settle() runs the event loop for a tenth of a
// second between these steps, so that queued work is not charged to the timed part.
void settle()
{
    QEventLoop loop;
    QTimer::singleShot(100, &loop, &QEventLoop::quit);
    loop.exec();
    QCoreApplication::sendPostedEvents();
}

// Members are initialised in the order the class declares them, not the order listed here, so
// reading the CPU time first depends on that declaration.
Stopwatch::Stopwatch()
    : m_cpuStart(bench::processCpuMs())
    , m_started(Clock::now())
{
}

double Stopwatch::ms(Clock::time_point at) const
{
    return msBetween(m_started, at);
}

double Stopwatch::cpuMs() const
{
    return bench::processCpuMs() - m_cpuStart;
}

Window::Window()
{
    // The controls are looked up by object name, so renaming one in the form stops the program
    // here instead of leaving a null pointer for a later case.
    source = form.findChild<MemoBox *>(QStringLiteral("Memo1"));
    target = form.findChild<MemoBox *>(QStringLiteral("Memo2"));
    status = form.findChild<QStatusBar *>(QStringLiteral("StatusBar1"));
    generate = form.findChild<QAbstractButton *>(QStringLiteral("Button4"));
    if (!source || !target || !status || !generate)
        qFatal("the window has lost one of its controls");
    form.show();
    settle();
}

QPlainTextEdit &Window::peerOver(MemoBox &box)
{
    // The box's parent owns the peer and deletes it, so the returned reference is good only as
    // long as that parent lives.
    auto *peer = new QPlainTextEdit(box.parentWidget());
    peer->setObjectName(box.objectName() + QStringLiteral("Peer"));
    peer->setGeometry(box.geometry());
    peer->setFont(box.font());
    peer->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    peer->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    peer->setLineWrapMode(QPlainTextEdit::NoWrap);
    box.hide();
    peer->show();
    settle();
    return *peer;
}

void reportAccessibility()
{
    if (qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON")) {
        // The toolkit asks the session bus for the accessibility bus and
        // connects to it from the event loop.
        QElapsedTimer waited;
        waited.start();
        // Gives up after ten seconds; the report then says "off", which lets the caller see that
        // the wanted mode was not reached.
        while (!QAccessible::isActive() && waited.elapsed() < 10'000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        settle();
    }
    report("accessibility", QAccessible::isActive() ? QStringLiteral("on") : QStringLiteral("off"));
}

QString rosterText(const std::string &kind, int lines)
{
    if (kind == "repeats")
        return bench::repeatsRoster(lines);
    if (kind != "mixed")
        qFatal("unknown roster %s", kind.c_str());
    return bench::roster(lines);
}

int lineCount(const MemoBox &box)
{
    // The component counts the empty piece after a closing break as a line.
    const int pieces = box.lines();
    // "a\nb\n" is three pieces with an empty last one, so two lines; "a\nb" is two pieces and two
    // lines. The test for zero keeps the index from becoming -1.
    return pieces > 0 && box.lineLength(pieces - 1) == 0 ? pieces - 1 : pieces;
}

int lineCount(const QPlainTextEdit &box)
{
    // The same rule in terms of text blocks, so that counts from both kinds of box can be
    // compared.
    const QTextDocument &doc = *box.document();
    return doc.isEmpty()                   ? 0
        : doc.lastBlock().text().isEmpty() ? doc.blockCount() - 1
                                           : doc.blockCount();
}

Setup settledSetup(QString text)
{
    Setup setup;
    setup.text = std::move(text);
    settle();
    // The order matters: the setup's peak is read before the reset wipes it, and freed memory is
    // handed back before the resident size is read and the peak restarts from there.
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

int inputLineCount(const Setup &setup)
{
    // Breaks plus one, which fits a text without a closing break: "a\nb" is two lines.
    return setup.text.isEmpty() ? 0 : int(setup.text.count(u'\n')) + 1;
}

int reportMoved(const Setup &setup, int moved, bool sourceEmpty, QStringList faults)
{
    // The expected count comes from the text kept in the setup, not from a box, so lines lost
    // while filling the source show up as well.
    const int lines = inputLineCount(setup);
    if (moved != lines)
        faults << QStringLiteral("target holds %1 lines, not %2").arg(moved).arg(lines);
    if (!sourceEmpty)
        faults << QStringLiteral("source not empty");
    return reportCheck(faults);
}

int reportCheck(const QStringList &faults)
{
    report("check", faults.isEmpty() ? QStringLiteral("ok") : faults.join(QStringLiteral("; ")));
    return faults.isEmpty() ? 0 : 1;
}
