// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "inlinechain.h"
#include "linelist.h"
#include "reorderpass.h"
#include "sourcelines.h"

#include <QLocale>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <QTest>

using namespace reorder;

namespace {

// Repeats the pattern as a whole: {"Ann", "Bo"} twice gives Ann, Bo, Ann, Bo. Runs of one name
// come from joining two calls.
QStringList repeated(const QStringList &pattern, int times)
{
    QStringList lines;
    for (int i = 0; i < times; ++i)
        lines += pattern;
    return lines;
}

// The numbers keep the names distinct in any letter case.
QStringList numbered(int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << QStringLiteral("name%1").arg(i);
    return names;
}

// Names drawn from a few, in any letter case, with blank lines among them.
QStringList drawn(quint32 seed, int count, const QStringList &names)
{
    QRandomGenerator random(seed);
    QStringList lines;
    for (int i = 0; i < count; ++i) {
        // One value beyond the last index stands for a blank line, so with three names about one
        // line in four is blank.
        const int pick = int(random.bounded(names.size() + 1));
        if (pick == names.size()) {
            lines << QString();
            continue;
        }
        QString name = names.at(pick);
        if (random.bounded(2))
            name = name.toUpper();
        lines << name;
    }
    return lines;
}

} // namespace

// A chain carried by SourceLines plans every pass as planPass() plans it
// from the plain lines, whether or not it has sorted them into groups.
class TestSourceLines : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // "grouped" tells whether the lines are sorted into groups at some point in the chain, not
    // whether they start that way.
    void plansAsThePlainWalkDoes_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("grouped");

        QTest::newRow("two names alternating") << repeated({"Ann", "Bo"}, 40) << "en_US" << true;
        QTest::newRow("two names in runs")
            << repeated({"Ann"}, 40) + repeated({"Bo"}, 40) << "en_US" << true;
        QTest::newRow("one name") << repeated({"张伟"}, 50) << "zh_CN" << true;
        QTest::newRow("letter case: one name")
            << repeated({"ann", "ANN", "Ann", "bo"}, 30) << "en_US" << true;
        // In Turkish "I" pairs with "ı" and "İ" with "i", so these four spellings are two names.
        QTest::newRow("Turkish: I and dotless i are one name")
            << repeated({"I", "ı", "i", "İ"}, 30) << "tr_TR" << true;
        QTest::newRow("English: I and i are one name")
            << repeated({"I", "ı", "i", "İ"}, 30) << "en_US" << true;
        QTest::newRow("blank lines among repeats")
            << repeated({"", "a", "", "b", "a"}, 30) << "en_US" << true;
        // The first pass takes nothing, so the loop ends before afterPass() could group anything.
        QTest::newRow("only blank lines") << repeated({""}, 40) << "en_US" << false;
        // The seven names go in passes of four, two and one, without a repeat that would call for
        // groups.
        QTest::newRow("distinct names never grouped")
            << QStringList{"a", "b", "c", "d", "e", "f", "g"} << "en_US" << false;
        QTest::newRow("repeats after a distinct start")
            << QStringList{"x", "y", "z", "w"} + repeated({"k", "K", "l"}, 30) << "en_US" << true;
        for (quint32 seed : {1u, 2u, 3u, 4u, 5u}) {
            QTest::addRow("drawn from three names, seed %u", seed)
                << drawn(seed, 300, {"Ann", "bo", "Çelik"}) << "en_US" << true;
            QTest::addRow("drawn from forty names, seed %u", seed)
                << drawn(seed, 2000, numbered(40)) << "en_US" << true;
        }
    }
    // Runs two chains side by side, one carried by SourceLines and one replanned from a plain list
    // after every pass, and compares them at each step. Both use the same fold, so a difference
    // can only come from how the lines are carried.
    void plansAsThePlainWalkDoes()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, locale);
        QFETCH(bool, grouped);
        const CaseFold fold = testsupport::programFold(QLocale(locale));

        SourceLines carried(lines, fold);
        QStringList plain = lines;
        bool everGrouped = false;
        // A pass that does not end the loop takes at least one line, so the bound leaves room for
        // the slowest chain and its closing empty pass: fifty copies of one name need fifty
        // passes, and the 51st finds nothing.
        for (int pass = 0; pass < lines.size() + 1; ++pass) {
            const PassPlan expected = planPass(plain, fold);
            const PassPlan plan = carried.planPass();
            QCOMPARE(plan.takenAt, expected.takenAt);
            QCOMPARE(carried.linesAt(plan.takenAt), linesAt(plain, expected.takenAt));
            QCOMPARE(plan.sourceCount, expected.sourceCount);
            if (expected.takenAt.isEmpty())
                break;
            plain = linesWithout(plain, expected.takenAt);
            // The plan's positions refer to the lines before this pass, so the plan has to be used
            // on the same state it was made from. That state is moved from and replaced by the
            // result.
            carried = std::move(carried).afterPass(plan);
            QCOMPARE(carried.lines(), plain);
            // Remembers a grouping from any pass, even if a later state is not grouped.
            everGrouped = everGrouped || carried.isGrouped();
        }
        QCOMPARE(everGrouped, grouped);
    }

    // Read from a text, CR LF, LF and CR each end a line, and a closing
    // break leaves no empty line after it.
    void readsTheLinesOfAText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");

        QTest::newRow("empty") << "" << QStringList{};
        QTest::newRow("one line, no break") << "Ann" << QStringList{"Ann"};
        QTest::newRow("closing break") << "Ann\n" << QStringList{"Ann"};
        QTest::newRow("every kind of break") << "a\r\nb\rc\nd" << QStringList{"a", "b", "c", "d"};
        // The breaks are LF, CR LF, CR and CR LF: four, each ending an empty line.
        QTest::newRow("blank lines of every kind") << "\n\r\n\r\r\n" << QStringList{"", "", "", ""};
        QTest::newRow("CR before CR LF") << "a\r\r\nb" << QStringList{"a", "", "b"};
        QTest::newRow("LF CR is two breaks") << "a\n\rb" << QStringList{"a", "", "b"};
        // U+2028, U+0085, vertical tab and form feed count as line ends elsewhere but not here.
        // The NUL is added as a QChar so that it becomes part of the string instead of ending the
        // literal.
        QTest::newRow("other characters stay in the line")
            << QStringLiteral("张\u2028三\u0085\uFDD0\u000B\u000C李") + QChar(0)
            << QStringList{QStringLiteral("张\u2028三\u0085\uFDD0\u000B\u000C李") + QChar(0)};
    }
    void readsTheLinesOfAText()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        // The UTF-8 array is a temporary that is gone after this statement, so the lines read
        // below must not depend on it staying alive.
        const SourceLines read = SourceLines::ofText(text.toUtf8());
        QCOMPARE(read.lines(), lines);
        QCOMPARE(read.count(), lines.size());
        const PassPlan plan = read.planPass();
        const PassPlan expected = planPass(lines);
        QCOMPARE(plan.takenAt, expected.takenAt);
        QCOMPARE(read.linesAt(plan.takenAt), linesAt(lines, expected.takenAt));
    }

    // The lines are kept as the box's UTF-8 and decoded one by one, as the
    // whole text would be: a byte order mark is a character, and each byte
    // that is no UTF-8 becomes U+FFFD without taking the break with it.
    void decodesEachLineAsTheWholeText_data()
    {
        QTest::addColumn<QByteArray>("utf8");
        QTest::addColumn<QStringList>("lines");
        // The literal is split after the mark because "A" is a hex digit and would otherwise be
        // read as part of the \xBF escape. The second mark shows that it is kept at the start of a
        // later line too.
        QTest::newRow("byte order mark")
            << QByteArray("\xEF\xBB\xBF"
                          "Ann\n\xEF\xBB\xBF")
            << QStringList{QStringLiteral("\uFEFFAnn"), QStringLiteral("\uFEFF")};
        QTest::newRow("four-byte characters")
            << QStringLiteral("\U00020000\U0001F600\r\n张").toUtf8()
            << QStringList{QStringLiteral("\U00020000\U0001F600"), QStringLiteral("张")};
        QTest::newRow("not UTF-8") << QByteArray("a\xFF\nb") << QStringList{"a\uFFFD", "b"};
        // The first two bytes of a three-byte character: each turns into its own U+FFFD, and the
        // LF still ends the line.
        QTest::newRow("cut short before a break")
            << QByteArray("a\xE5\xBC\nb") << QStringList{"a\uFFFD\uFFFD", "b"};
    }
    void decodesEachLineAsTheWholeText()
    {
        QFETCH(QByteArray, utf8);
        QFETCH(QStringList, lines);
        const SourceLines read = SourceLines::ofText(utf8);
        QCOMPARE(read.lines(), lines);
        QCOMPARE(read.linesAt({0}), lines.mid(0, 1));
        // By default the decoder drops a leading byte order mark; this flag keeps it as U+FEFF, as
        // the lines read one by one do.
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
        const QString whole = decoder.decode(utf8);
        QStringList wholeLines;
        // The spans are found in the decoded text, so start and length count UTF-16 units and not
        // bytes.
        for (const LineSpan &span : lineSpans(whole))
            wholeLines.append(whole.mid(span.start, span.length));
        QCOMPARE(read.lines(), wholeLines);
    }

    // The bytes a pass writes: the lines taken for the target and, when the
    // source is rewritten whole, the lines left; each line ended by LF,
    // whatever break it had, and every byte of it kept.
    void writesThePassesBytes_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QList<qsizetype>>("takenAt");
        QTest::addColumn<QByteArray>("taken");
        QTest::addColumn<QByteArray>("kept");
        QTest::addColumn<bool>("rewritten");

        QTest::newRow("every other line, rewritten whole")
            << QByteArray("a\nb\nc\nd\ne\n") << QList<qsizetype>{0, 2, 4} << QByteArray("a\nc\ne\n")
            << QByteArray("b\nd\n") << true;
        // "b" ended in CR and "d" had no break at all, yet both are written with LF.
        QTest::newRow("every kind of break, no closing one")
            << QByteArray("a\r\nb\rc\nd") << QList<qsizetype>{1, 3} << QByteArray("b\nd\n")
            << QByteArray("a\nc\n") << true;
        // The lengths are given because the constructor would otherwise stop at the NUL. The four
        // lines are an empty one, NUL and "x", an empty one, and a mark with "y".
        QTest::newRow("blank lines and NUL stay as they are")
            << QByteArray("\n\0x\n\n\xEF\xBB\xBFy\n", 10) << QList<qsizetype>{1, 3}
            << QByteArray("\0x\n\xEF\xBB\xBFy\n", 8) << QByteArray("\n\n") << true;
        // A source left with no lines still counts as rewritten: kept has a value, and that value
        // is empty.
        QTest::newRow("every line") << QByteArray("a\nb") << QList<qsizetype>{0, 1}
                                    << QByteArray("a\nb\n") << QByteArray() << true;
        QByteArray many;
        for (int i = 0; i < 60; ++i)
            many += "n" + QByteArray::number(i) + "\n";
        // Taking one line of sixty is not worth a rewrite, so kept has no value and the row's
        // "kept" column goes unused.
        QTest::newRow("one of many, deleted in place")
            << many << QList<qsizetype>{5} << QByteArray("n5\n") << QByteArray() << false;
    }
    void writesThePassesBytes()
    {
        QFETCH(QByteArray, text);
        QFETCH(QList<qsizetype>, takenAt);
        QFETCH(QByteArray, taken);
        QFETCH(QByteArray, kept);
        QFETCH(bool, rewritten);
        const SourceLines lines = SourceLines::ofText(text);
        // The plan is built by hand, so the rows can use positions a walk would not choose, such
        // as the neighbours 0 and 1.
        const PassWrites writes = writesOf(lines, PassPlan{takenAt, lines.count()});
        QCOMPARE(writes.taken, taken);
        QCOMPARE(writes.kept.has_value(), rewritten);
        // kept may only be read when it has a value, hence the condition.
        if (rewritten)
            QCOMPARE(*writes.kept, kept);
        // The lines left, whether written or not, are those the pass leaves.
        QCOMPARE(SourceLines::ofText(textWithout(lines, takenAt)).lines(),
                 linesWithout(lines.lines(), takenAt));
    }
};

QTEST_MAIN(TestSourceLines)
#include "tst_sourcelines.moc"
