// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "memobox.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>

namespace {

// How the user brings a text into the box, and takes it out.
enum class Way { Paste, Drop, MiddleClick };
enum class Out { Copy, Cut, Select };

// Texts as the user puts them on the clipboard, in UTF-8, and as the box
// holds them: the same, with the box's LF for every line break.
struct Sample
{
    const char *name;
    QByteArray pasted;
    QByteArray held;
};

const QByteArray bom = QByteArrayLiteral("\xEF\xBB\xBF");

QList<Sample> samples()
{
    const auto same = [](const char *name, const QByteArray &text) {
        return Sample{name, text, text};
    };
    return {
        same("NUL first", QByteArrayLiteral("\0abc\n")),
        same("NUL in the middle, as users paste it", QByteArrayLiteral("x\0y\nplain\n\0\nz\n")),
        same("NUL last", QByteArrayLiteral("a\nb\0")),
        same("a line that is only NUL", QByteArrayLiteral("a\n\0\nb")),
        same("NUL alone", QByteArrayLiteral("\0")),
        {"NUL beside CR LF", QByteArrayLiteral("a\0\r\n\0b\r\n\0"),
         QByteArrayLiteral("a\0\n\0b\n\0")},
        {"NUL beside CR", QByteArrayLiteral("\0\r\0\r"), QByteArrayLiteral("\0\n\0\n")},
        same("leading byte order mark", bom + "alpha\nbeta\n"),
        same("inner byte order mark", "alpha" + bom + "\nbeta" + bom),
        same("byte order mark and NUL", bom + QByteArrayLiteral("\0alpha\n\0")),
        same("no NUL, no mark", "alpha\nbeta\n"),
    };
}

// The start of the box's first row, where the mouse drops or clicks.
QPoint firstRow(const MemoBox &box)
{
    return QPoint(1, int(box.SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, 0L)) / 2);
}

// Brings the text into the box as the user does: a drop and a middle click
// insert it at the start, where the mouse is, a paste where the caret is.
void bringIn(MemoBox &box, const QByteArray &utf8, Way way)
{
    const QString text = MemoBox::textOf(utf8);
    switch (way) {
    case Way::Paste:
        QApplication::clipboard()->setText(text);
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
        break;
    case Way::Drop: {
        QMimeData dragged;
        dragged.setText(text);
        const QPoint at = firstRow(box);
        QDragEnterEvent enter(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box.viewport(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box.viewport(), &move);
        QDropEvent drop(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box.viewport(), &drop);
        QVERIFY(drop.isAccepted());
        break;
    }
    case Way::MiddleClick:
        QApplication::clipboard()->setText(text, QClipboard::Selection);
        QTest::mouseClick(box.viewport(), Qt::MiddleButton, Qt::NoModifier, firstRow(box));
        break;
    }
}

// What Ctrl+A and Ctrl+C put on the clipboard, in UTF-8.
QByteArray copiedAll(MemoBox &box)
{
    QApplication::clipboard()->clear();
    QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
    return MemoBox::utf8Of(QApplication::clipboard()->text());
}

} // namespace

// Text that goes through the clipboard and drag and drop keeps every
// character, NUL and the byte order mark included: what is pasted, dropped
// or middle-clicked into the box is what the box holds, and what the box
// holds is what copying puts on the clipboard.
class TestClipboardText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyCharacterComesIn_data()
    {
        QTest::addColumn<int>("way");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("pasted");
        QTest::addColumn<QByteArray>("held");
        for (const Sample &sample : samples()) {
            // Ctrl+A and Ctrl+V replace the whole text; a drop and a middle
            // click insert before what the box holds.
            QTest::addRow("%s, Ctrl+V", sample.name)
                << int(Way::Paste) << QByteArray("old\n") << sample.pasted << sample.held;
            QTest::addRow("%s, dropped", sample.name)
                << int(Way::Drop) << QByteArray("old") << sample.pasted << sample.held + "old";
            QTest::addRow("%s, middle click", sample.name)
                << int(Way::MiddleClick) << QByteArray("old") << sample.pasted
                << sample.held + "old";
        }
    }
    void everyCharacterComesIn()
    {
        QFETCH(int, way);
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, pasted);
        QFETCH(QByteArray, held);
        if (Way(way) == Way::MiddleClick && !QApplication::clipboard()->supportsSelection())
            QSKIP("This platform has no selection to paste with a middle click.");
        MemoBox box;
        box.resize(300, 200);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        box.setPlainText(MemoBox::textOf(before));
        if (Way(way) == Way::Paste)
            QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
        bringIn(box, pasted, Way(way));
        QCOMPARE(box.toUtf8(), held);

        // Copying gives back all the box holds.
        QCOMPARE(copiedAll(box), held);

        // One step to undo, and redoing it brings back every character.
        QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(box.toUtf8(), before);
        QTest::keyClick(&box, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(box.toUtf8(), held);
    }

    // What the box holds goes out whole: copied, cut, or selected for a
    // middle click elsewhere.
    void everyCharacterGoesOut_data()
    {
        QTest::addColumn<int>("way");
        QTest::addColumn<QByteArray>("held");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QByteArray>("copied");
        const auto addRows = [](const char *name, const QByteArray &held, int from, int to) {
            const QByteArray copied = held.mid(from, to - from);
            QTest::addRow("%s, Ctrl+C", name) << int(Out::Copy) << held << from << to << copied;
            QTest::addRow("%s, Ctrl+X", name) << int(Out::Cut) << held << from << to << copied;
            QTest::addRow("%s, selected", name) << int(Out::Select) << held << from << to << copied;
        };
        for (const Sample &sample : samples())
            addRows(sample.name, sample.held, 0, int(sample.held.size()));
        // Spaces beside NULs stay spaces.
        const QByteArray spaced = QByteArrayLiteral("a \0 b\0  \n \0");
        addRows("part of a line, NULs and spaces", spaced, 1, 8);
        addRows("spaces and NULs over two lines", spaced, 3, int(spaced.size()));
        addRows("a space alone", spaced, 1, 2);
        addRows("a NUL alone", spaced, 2, 3);
    }
    void everyCharacterGoesOut()
    {
        QFETCH(int, way);
        QFETCH(QByteArray, held);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QByteArray, copied);
        QClipboard *clipboard = QApplication::clipboard();
        const auto mode = Out(way) == Out::Select ? QClipboard::Selection : QClipboard::Clipboard;
        if (mode == QClipboard::Selection && !clipboard->supportsSelection())
            QSKIP("This platform has no selection to paste with a middle click.");
        clipboard->clear(mode);
        MemoBox box;
        box.setPlainText(MemoBox::textOf(held));
        box.SendScintilla(QsciScintillaBase::SCI_SETSEL, from, long(to));
        if (Out(way) == Out::Copy)
            QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
        if (Out(way) == Out::Cut)
            QTest::keyClick(&box, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(MemoBox::utf8Of(clipboard->text(mode)), copied);
        const QByteArray left =
            Out(way) == Out::Cut ? QByteArray(held).remove(from, to - from) : held;
        QCOMPARE(box.toUtf8(), left);
    }

    // A paste that a read-only box refuses leaves nothing behind that could
    // change what the user types later.
    void refusedPasteLeavesTypingAlone()
    {
        MemoBox box;
        box.setReadOnly(true);
        QApplication::clipboard()->setText(QString(QChar(0)));
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box.toUtf8(), QByteArray());
        box.setReadOnly(false);
        QTest::keyClicks(&box, QStringLiteral("a"));
        QCOMPARE(box.toUtf8(), QByteArray("a"));
    }
};

QTEST_MAIN(TestClipboardText)
#include "tst_clipboardtext.moc"
