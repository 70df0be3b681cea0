// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "benchwindow.h"
#include "cases.h"
#include "inlinechain.h"
#include "measurementprocess.h"
#include "measures.h"
#include "memobox.h"
#include "plaintextlinelist.h"
#include "roster.h"
#include "stringlinelist.h"
#include "timedapplication.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>

namespace {

using bench::report;

// Lets the window do at once what a step left queued for it, layout and
// painting among them, without waiting for timers.
void catchUp()
{
    for (int round = 0; round < 2; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// Milliseconds from the start of `step` until the window has caught up
// with it.
template<typename Step>
double timed(Step step)
{
    const Stopwatch stopwatch;
    step();
    catchUp();
    return stopwatch.ms();
}

// A key pressed and let go, as the user types it.
void press(QWidget &widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent down(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(&widget, &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers);
    QCoreApplication::sendEvent(&widget, &up);
}

// What the right box holds after the chain: the same chain run on lines in
// memory, every line ended by a break.
QString expectedTarget(const QString &roster)
{
    testsupport::StringLineList source = testsupport::StringLineList::fromText(roster);
    testsupport::StringLineList target;
    testsupport::runChain(source, target);
    return target.lines().join(u'\n') + u'\n';
}

// The roster on the clipboard and the (empty) box focused, for a paste.
void readyToPaste(QWidget &box, const QString &roster)
{
    QGuiApplication::clipboard()->setText(roster);
    box.setFocus();
    settle();
}

} // namespace

// The window's boxes with a roster holding one very long line: the roster
// pasted into the left box, the caret moved to the end of the long line with
// End, Generate until the left box is empty, and Ctrl+End in the right box.
int caseLongLine(TimedApplication &app, QString roster)
{
    Window window;
    MemoBox &source = *window.source;
    MemoBox &target = *window.target;
    source.clear();
    target.clear();
    const QString expected = expectedTarget(roster);
    readyToPaste(source, roster);
    QStringList faults;

    report("paste_ms", timed([&] { source.paste(); }));
    if (source.toUtf8() != MemoBox::utf8Of(roster))
        faults << QStringLiteral("the paste holds another text");

    source.setCursorPosition(bench::kLongLinePlace, 0);
    settle();
    report("end_ms", timed([&] { press(source, Qt::Key_End); }));
    const long caret = source.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    if (caret
        != source.SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION,
                                long(bench::kLongLinePlace)))
        faults << QStringLiteral("End left the caret elsewhere than at the long line's end");
    if (source.horizontalScrollBar()->value() == 0)
        faults << QStringLiteral("the view did not follow the caret to the long line's end");

    const Setup setup = settledSetup(std::move(roster));
    faults << timeGenerate(app, window);

    target.setFocus();
    settle();
    report("target_end_ms", timed([&] { press(target, Qt::Key_End, Qt::ControlModifier); }));
    if (target.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS) != target.length())
        faults << QStringLiteral("Ctrl+End left the right box's caret before its end");

    if (target.toUtf8() != MemoBox::utf8Of(expected))
        faults << QStringLiteral("the right box holds other bytes than the chain's");
    if (source.length() != 0)
        faults << QStringLiteral("source not empty");
    reportSetup(setup);
    return reportCheck(faults);
}

// The same steps on the toolkit's own plain text boxes, the chain run inline
// through the line list the window had for them: the whole chain is one
// block of the UI thread.
int caseLongLinePeer(TimedApplication &, QString roster)
{
    Window window;
    QPlainTextEdit &source = window.peerOver(*window.source);
    QPlainTextEdit &target = window.peerOver(*window.target);
    const QString expected = expectedTarget(roster);
    readyToPaste(source, roster);
    QStringList faults;

    report("peer_paste_ms", timed([&] { source.paste(); }));
    if (source.toPlainText() != roster)
        faults << QStringLiteral("the paste holds another text");

    QTextCursor start(source.document()->findBlockByNumber(bench::kLongLinePlace));
    source.setTextCursor(start);
    settle();
    report("peer_end_ms", timed([&] { press(source, Qt::Key_End); }));
    if (source.textCursor().blockNumber() != bench::kLongLinePlace
        || !source.textCursor().atBlockEnd())
        faults << QStringLiteral("End left the caret elsewhere than at the long line's end");
    // Told, not checked: the toolkit's box did not scroll to the end of a
    // line of 10^7 characters (its widths are fixed-point numbers of at most
    // 2^25 pixels).
    report("peer_view_followed",
           source.horizontalScrollBar()->value() > 0 ? QStringLiteral("yes")
                                                     : QStringLiteral("no"));

    const Setup setup = settledSetup(std::move(roster));
    PlainTextLineList sourceLines(source);
    PlainTextLineList targetLines(target);
    const double chainMs = timed([&] { testsupport::runChain(sourceLines, targetLines); });
    report("peer_chain_ms", chainMs);
    report("peer_block_ms", chainMs);
    report("peak_kb", (long long)bench::statusKb("VmHWM"));

    target.setFocus();
    settle();
    report("peer_target_end_ms", timed([&] { press(target, Qt::Key_End, Qt::ControlModifier); }));
    if (!target.textCursor().atEnd())
        faults << QStringLiteral("Ctrl+End left the right box's caret before its end");

    QString held = target.document()->toRawText();
    held.replace(QChar::ParagraphSeparator, u'\n');
    if (held != expected)
        faults << QStringLiteral("the right box holds another text than the chain's");
    if (!source.document()->isEmpty())
        faults << QStringLiteral("source not empty");
    reportSetup(setup);
    return reportCheck(faults);
}
