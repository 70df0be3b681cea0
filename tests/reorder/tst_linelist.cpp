/*
 * Pins down how text splits into lines and how a StringLineList reads, deletes and appends them.
 * The _data() functions feed the test of the same name, which builds a list from a row, applies
 * one operation and compares the resulting lines. Appending breaks its text as reading does,
 * except that empty text adds a blank line where reading it gives none.
 */
#include "stringlinelist.h"

#include <QTest>

using reorder::StringLineList;

class TestLineList : public QObject
{
    Q_OBJECT

private slots:
    void countsLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");

        QTest::newRow("empty") << "" << QStringList{};
        QTest::newRow("one line") << "a" << QStringList{"a"};
        QTest::newRow("closing CR LF does not count") << "a\r\nb\r\n" << QStringList{"a", "b"};
        QTest::newRow("LF") << "a\nb" << QStringList{"a", "b"};
        QTest::newRow("lone CR") << "a\rb\r" << QStringList{"a", "b"};
        QTest::newRow("mixed breaks") << "a\r\nb\nc\rd" << QStringList{"a", "b", "c", "d"};
        // A break ends the line before it even if that line is empty, so "\r\n" is one blank line,
        // while the empty text is no line at all.
        QTest::newRow("only a break") << "\r\n" << QStringList{""};
        QTest::newRow("two closing breaks") << "a\n\n" << QStringList{"a", ""};
        QTest::newRow("blank inside") << "a\n\nb" << QStringList{"a", "", "b"};
        QTest::newRow("spaces are a line") << "  " << QStringList{"  "};
        // Only CR followed by LF is one break. Here LF ends "a" and the CR after it ends an empty
        // line.
        QTest::newRow("LF CR is two breaks") << "a\n\rb" << QStringList{"a", "", "b"};
    }
    void countsLines()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        const StringLineList list = StringLineList::fromText(text);
        QCOMPARE(list.count(), lines.size());
        QCOMPARE(list.lines(), lines);
        for (int i = 0; i < lines.size(); ++i)
            QCOMPARE(list.line(i), lines.at(i));
    }

    void readsEmptyAtOrPastTheCount()
    {
        const StringLineList list({"a", "b"});
        QCOMPARE(list.line(2), QString());
        QCOMPARE(list.line(100), QString());
        QVERIFY(StringLineList().line(0).isEmpty());
    }

    void deletesALineAndMovesTheRestUp()
    {
        StringLineList list({"a", "b", "c"});
        list.deleteLine(1);
        QCOMPARE(list.lines(), QStringList({"a", "c"}));
        // Deleting past the end must leave the list alone: two lines remain, so index 5 names
        // none.
        list.deleteLine(5);
        QCOMPARE(list.count(), 2);
    }

    void appends_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("after");

        QTest::newRow("one line") << QStringList{"a"} << "b" << QStringList{"a", "b"};
        QTest::newRow("empty text adds a blank line") << QStringList{"a"} << "" << QStringList{"a", ""};
        QTest::newRow("into an empty list") << QStringList{} << "x" << QStringList{"x"};
        QTest::newRow("pieces become lines") << QStringList{} << "x\r\ny\r\nz" << QStringList{"x", "y", "z"};
    }
    void appends()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, text);
        QFETCH(QStringList, after);
        StringLineList list(before);
        list.append(text);
        QCOMPARE(list.lines(), after);
    }

    void appendingLinesIsAppendingTheirText_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("lines");
        // Joining no lines gives the empty text, and appending that adds one blank line, so
        // appendLines() must add one for an empty list too.
        QTest::newRow("no lines add a blank line") << QStringList{"a"} << QStringList{};
        QTest::newRow("some lines") << QStringList{"a"} << QStringList{"b", "c"};
        QTest::newRow("into an empty list") << QStringList{} << QStringList{"x"};
        QTest::newRow("a blank line among them") << QStringList{} << QStringList{"x", "", "y"};
    }
    void appendingLinesIsAppendingTheirText()
    {
        QFETCH(QStringList, before);
        QFETCH(QStringList, lines);
        StringLineList byLines(before), byText(before);
        byLines.appendLines(lines);
        byText.append(lines.join("\r\n"));
        QCOMPARE(byLines.lines(), byText.lines());
        // The qMax covers the row without lines: one line before and none given still make two.
        QCOMPARE(byLines.count(), before.size() + qMax(qsizetype(1), lines.size()));
    }
};

QTEST_APPLESS_MAIN(TestLineList)
#include "tst_linelist.moc"
