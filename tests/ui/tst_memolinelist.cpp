/*
 * Runs MemoLineList over real QPlainTextEdit boxes, reading and writing their text as a list of
 * lines. Each test fills a new box, puts a list over it and compares what the list or the box then
 * holds; the rows come from the _data function of the same name, which Qt Test runs first. The
 * expected lines rest on one rule: a break closes the line before it, so a break at the end of the
 * text starts no further line. The last test turns to the document's undo history.
 */
#include "memolinelist.h"

#include <QPlainTextEdit>
#include <QTest>
#include <QTextDocument>

class TestMemoLineList : public QObject
{
    Q_OBJECT

private slots:
    void readsTheLinesOfTheBox_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("empty") << "" << QStringList{};
        QTest::newRow("closing break does not count") << "a\nb\n" << QStringList{"a", "b"};
        QTest::newRow("pasted CR LF") << "a\r\nb\r\n" << QStringList{"a", "b"};
        QTest::newRow("lone CR") << "a\rb" << QStringList{"a", "b"};
        QTest::newRow("blank line inside") << "a\n\nb" << QStringList{"a", "", "b"};
        // The first break closes "a" and the second closes the blank line, so there are two lines,
        // not three.
        QTest::newRow("two closing breaks") << "a\n\n" << QStringList{"a", ""};
        // QPlainTextEdit::toPlainText() turns no-break spaces into plain ones, so lines taken from
        // it would fail here.
        QTest::newRow("no-break space kept")
            << QString("a\u00a0b") << QStringList{QString("a\u00a0b")};
        QTest::newRow("long line whole") << QString(5000, u'x') << QStringList{QString(5000, u'x')};
    }
    void readsTheLinesOfTheBox()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QPlainTextEdit memo;
        memo.insertPlainText(text);
        MemoLineList list(memo);
        QCOMPARE(list.count(), lines.size());
        QCOMPARE(list.lines(), lines);
        for (int i = 0; i < lines.size(); ++i)
            QCOMPARE(list.line(i), lines.at(i));
        // One index past the last line gives an empty text; for the "empty" row that is index 0.
        QCOMPARE(list.line(lines.size()), QString());
    }

    void appends_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("into an empty box") << ""
                                           << "x\r\ny" << QStringList{"x", "y"};
        // The open line has to be closed first, or the box would hold the single line "ab".
        QTest::newRow("after a last line without break") << "a"
                                                         << "b" << QStringList{"a", "b"};
        QTest::newRow("after a closing break") << "a\n"
                                               << "b" << QStringList{"a", "b"};
        QTest::newRow("empty text is a blank line") << "a"
                                                    << "" << QStringList{"a", ""};
        // An empty text reads as no lines, so the box must end up holding a break for this blank
        // line to count.
        QTest::newRow("blank line into an empty box") << ""
                                                      << "" << QStringList{""};
        QTest::newRow("after a blank last line") << "a\n\n"
                                                 << "b" << QStringList{"a", "", "b"};
    }
    void appends()
    {
        QFETCH(QString, before);
        QFETCH(QString, text);
        QFETCH(QStringList, after);
        QPlainTextEdit memo;
        memo.setPlainText(before);
        MemoLineList list(memo);
        list.append(text);
        QCOMPARE(list.lines(), after);
        QCOMPARE(list.count(), after.size());
    }

    void replacesAllLines_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("none") << QStringList{};
        QTest::newRow("some") << QStringList{"b", "d"};
        // With breaks only between them these lines give "b\n", which reads back as "b" alone; the
        // last one needs a closing break too.
        QTest::newRow("a blank last line survives") << QStringList{"b", ""};
        QTest::newRow("only a blank line") << QStringList{""};
    }
    void replacesAllLines()
    {
        QFETCH(QStringList, lines);
        QPlainTextEdit memo;
        // Four lines, more than any row writes, so a leftover would show.
        memo.setPlainText("a\nb\nc\nd");
        MemoLineList list(memo);
        list.replaceLines(lines);
        QCOMPARE(list.lines(), lines);
        QCOMPARE(list.count(), lines.size());
    }

    void deletesALine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("first") << "a\nb\nc" << 0 << QStringList{"b", "c"};
        QTest::newRow("middle") << "a\nb\nc\n" << 1 << QStringList{"a", "c"};
        QTest::newRow("last without break") << "a\nb" << 1 << QStringList{"a"};
        // Two lines have the indexes 0 and 1; deleting index 2 changes nothing.
        QTest::newRow("past the end") << "a\nb" << 2 << QStringList{"a", "b"};
        QTest::newRow("a blank line") << "a\n\nb" << 1 << QStringList{"a", "b"};
    }
    void deletesALine()
    {
        QFETCH(QString, text);
        QFETCH(int, index);
        QFETCH(QStringList, after);
        QPlainTextEdit memo;
        memo.setPlainText(text);
        MemoLineList list(memo);
        list.deleteLine(index);
        QCOMPARE(list.lines(), after);
    }

    // What the list writes cannot be undone, and the steps the user could
    // undo before it are gone; the user's own edits after it are recorded.
    void writesLeaveNoHistory_data()
    {
        QTest::addColumn<QString>("write");
        QTest::newRow("append") << "append";
        QTest::newRow("append into an emptied box") << "append after emptying";
        QTest::newRow("delete a line") << "delete";
        QTest::newRow("replace the lines") << "replace";
    }
    void writesLeaveNoHistory()
    {
        QFETCH(QString, write);
        QPlainTextEdit memo;
        // insertPlainText() records an undo step, where setPlainText() would clear the history and
        // leave nothing for the write to drop.
        memo.insertPlainText("typed\nlines\n");
        MemoLineList list(memo);
        if (write == "append") {
            list.append("new");
        } else if (write == "append after emptying") {
            // textCursor() returns a copy, yet removing its selection edits the document itself.
            // The box is then empty but still has undo steps.
            memo.selectAll();
            memo.textCursor().removeSelectedText();
            list.append("new");
        } else if (write == "delete") {
            list.deleteLine(0);
        } else {
            list.replaceLines({"other"});
        }
        const QString written = memo.toPlainText();
        QVERIFY(!memo.document()->isUndoAvailable());
        QVERIFY(!memo.document()->isRedoAvailable());
        memo.undo();
        QCOMPARE(memo.toPlainText(), written);

        // The write must leave recording switched on: text put in afterwards makes an undo step,
        // and undoing it goes back to the written text, no further.
        memo.moveCursor(QTextCursor::End);
        memo.insertPlainText("more");
        QVERIFY(memo.document()->isUndoAvailable());
        memo.undo();
        QCOMPARE(memo.toPlainText(), written);
    }
};

QTEST_MAIN(TestMemoLineList)
#include "tst_memolinelist.moc"
