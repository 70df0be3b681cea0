// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "textchange.h"

#include <QTest>

namespace {

// Makes the change to a text, after checking that the part to be removed stands at its position.
// If it does not, the result is a message in place of the text, so that a comparison fails and
// shows what was missing.
QString applied(QString text, const TextChange &change)
{
    if (text.mid(change.position, change.removed.size()) != change.removed)
        return QStringLiteral("<%1 is not at %2>").arg(change.removed).arg(change.position);
    return text.replace(change.position, change.removed.size(), change.inserted);
}

} // namespace

Q_DECLARE_METATYPE(TextChange)

// Two changes of a box's text, one after the other, told to screen readers
// as one: the one change must lead from the text before both to the text
// after both, whatever the two did.
class TestTextChange : public QObject
{
    Q_OBJECT

private slots:
    // The second change's position counts in the text the first one leaves, while the expected
    // change counts in the text before both.
    void absorbsAChangeItMeets_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<TextChange>("first");
        QTest::addColumn<TextChange>("second");
        QTest::addColumn<bool>("absorbed");
        QTest::addColumn<TextChange>("both");
        // The texts: "abcdef" for clarity; a chain's are names, a line each.
        QTest::newRow("a whole text rewritten twice")
            << "abcdef" << TextChange{0, "abcdef", "bdf"} << TextChange{0, "bdf", "d"} << true
            << TextChange{0, "abcdef", "d"};
        // The first change gives "aXYZef", so "Y" is at 2; only the inserted part changes, from
        // "XYZ" to "XuvZ".
        QTest::newRow("a part of what came replaced")
            << "abcdef" << TextChange{1, "bcd", "XYZ"} << TextChange{2, "Y", "uv"} << true
            << TextChange{1, "bcd", "XuvZ"};
        // From "abXef" the second also takes "b" and "e", which were in the text before both, so
        // they join "cd" in what is removed.
        QTest::newRow("more taken than came, on both sides")
            << "abcdef" << TextChange{2, "cd", "X"} << TextChange{1, "bXe", ""} << true
            << TextChange{1, "bcde", ""};
        // "ab" ends at 2, just where the first change began; touching is enough.
        QTest::newRow("taken before, meeting it")
            << "abcdef" << TextChange{2, "c", ""} << TextChange{0, "ab", ""} << true
            << TextChange{0, "abc", ""};
        QTest::newRow("put after what came")
            << "abcdef" << TextChange{0, "abcdef", "ace"} << TextChange{3, "", "g"} << true
            << TextChange{0, "abcdef", "aceg"};
        QTest::newRow("inserted, then part of it taken")
            << "ab" << TextChange{2, "", "cde"} << TextChange{3, "d", ""} << true
            << TextChange{2, "", "ce"};
        // The result keeps "b" on both sides; it is not reduced to an empty change.
        QTest::newRow("put back as it was")
            << "abc" << TextChange{1, "b", ""} << TextChange{1, "", "b"} << true
            << TextChange{1, "b", "b"};
        // Text lies between them that neither holds.
        QTest::newRow("taken before, apart")
            << "abcdef" << TextChange{4, "e", ""} << TextChange{0, "ab", ""} << false
            << TextChange{4, "e", ""};
        // In "Xbcdef" the first change ends at 1 and the second starts at 3, with "bc" between;
        // the change must keep its old values.
        QTest::newRow("taken after, apart")
            << "abcdef" << TextChange{0, "a", "X"} << TextChange{3, "d", ""} << false
            << TextChange{0, "a", "X"};
    }
    void absorbsAChangeItMeets()
    {
        QFETCH(QString, before);
        QFETCH(TextChange, first);
        QFETCH(TextChange, second);
        QFETCH(bool, absorbed);
        QFETCH(TextChange, both);
        const QString after = applied(applied(before, first), second);

        TextChange change = first;
        QCOMPARE(change.absorb(second), absorbed);
        QCOMPARE(change.position, both.position);
        QCOMPARE(change.removed, both.removed);
        QCOMPARE(change.inserted, both.inserted);
        // A change that absorbed nothing still holds only the first, so it cannot lead to the text
        // after both.
        if (absorbed)
            QCOMPARE(applied(before, change), after);
    }
};

QTEST_APPLESS_MAIN(TestTextChange)
#include "tst_textchange.moc"
