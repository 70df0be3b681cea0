// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "inlinechain.h"
#include "reorderpass.h"
#include "sourcelines.h"
#include "stringlinelist.h"

#include <QLocale>
#include <QTest>
#include <bit>

using namespace reorder;
using namespace testsupport;

namespace {

// Names each line by its own index, so an expected order can be written as a string of indexes.
QStringList names(int n)
{
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << QString::number(i);
    return out;
}

QStringList byIndex(const QString &order)
{
    return order.split(u' ', Qt::SkipEmptyParts);
}

// A lower case no locale has: capital "I" becomes dotless "ı" even in the C
// locale, where Qt's own makes it "i".
QString dotlessCapitalI(const QLocale &locale, const QString &text)
{
    // The replacement comes first, on a copy, so that toLower() never sees a capital "I"; "ı" is
    // already lower case and passes through unchanged.
    return locale.toLower(QString(text).replace(u'I', u'ı'));
}

// Keeps both kinds of call in one list, so a test can check their order as well as their values.
// startNextPass() only records the request; the test has to run the next pass itself.
class RecordingHost final : public PassHost
{
public:
    void startNextPass() override { events << "next"; }
    void showTargetCount(int count) override { events << QString::number(count); }
    QStringList events;
};

} // namespace

class TestReorderPass : public QObject
{
    Q_OBJECT

private slots:
    // The default locale belongs to the whole process and edgeCases() changes it, so it is put
    // back after each test function and data row.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    // "order" lists the original indexes as they arrive in the target, and "counts" holds the size
    // of the target after each pass.
    void distinctNames_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("order");
        QTest::addColumn<QList<int>>("counts");

        QTest::newRow("1") << 1 << "0" << QList<int>{1};
        QTest::newRow("2") << 2 << "0 1" << QList<int>{1, 2};
        QTest::newRow("3") << 3 << "0 2 1" << QList<int>{2, 3};
        QTest::newRow("4") << 4 << "0 2 1 3" << QList<int>{2, 3, 4};
        // Removing a line moves the next one into its place, and the walk then steps past it, so a
        // pass over distinct lines takes every other one. Of 0 to 4 the first pass takes 0, 2 and
        // 4, the second takes 1 from the remaining 1 and 3, and the third takes 3: counts 3, 4, 5.
        QTest::newRow("5") << 5 << "0 2 4 1 3" << QList<int>{3, 4, 5};
        QTest::newRow("6") << 6 << "0 2 4 1 5 3" << QList<int>{3, 5, 6};
        QTest::newRow("7") << 7 << "0 2 4 6 1 5 3" << QList<int>{4, 6, 7};
        QTest::newRow("8") << 8 << "0 2 4 6 1 5 3 7" << QList<int>{4, 6, 7, 8};
        QTest::newRow("9") << 9 << "0 2 4 6 8 1 5 3 7" << QList<int>{5, 7, 8, 9};
        QTest::newRow("10") << 10 << "0 2 4 6 8 1 5 9 3 7" << QList<int>{5, 8, 9, 10};
        QTest::newRow("11") << 11 << "0 2 4 6 8 10 1 5 9 3 7" << QList<int>{6, 9, 10, 11};
        QTest::newRow("12") << 12 << "0 2 4 6 8 10 1 5 9 3 11 7" << QList<int>{6, 9, 11, 12};
    }
    void distinctNames()
    {
        QFETCH(int, n);
        QFETCH(QString, order);
        QFETCH(QList<int>, counts);

        StringLineList source(names(n));
        StringLineList target;
        const ChainReport report = runChain(source, target);

        QCOMPARE(target.lines(), byIndex(order));
        QCOMPARE(report.counts, counts);
        QCOMPARE(report.passes, counts.size());
        // floor(log2 n) + 1 passes for distinct, non-blank lines.
        QCOMPARE(report.passes, int(std::bit_width(unsigned(n))));
        // None of these lines is blank, so the chain must leave the source empty.
        QCOMPARE(source.count(), 0);
    }

    void edgeCases_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("sourceText");
        QTest::addColumn<QStringList>("targetBefore");
        QTest::addColumn<QStringList>("targetAfter");
        QTest::addColumn<QList<int>>("counts");
        QTest::addColumn<QStringList>("sourceAfter");

        const QStringList none;
        QTest::newRow("starting roster")
            << "zh_CN"
            << "张三\r\n李四\r\n王五" << none << QStringList{"张三", "王五", "李四"}
            << QList<int>{2, 3} << none;
        // The first pass takes "x" and refuses the second "x" as a repeat. The second pass takes
        // "y" and steps past the "x" that moves up, which leaves it for a third pass.
        QTest::newRow("a duplicate waits for a later pass")
            << "C"
            << "x\ny\nx" << none << QStringList{"x", "y", "x"} << QList<int>{1, 2, 3} << none;
        // A pass takes a name once, so four copies need four passes.
        QTest::newRow("many copies all arrive")
            << "C"
            << "x\nx\nx\nx" << none << QStringList{"x", "x", "x", "x"} << QList<int>{1, 2, 3, 4}
            << none;
        // Counts include what the target already held: two old lines plus two moved make 4, then
        // 5. The old lines do not take part in the reordering.
        QTest::newRow("target keeps what it held")
            << "C"
            << "a\nb\nc" << QStringList{"old1", "old2"}
            << QStringList{"old1", "old2", "a", "c", "b"} << QList<int>{4, 5} << none;
        // One pass still runs and reports the count of the target, here the one line it held.
        QTest::newRow("empty source appends nothing")
            << "C"
            << "" << QStringList{"old"} << QStringList{"old"} << QList<int>{1} << none;
        QTest::newRow("single line")
            << "C"
            << "solo" << none << QStringList{"solo"} << QList<int>{1} << none;
        QTest::newRow("a trailing break changes nothing")
            << "C"
            << "a\r\nb\r\nc\r\n"
            << none << QStringList{"a", "c", "b"} << QList<int>{2, 3} << none;
        QTest::newRow("a line of spaces is a name")
            << "C"
            << "   \nb" << none << QStringList{"   ", "b"} << QList<int>{1, 2} << none;
        // The first pass takes "a" and "b" and leaves the blank line. The second finds nothing to
        // take, reports 2 again and starts no further pass, which keeps the chain from running
        // forever.
        QTest::newRow("a blank line ends the chain and stays")
            << "C"
            << "a\n\nb" << none << QStringList{"a", "b"} << QList<int>{2, 2} << QStringList{""};
        QTest::newRow("two closing breaks leave a blank line")
            << "C"
            << "a\nb\n\n"
            << none << QStringList{"a", "b"} << QList<int>{1, 2, 2} << QStringList{""};
        QTest::newRow("only blank lines") << "C"
                                          << "\n\n"
                                          << none << none << QList<int>{0} << QStringList{"", ""};
    }
    // The locale has to be set before the chain runs, because runChain() is given no locale of its
    // own here.
    void edgeCases()
    {
        QFETCH(QString, locale);
        QFETCH(QString, sourceText);
        QFETCH(QStringList, targetBefore);
        QFETCH(QStringList, targetAfter);
        QFETCH(QList<int>, counts);
        QFETCH(QStringList, sourceAfter);

        QLocale::setDefault(QLocale(locale));
        StringLineList source = StringLineList::fromText(sourceText);
        StringLineList target(targetBefore);
        const ChainReport report = runChain(source, target);

        QCOMPARE(target.lines(), targetAfter);
        QCOMPARE(report.counts, counts);
        QCOMPARE(source.lines(), sourceAfter);
    }

    void longLinesMoveWhole()
    {
        const QString longA(5000, u'a');
        // The "c" is the 4097th character, so a copy cut at 4096 would lose it and fail the
        // comparison.
        const QString longB = QString(4096, u'b') + u'c';
        StringLineList source({longA, "short", longB});
        StringLineList target;
        runChain(source, target);
        QCOMPARE(target.lines(), QStringList({longA, longB, "short"}));
    }

    // Of three lines the first pass moves "a" and "c" and asks for another pass because "b" is
    // left. The second empties the source, so it only reports the count, which is the target's
    // total of 3 and not the one line moved.
    void passStartsTheNextBeforeReportingItsCount()
    {
        StringLineList source({"a", "b", "c"});
        StringLineList target;
        RecordingHost host;
        const PassResult first = ReorderPass(source, target, host);
        QCOMPARE(host.events, QStringList({"next", "2"}));
        QCOMPARE(first.moved, 2);
        QVERIFY(first.nextPassStarted);

        host.events.clear();
        const PassResult last = ReorderPass(source, target, host);
        QCOMPARE(host.events, QStringList({"3"}));
        QVERIFY(!last.nextPassStarted);
    }

    // Whoever runs the passes says how letter case is lowered (Qt's own
    // ignores the locale on Windows): every walk must compare lines by the
    // fold it is given.
    void theGivenLowerCaseDecidesEquality()
    {
        const CaseFold fold(QLocale::c(), dotlessCapitalI);
        const QStringList lines{"I", "x", "ı"};
        // Without a fold of its own the plan uses the default one, where "I" and "ı" differ. Once
        // "I" is taken, "x" moves up and is stepped over, and "ı" is taken as a new name.
        QCOMPARE(linesAt(lines, planPass(lines).takenAt), QStringList({"I", "ı"}));

        // Under the given fold both lines become "ı", so the last one is refused as a repeat.
        QCOMPARE(linesAt(lines, planPass(lines, fold).takenAt), QStringList{"I"});
        const SourceLines read(lines, fold);
        QCOMPARE(read.linesAt(read.planPass().takenAt), QStringList{"I"});

        StringLineList source(lines), target;
        RecordingHost host;
        ReorderPass(source, target, host, fold);
        QCOMPARE(target.lines(), QStringList{"I"});

        // A pass over repeats of one name takes one line of many, and the
        // lines left are sorted into groups by the same fold.
        QStringList repeats;
        // Eighty lines that are one name under the given fold: the first pass takes one and leaves
        // 79, enough repeats for the lines to be grouped.
        for (int i = 0; i < 40; ++i)
            repeats += QStringList{"I", "ı"};
        SourceLines carried(repeats, fold);
        const PassPlan first = carried.planPass();
        carried = std::move(carried).afterPass(first);
        QVERIFY(carried.isGrouped());
        // A grouping by any fold that tells "I" from "ı" would yield two lines here instead of
        // one.
        QCOMPARE(carried.linesAt(carried.planPass().takenAt), QStringList{"ı"});
    }
};

QTEST_APPLESS_MAIN(TestReorderPass)
#include "tst_reorderpass.moc"
