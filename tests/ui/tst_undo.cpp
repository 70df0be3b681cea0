// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "memolinelist.h"
#include "stringlinelist.h"
#include "windowtest.h"

#include <algorithm>

namespace {

QStringList linesOf(const MemoBox *memo)
{
    return testsupport::splitLines(memo->toPlainText());
}

// The names in both boxes together, in order; blank lines are not names.
QStringList namesIn(const MemoBox *source, const MemoBox *target)
{
    QStringList names = linesOf(source) + linesOf(target);
    names.removeAll(QString());
    std::sort(names.begin(), names.end());
    return names;
}

void moveToEnd(MemoBox *memo)
{
    memo->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
}

QStringList sorted(QStringList list)
{
    std::sort(list.begin(), list.end());
    return list;
}

} // namespace

// The passes' changes to the boxes cannot be undone, and they leave neither
// box an undo history that would undo part of them; what the user types or
// pastes can be undone as in any text box.
class TestUndo : public WindowTest
{
    Q_OBJECT

private:
    void generateAndWait()
    {
        press("Button4");
        QVERIFY(
            QTest::qWaitFor([this] { return m_shown->threads()->runningThreads() == 0; }, 20000));
    }
    static void undo(MemoBox *memo) { QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier); }
    static void redo(MemoBox *memo) { QTest::keyClick(memo, Qt::Key_Y, Qt::ControlModifier); }
    // As a user pastes: one step the box can undo.
    static void paste(MemoBox *memo, const QString &text)
    {
        moveToEnd(memo);
        memo->insertPlainText(text);
    }
    void startWith(const QStringList &roster)
    {
        m_source->clear();
        m_target->clear();
        paste(m_source, roster.join(u'\n'));
    }

    // Runs the steps ("G" Generate, "Z1"/"Y1" undo/redo in the left box,
    // "Z2"/"Y2" in the right one) on a pasted roster. The roster must stay
    // whole across the two boxes after every step. Only undoing the paste
    // itself, before any Generate has moved a name, may take all of it away.
    void runSteps(const QStringList &roster, const QStringList &steps)
    {
        startWith(roster);
        QStringList whole = sorted(roster);
        whole.removeAll(QString());
        bool moved = false;
        for (const QString &step : steps) {
            if (step == QLatin1String("G")) {
                const bool names = !linesOf(m_source).isEmpty();
                generateAndWait();
                moved = moved || names;
            } else {
                MemoBox *memo = step.endsWith(u'1') ? m_source : m_target;
                if (step.startsWith(u'Z'))
                    undo(memo);
                else
                    redo(memo);
            }
            const QStringList now = namesIn(m_source, m_target);
            const QString where = QStringLiteral("after %1 of %2: left [%3], right [%4]")
                                      .arg(step, steps.join(u' '), linesOf(m_source).join(u' '),
                                           linesOf(m_target).join(u' '));
            if (moved)
                QVERIFY2(now == whole, qPrintable(where));
            else
                QVERIFY2(now == whole || now.isEmpty(), qPrintable(where));
        }
    }

private Q_SLOTS:
    void passesLeaveNoHistory()
    {
        startWith({"p", "q", "r"});
        paste(m_target, QStringLiteral("old\n"));
        generateAndWait();
        QCOMPARE(linesOf(m_target), QStringList({"old", "p", "r", "q"}));
        for (MemoBox *memo : {m_source, m_target}) {
            QVERIFY(!memo->isUndoAvailable());
            QVERIFY(!memo->isRedoAvailable());
        }
    }

    void typingAfterAGenerateCanBeUndone_data()
    {
        QTest::addColumn<QString>("box");
        QTest::newRow("left box") << "Memo1";
        QTest::newRow("right box") << "Memo2";
    }
    void typingAfterAGenerateCanBeUndone()
    {
        QFETCH(QString, box);
        auto *memo = m_form->findChild<MemoBox *>(box);
        startWith({"a", "b", "c"});
        generateAndWait();
        const QString afterGenerate = memo->toPlainText();
        memo->setFocus();
        moveToEnd(memo);
        QTest::keyClicks(memo, QStringLiteral("Zoe"));
        QCOMPARE(memo->toPlainText(), afterGenerate + QStringLiteral("Zoe"));
        undo(memo);
        QCOMPARE(memo->toPlainText(), afterGenerate);
        redo(memo);
        QCOMPARE(memo->toPlainText(), afterGenerate + QStringLiteral("Zoe"));
    }

    void pasteBeforeAGenerateCanBeUndone()
    {
        startWith({"a", "b"});
        undo(m_source);
        QVERIFY(linesOf(m_source).isEmpty());
        redo(m_source);
        QCOMPARE(linesOf(m_source), QStringList({"a", "b"}));
    }

    void noStepsLoseOrDoubleAName_data()
    {
        QTest::addColumn<QStringList>("roster");
        QTest::addColumn<QStringList>("steps");
        const QStringList pqr{"p", "q", "r"};
        QTest::newRow("undo both, redo both") << pqr << QStringList{"G", "Z1", "Z2", "Y1", "Y2"};
        QTest::newRow("undo the paste, generate, redo")
            << pqr << QStringList{"Z1", "G", "Y1", "G", "Z2", "Z1"};
        QTest::newRow("two Generates, undo between")
            << QStringList{"a", "b", "c", "d", "e", "f", "g"}
            << QStringList{"G", "Z2", "G", "Z2", "Z2", "Z1", "Y2"};
        QTest::newRow("duplicates and blank lines")
            << QStringList{"x", "y", "X", "", "z"} << QStringList{"G", "Z2", "Z1", "G", "Y2", "Y1"};
    }
    void noStepsLoseOrDoubleAName()
    {
        QFETCH(QStringList, roster);
        QFETCH(QStringList, steps);
        runSteps(roster, steps);
    }

    // Every sequence of three steps, from a pasted roster.
    void noShortSequenceLosesOrDoublesAName()
    {
        const QStringList kinds{"G", "Z1", "Y1", "Z2", "Y2"};
        for (const QString &a : kinds)
            for (const QString &b : kinds)
                for (const QString &c : kinds) {
                    runSteps({"p", "q", "r", "s"}, {a, b, c});
                    if (QTest::currentTestFailed())
                        return;
                }
    }

    // Ten rounds of Generate, each followed by the user emptying both boxes
    // (select all, delete): the undo history holds that deletion only,
    // instead of growing by every line each pass appended.
    void historyDoesNotGrowOverRounds()
    {
        const int names = 5000;
        QStringList roster;
        for (int i = 0; i < names; ++i)
            roster << QStringLiteral("Student %1").arg(i);
        m_source->clear();
        m_target->clear();
        for (int round = 1; round <= 10; ++round) {
            paste(m_source, roster.join(u'\n'));
            generateAndWait();
            QCOMPARE(linesOf(m_target).size(), names);
            for (MemoBox *memo : {m_source, m_target})
                QVERIFY(!memo->isUndoAvailable());
            for (MemoBox *memo : {m_source, m_target}) {
                memo->setFocus();
                const QString before = memo->toPlainText();
                QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(memo, Qt::Key_Delete);
                QVERIFY(memo->toPlainText().isEmpty());
                // Only the user's deletion is there to undo, every round.
                undo(memo);
                QCOMPARE(memo->toPlainText(), before);
                QVERIFY2(!memo->isUndoAvailable(),
                         qPrintable(QStringLiteral("round %1").arg(round)));
                redo(memo);
                QVERIFY(memo->toPlainText().isEmpty());
            }
        }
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
        QTest::newRow("remove a few of many lines") << "remove few";
        QTest::newRow("remove most lines") << "remove most";
    }
    void writesLeaveNoHistory()
    {
        QFETCH(QString, write);
        MemoBox memo;
        QStringList typed;
        for (int i = 0; i < 100; ++i)
            typed << QStringLiteral("typed %1").arg(i);
        memo.insertPlainText(typed.join(u'\n') + u'\n');
        MemoLineList list(memo);
        if (write == "append") {
            list.append("new");
        } else if (write == "append after emptying") {
            memo.selectAll();
            memo.removeSelectedText();
            list.append("new");
        } else if (write == "delete") {
            list.removeLines({0});
        } else if (write == "replace") {
            list.replaceLines({"other"});
        } else if (write == "remove few") {
            list.removeLines({1, 50});
        } else {
            QList<qsizetype> most;
            for (qsizetype i = 0; i < 100; i += 2)
                most << i;
            list.removeLines(most);
        }
        const QString written = memo.toPlainText();
        QVERIFY(!memo.isUndoAvailable());
        QVERIFY(!memo.isRedoAvailable());
        memo.undo();
        QCOMPARE(memo.toPlainText(), written);

        moveToEnd(&memo);
        memo.insertPlainText("more");
        QVERIFY(memo.isUndoAvailable());
        memo.undo();
        QCOMPARE(memo.toPlainText(), written);
    }
};

QTEST_MAIN(TestUndo)
#include "tst_undo.moc"
