// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "memolinebyline.h"
#include "stringlinelist.h"

#include "memobox.h"
#include <QTest>

#include <iterator>
#include <memory>

namespace {

// The two line lists the passes work on: the one in memory the tests run
// chains on, and the window's text box. Both must keep the same rules.
enum class Kind { Memory, Box };

// A line list of either kind holding `text` as typed or pasted.
class ListUnderTest
{
public:
    // For Memory the text is split into an in-memory list at once; for Box it goes into a real
    // text box and the list is a view over that box. Either branch sets m_list, so the operators
    // below never meet a null pointer.
    ListUnderTest(Kind kind, const QString &text)
    {
        if (kind == Kind::Memory) {
            m_list = std::make_unique<testsupport::StringLineList>(
                testsupport::StringLineList::fromText(text));
        } else {
            m_box = std::make_unique<MemoBox>();
            m_box->insertPlainText(text);
            m_list = std::make_unique<testsupport::MemoLineByLine>(*m_box);
        }
    }
    testsupport::LineByLineList &operator*() { return *m_list; }
    testsupport::LineByLineList *operator->() { return m_list.get(); }

private:
    // Stays null for Memory. It is declared before m_list because members are destroyed in reverse
    // order: the list refers to the box and has to go first.
    std::unique_ptr<MemoBox> m_box;
    std::unique_ptr<testsupport::LineByLineList> m_list;
};

// Adds the column "kind" and lets each row be added once for each kind.
class BothKinds
{
public:
    // The column is added on construction, so a BothKinds must be created before a test adds its
    // own columns: row() streams the kind ahead of the other values, and Qt Test matches values to
    // columns by order.
    BothKinds() { QTest::addColumn<Kind>("kind"); }
    // The values must come in the order of the columns added after "kind" and have their exact
    // types, which is why positions are spelled out as QList<qsizetype>.
    template<typename... Values>
    void row(const char *name, const Values &...values)
    {
        // Each call adds two rows, such as "memory: empty" and "box: empty". The fold streams the
        // kind first and then each value in turn into the same row.
        for (const auto &[kind, label] :
             {std::pair{Kind::Memory, "memory"}, std::pair{Kind::Box, "box"}})
            ((QTest::addRow("%s: %s", label, name) << kind) << ... << values);
    }
};

} // namespace

// Lets Kind be the type of a test column and be fetched again. The macro specialises a Qt
// template, so it stands outside the unnamed namespace.
Q_DECLARE_METATYPE(Kind)

class TestLineLists : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsTheLines_data()
    {
        BothKinds rows;
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        // Empty text has no lines at all, while a lone break further down makes one blank line.
        rows.row("empty", QString(), QStringList{});
        rows.row("one line", QStringLiteral("a"), QStringList{"a"});
        rows.row("closing CR LF does not count", QStringLiteral("a\r\nb\r\n"),
                 QStringList{"a", "b"});
        rows.row("closing LF does not count", QStringLiteral("a\nb\n"), QStringList{"a", "b"});
        rows.row("LF", QStringLiteral("a\nb"), QStringList{"a", "b"});
        rows.row("lone CR", QStringLiteral("a\rb"), QStringList{"a", "b"});
        rows.row("closing lone CR", QStringLiteral("a\rb\r"), QStringList{"a", "b"});
        rows.row("mixed breaks", QStringLiteral("a\r\nb\nc\rd"), QStringList{"a", "b", "c", "d"});
        // The break closes a blank line, so the count is 1, not 0 and not 2.
        rows.row("only a break", QStringLiteral("\r\n"), QStringList{""});
        // Only the very last break is left out of the count: the first ends "a", the second ends a
        // blank line that is kept.
        rows.row("two closing breaks", QStringLiteral("a\n\n"), QStringList{"a", ""});
        rows.row("blank inside", QStringLiteral("a\n\nb"), QStringList{"a", "", "b"});
        rows.row("spaces are a line", QStringLiteral("  "), QStringList{"  "});
        // Only CR followed by LF is a single break. Here LF ends "a" and CR then ends a blank
        // line, so three lines come out.
        rows.row("LF CR is two breaks", QStringLiteral("a\n\rb"), QStringList{"a", "", "b"});
        rows.row("no-break space kept", QStringLiteral("a\u00a0b"),
                 QStringList{QStringLiteral("a\u00a0b")});
        rows.row("long line whole", QString(5000, u'x'), QStringList{QString(5000, u'x')});
    }
    void readsTheLines()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        ListUnderTest list(kind, text);
        // The count, the whole list and the single lines are three ways to read the same text, and
        // they have to agree for every row.
        QCOMPARE(list->count(), lines.size());
        QCOMPARE(list->lines(), lines);
        for (int i = 0; i < lines.size(); ++i)
            QCOMPARE(list->line(i), lines.at(i));
        // Reading past the end gives an empty string, both one past the last line and far beyond
        // it. A blank line reads the same, so only count() tells the two apart.
        QCOMPARE(list->line(int(lines.size())), QString());
        QCOMPARE(list->line(100), QString());
    }

    void deletesALineAndMovesTheRestUp_data()
    {
        BothKinds rows;
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("after");
        rows.row("first", QStringLiteral("a\nb\nc"), 0, QStringList{"b", "c"});
        rows.row("middle", QStringLiteral("a\nb\nc\n"), 1, QStringList{"a", "c"});
        // Taking out "b" must not leave a blank line behind from the break that stood before it.
        rows.row("last without break", QStringLiteral("a\nb"), 1, QStringList{"a"});
        rows.row("just past the end", QStringLiteral("a\nb"), 2, QStringList{"a", "b"});
        rows.row("far past the end", QStringLiteral("a\nb\nc"), 5, QStringList{"a", "b", "c"});
        rows.row("a blank line", QStringLiteral("a\n\nb"), 1, QStringList{"a", "b"});
    }
    void deletesALineAndMovesTheRestUp()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, text);
        QFETCH(int, index);
        QFETCH(QStringList, after);
        ListUnderTest list(kind, text);
        list->deleteLine(index);
        QCOMPARE(list->lines(), after);
        QCOMPARE(list->count(), after.size());
    }

    void appends_data()
    {
        BothKinds rows;
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("after");
        // The old last line has no break, so one has to come in between; otherwise the result
        // would be the single line "ab".
        rows.row("one line after a last line without break", QStringLiteral("a"),
                 QStringLiteral("b"), QStringList{"a", "b"});
        rows.row("after a closing break", QStringLiteral("a\n"), QStringLiteral("b"),
                 QStringList{"a", "b"});
        // The text holds "a" and a blank line. The new line goes after the blank one and does not
        // fill it.
        rows.row("after a blank last line", QStringLiteral("a\n\n"), QStringLiteral("b"),
                 QStringList{"a", "", "b"});
        rows.row("empty text adds a blank line", QStringLiteral("a"), QString(),
                 QStringList{"a", ""});
        // The list goes from no lines to one blank line, so an implementation can't treat
        // appending empty text as nothing to do.
        rows.row("blank line into an empty list", QString(), QString(), QStringList{""});
        rows.row("into an empty list", QString(), QStringLiteral("x"), QStringList{"x"});
        rows.row("two pieces into an empty list", QString(), QStringLiteral("x\r\ny"),
                 QStringList{"x", "y"});
        rows.row("CR LF pieces become lines", QString(), QStringLiteral("x\r\ny\r\nz"),
                 QStringList{"x", "y", "z"});
    }
    void appends()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, before);
        QFETCH(QString, text);
        QFETCH(QStringList, after);
        ListUnderTest list(kind, before);
        list->append(text);
        QCOMPARE(list->lines(), after);
        QCOMPARE(list->count(), after.size());
    }

    void appendingLinesIsAppendingTheirText_data()
    {
        BothKinds rows;
        QTest::addColumn<QString>("before");
        QTest::addColumn<QStringList>("lines");
        // No lines join to an empty text, and appending that adds a blank line, so appendLines has
        // to add one too.
        rows.row("no lines add a blank line", QStringLiteral("a"), QStringList{});
        rows.row("some lines", QStringLiteral("a"), QStringList{"b", "c"});
        rows.row("into an empty list", QString(), QStringList{"x"});
        rows.row("a blank line among them", QString(), QStringList{"x", "", "y"});
    }
    void appendingLinesIsAppendingTheirText()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, before);
        QFETCH(QStringList, lines);
        // Two separate lists start from the same text; one takes the lines as a list, the other as
        // one text joined with CR LF.
        ListUnderTest byLines(kind, before), byText(kind, before);
        const int countBefore = byLines->count();
        byLines->appendLines(lines);
        byText->append(lines.join(QStringLiteral("\r\n")));
        QCOMPARE(byLines->lines(), byText->lines());
        // Two lines onto "a" give 1 + 2 = 3. No lines at all still count as one, the blank line,
        // which is what qMax covers: 1 + 1 = 2.
        QCOMPARE(byLines->count(), countBefore + qMax(qsizetype(1), lines.size()));
    }

    void replacesAllLines_data()
    {
        BothKinds rows;
        QTest::addColumn<QStringList>("lines");
        rows.row("none", QStringList{});
        rows.row("some", QStringList{"b", "d"});
        // Written as "b" and one break, this would read back as "b" alone, since a closing break
        // does not count. The blank last line needs a break of its own.
        rows.row("a blank last line survives", QStringList{"b", ""});
        rows.row("only a blank line", QStringList{""});
    }
    void replacesAllLines()
    {
        QFETCH(Kind, kind);
        QFETCH(QStringList, lines);
        // Four lines to start with, more than any row puts in, so an old line left over would
        // show.
        ListUnderTest list(kind, QStringLiteral("a\nb\nc\nd"));
        list->replaceLines(lines);
        QCOMPARE(list->lines(), lines);
        QCOMPARE(list->count(), lines.size());
    }

    // A pass takes lines out where they are. A box rewrites what stays when
    // many go, and deletes in place when few do: both ways are rows here.
    void removesLinesAndKeepsTheRest_data()
    {
        BothKinds rows;
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<qsizetype>>("positions");
        QTest::addColumn<QStringList>("after");
        QStringList many;
        for (int i = 0; i < 40; ++i)
            many << QStringLiteral("n%1").arg(i);
        // Builds the expected result from the 40 names. The positions must be given in ascending
        // order, as they are removed from the back: for {0, 39}, taking 0 first would leave only
        // positions 0 to 38.
        const auto without = [&many](std::initializer_list<int> gone) {
            QStringList kept = many;
            for (auto it = std::rbegin(gone); it != std::rend(gone); ++it)
                kept.removeAt(*it);
            return kept;
        };
        rows.row("none", QStringLiteral("a\nb"), QList<qsizetype>{}, QStringList{"a", "b"});
        // The positions count lines as they were before the removal: 0, 2 and 4 are "a", "c" and
        // "e", whatever has already gone.
        rows.row("every other", QStringLiteral("a\nb\nc\nd\ne"), QList<qsizetype>{0, 2, 4},
                 QStringList{"b", "d"});
        rows.row("all", QStringLiteral("a\nb\n"), QList<qsizetype>{0, 1}, QStringList{});
        rows.row("last without break", QStringLiteral("a\nb\nc"), QList<qsizetype>{0, 2},
                 QStringList{"b"});
        // The two lines removed end in different breaks, CR after "b" and LF after "c", and both
        // breaks have to go with them.
        rows.row("mixed breaks", QStringLiteral("a\r\nb\rc\nd"), QList<qsizetype>{1, 2},
                 QStringList{"a", "d"});
        // The lines are "a", blank, "b", blank. Removing the first must keep both blank ones,
        // including the last.
        rows.row("blank lines stay", QStringLiteral("a\n\nb\n\n"), QList<qsizetype>{0},
                 QStringList{"", "b", ""});
        rows.row("one of many", many.join(u'\n'), QList<qsizetype>{7}, without({7}));
        rows.row("first and last of many", many.join(u'\n'), QList<qsizetype>{0, 39},
                 without({0, 39}));
        rows.row("last of many with a break", many.join(u'\n') + u'\n', QList<qsizetype>{39},
                 without({39}));
    }
    void removesLinesAndKeepsTheRest()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, text);
        QFETCH(QList<qsizetype>, positions);
        QFETCH(QStringList, after);
        ListUnderTest list(kind, text);
        // Every row gives its positions in ascending order and without repeats.
        list->removeLines(positions);
        QCOMPARE(list->lines(), after);
        QCOMPARE(list->count(), after.size());
        // What follows lands on a line of its own.
        list->append(QStringLiteral("z"));
        // Fails if the removal leaves the last line open so that "z" joins it, or leaves a stray
        // blank line before "z". When all lines went, "z" has to be the only one.
        QCOMPARE(list->lines(), after + QStringList{"z"});
    }

    // A pass hands the target the positions of the lines it moves, and the
    // target reads them from the source.
    void appendsTheLinesOfAnother_data()
    {
        BothKinds rows;
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QList<qsizetype>>("positions");
        QTest::addColumn<QStringList>("after");
        rows.row("every other", QString(), QStringLiteral("a\nb\nc\nd\ne"),
                 QList<qsizetype>{0, 2, 4}, QStringList{"a", "c", "e"});
        // "x" has no closing break, so "b" must start a new line. The breaks in the source differ,
        // yet "b" and "c" arrive without any trace of them.
        rows.row("after a last line without break", QStringLiteral("x"),
                 QStringLiteral("a\r\nb\rc"), QList<qsizetype>{1, 2}, QStringList{"x", "b", "c"});
        rows.row("blank line", QStringLiteral("x\n"), QStringLiteral("\na"), QList<qsizetype>{0},
                 QStringList{"x", ""});
    }
    void appendsTheLinesOfAnother()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, target);
        QFETCH(QString, source);
        QFETCH(QList<qsizetype>, positions);
        QFETCH(QStringList, after);
        // Both lists are of the same kind in each row; a box never takes lines from a memory list
        // here, nor the other way round.
        ListUnderTest to(kind, target);
        ListUnderTest from(kind, source);
        const QStringList sourceLines = from->lines();
        to->appendLinesFrom(*from, positions);
        QCOMPARE(to->lines(), after);
        // Appending only reads the source. Taking the moved lines out of it is a separate step,
        // done by removeLines.
        QCOMPARE(from->lines(), sourceLines);
    }
};

QTEST_MAIN(TestLineLists)
#include "tst_linelists.moc"
