// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "memobox.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QMimeData>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <cstdio>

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

// Another program on the same desktop, to go through the clipboard that
// programs share: on X11 the users' own xclip, which takes and prints the
// very bytes; on Windows this test program itself, started again as a plain
// Qt program (see main()). Elsewhere there is none.
QString otherProgram()
{
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        return QStandardPaths::findExecutable(QStringLiteral("xclip"));
    if (QGuiApplication::platformName() == QLatin1String("windows"))
        return QCoreApplication::applicationFilePath();
    return {};
}

// Starts the other program with the text on the clipboard, holding it there
// until this program takes the clipboard over (xclip) or the program is
// stopped.
bool putByOtherProgram(QProcess &other, const QByteArray &utf8)
{
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        // Qt tells of the new owner of the clipboard.
        QSignalSpy taken(QApplication::clipboard(), &QClipboard::dataChanged);
        other.start(otherProgram(), {"-quiet", "-selection", "clipboard", "-i"});
        other.write(utf8);
        other.closeWriteChannel();
        return taken.wait(10000);
    }
    QSignalSpy said(&other, &QProcess::readyReadStandardOutput);
    other.start(otherProgram(), {"--put", QString::fromLatin1(utf8.toHex())});
    return said.wait(30000) && other.readAllStandardOutput().trimmed() == "ready";
}

// Stops the other program if it still runs. On X11 this program takes the
// clipboard over first, and xclip stops by itself: killed while it owns the
// clipboard, the news of a clipboard without owner can come late, in the
// next test, as if it told of the next owner.
void stopOtherProgram(QProcess &other)
{
    if (other.state() == QProcess::NotRunning)
        return;
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        QApplication::clipboard()->setText(QString());
        if (other.waitForFinished(5000))
            return;
    }
    other.kill();
    other.waitForFinished();
}

// What goes between programs of a text, where it is not the whole text.
struct Carried
{
    QByteArray text;
    const char *why = nullptr;
};

QByteArray upToNul(const QByteArray &utf8)
{
    return utf8.contains('\0') ? utf8.first(utf8.indexOf('\0')) : utf8;
}

// Text on the Windows clipboard ends at its first NUL, as the system's
// Unicode text does, and Qt there reads it as UTF-16 that drops a byte order
// mark at the start. On X11 the bytes go whole, but Qt reads another
// program's text as UTF-8 that drops a byte order mark at the start, after
// taking a NUL at the end for a C string's end.
Carried carriedIn(const QByteArray &utf8)
{
    const bool windows = QGuiApplication::platformName() == QLatin1String("windows");
    QByteArray text = windows ? upToNul(utf8) : utf8;
    if (!windows && text.endsWith('\0'))
        text.chop(1);
    if (text.startsWith(bom))
        text.remove(0, bom.size());
    if (windows)
        return {text,
                "Text on the Windows clipboard ends at its first NUL, and Qt drops a "
                "byte order mark at the start."};
    return {text, "Qt on X11 drops a NUL at the end and a byte order mark at the start."};
}

// xclip prints the very bytes this program hands it; on Windows the other
// program is a Qt program.
Carried carriedOut(const QByteArray &utf8)
{
    if (QGuiApplication::platformName() == QLatin1String("windows"))
        return carriedIn(utf8);
    return {utf8};
}

// What the other program reads from the clipboard, this program handing it
// over meanwhile.
QByteArray readByOtherProgram()
{
    QProcess other;
    QSignalSpy finished(&other, &QProcess::finished);
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        other.start(otherProgram(), {"-selection", "clipboard", "-o"});
    else
        other.start(otherProgram(), {"--get"});
    if (!finished.wait(30000))
        return "(the other program did not finish)";
    const QByteArray printed = other.readAllStandardOutput();
    return QGuiApplication::platformName() == QLatin1String("xcb")
        ? printed
        : QByteArray::fromHex(printed.trimmed());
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

    // Between programs, through the clipboard the desktop shares: all that
    // the platform carries arrives, both ways.
    void betweenPrograms_data()
    {
        QTest::addColumn<QByteArray>("pasted");
        QTest::addColumn<QByteArray>("held");
        for (const Sample &sample : samples())
            QTest::newRow(sample.name) << sample.pasted << sample.held;
    }
    void betweenPrograms()
    {
        QFETCH(QByteArray, pasted);
        QFETCH(QByteArray, held);
        if (otherProgram().isEmpty())
            QSKIP("No other program shares this platform's clipboard.");
        MemoBox box;
        QProcess other;
        const auto stop = qScopeGuard([&other] { stopOtherProgram(other); });
        QVERIFY(putByOtherProgram(other, pasted));
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
        const Carried in = carriedIn(held);
        if (in.text != held)
            QEXPECT_FAIL("", in.why, Continue);
        QCOMPARE(box.toUtf8(), held);
        QCOMPARE(box.toUtf8(), in.text);

        // Copying takes the clipboard over, and xclip stops.
        box.setPlainText(MemoBox::textOf(held));
        QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
        const QByteArray read = readByOtherProgram();
        const Carried out = carriedOut(held);
        if (out.text != held)
            QEXPECT_FAIL("", out.why, Continue);
        QCOMPARE(read, held);
        QCOMPARE(read, out.text);
    }
};

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Started again as the other program of the tests between programs.
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 3 && arguments.at(1) == QLatin1String("--put")) {
        QApplication::clipboard()->setText(
            MemoBox::textOf(QByteArray::fromHex(arguments.at(2).toLatin1())));
        std::fputs("ready\n", stdout);
        std::fflush(stdout);
        // Until the test stops it.
        QTimer::singleShot(60000, &app, &QCoreApplication::quit);
        return app.exec();
    }
    if (arguments.size() == 2 && arguments.at(1) == QLatin1String("--get")) {
        const QByteArray read = MemoBox::utf8Of(QApplication::clipboard()->text()).toHex();
        std::fputs(read.constData(), stdout);
        return 0;
    }
    TestClipboardText test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_clipboardtext.moc"
