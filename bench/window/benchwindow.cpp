// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "benchwindow.h"

#include "childprocess.h"
#include "inlinechain.h"
#include "measures.h"
#include "memobox.h"
#include "roster.h"
#include "stringlinelist.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>

#include <malloc.h>

using bench::report;

void settle()
{
    QEventLoop loop;
    QTimer::singleShot(100, &loop, &QEventLoop::quit);
    loop.exec();
    QCoreApplication::sendPostedEvents();
}

Window::Window()
{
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

QStringList boxLines(const MemoBox &box)
{
    // The component counts the empty piece after a closing break as a line.
    QStringList lines;
    const int pieces = box.lines();
    lines.reserve(pieces);
    for (int i = 0; i < pieces; ++i) {
        QString line = box.text(i);
        while (line.endsWith(u'\n') || line.endsWith(u'\r'))
            line.chop(1);
        lines.append(line);
    }
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

QStringList boxLines(const QPlainTextEdit &box)
{
    const QTextDocument &doc = *box.document();
    QStringList lines;
    lines.reserve(doc.blockCount());
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        lines.append(block.text());
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

Setup settledSetup(QString text)
{
    Setup setup;
    setup.text = std::move(text);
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

namespace {

QStringList sortedCopy(QStringList lines)
{
    std::sort(lines.begin(), lines.end());
    return lines;
}

} // namespace

QStringList checkMoved(const QStringList &input, const QStringList &moved, bool sourceEmpty,
                       int passes)
{
    QStringList faults;
    if (moved.size() != input.size())
        faults
            << QStringLiteral("target holds %1 lines, not %2").arg(moved.size()).arg(input.size());
    if (!sourceEmpty)
        faults << QStringLiteral("source not empty");
    if (sortedCopy(moved) != sortedCopy(input))
        faults << QStringLiteral("lines lost, added or cut");
    if (input.size() <= 100'000) {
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
