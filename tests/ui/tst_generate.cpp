// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: MIT

#include "Unit1.h"
#include "inlinechain.h"
#include "shownform.h"
#include "stringlinelist.h"

#include "memobox.h"
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>

#include <algorithm>

namespace {

QStringList linesOf(const MemoBox *memo)
{
    return testsupport::splitLines(memo->toPlainText());
}

QStringList sorted(QStringList list)
{
    std::sort(list.begin(), list.end());
    return list;
}

QStringList bigRoster(int size)
{
    QStringList roster;
    roster.reserve(size);
    for (int i = 0; i < size; ++i)
        roster << QStringLiteral("Student %1").arg(i);
    return roster;
}

} // namespace

class TestGenerate : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ShownForm> m_shown;
    platform::HandOffThreads *m_threads = nullptr;
    TForm1 *m_form = nullptr;
    MemoBox *m_source = nullptr;
    MemoBox *m_target = nullptr;
    QStatusBar *m_status = nullptr;

    void pressGenerate()
    {
        QTest::mouseClick(m_form->findChild<QPushButton *>("Button4"), Qt::LeftButton);
    }
    bool chainRunning() const { return m_threads->runningThreads() > 0; }

private slots:
    void init()
    {
        m_shown = std::make_unique<ShownForm>();
        m_threads = m_shown->threads();
        m_form = m_shown->form();
        m_source = m_form->findChild<MemoBox *>("Memo1");
        m_target = m_form->findChild<MemoBox *>("Memo2");
        m_status = m_form->findChild<QStatusBar *>("StatusBar1");
    }
    void cleanup() { m_shown.reset(); }

    void startingRoster()
    {
        QSignalSpy statuses(m_status, &QStatusBar::messageChanged);
        pressGenerate();
        QTRY_COMPARE(statuses.size(), 2);
        QCOMPARE(statuses.at(0).at(0).toString(), QStringLiteral("排序后:2"));
        QCOMPARE(statuses.at(1).at(0).toString(), QStringLiteral("排序后:3"));
        QCOMPARE(linesOf(m_target), QStringList({"张三", "王五", "李四"}));
        QCOMPARE(linesOf(m_source), QStringList());
        QTRY_VERIFY(!chainRunning());
        QCOMPARE(statuses.size(), 2);
    }

    void generateReturnsBeforeAnyPassRuns()
    {
        pressGenerate();
        QCOMPARE(linesOf(m_source).size(), 3);
        QTRY_COMPARE(linesOf(m_target).size(), 3);
    }

    void pastedRosters_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("targetBefore");
        QTest::addColumn<QStringList>("targetAfter");
        QTest::addColumn<QStringList>("statuses");
        QTest::addColumn<QStringList>("sourceAfter");

        QTest::newRow("duplicates in another case and a blank line")
            << "Anna\r\nBo\r\nANNA\r\n\r\nCy\r\nbo\r\n"
            << "" << QStringList{"Anna", "Cy", "Bo", "ANNA", "bo", ""}
            << QStringList{"排序后:2", "排序后:3", "排序后:5", "排序后:6"} << QStringList{""};
        QTest::newRow("target already holds lines")
            << "a\nb\nc"
            << "old\n"
            << QStringList{"old", "a", "c", "b"} << QStringList{"排序后:3", "排序后:4"}
            << QStringList{};
        QTest::newRow("empty source adds one blank line")
            << ""
            << "" << QStringList{""} << QStringList{"排序后:1"} << QStringList{};
        QTest::newRow("a long line moves whole")
            << QString(5000, u'L') + "\nshort\n" + QString(4097, u'M') << ""
            << QStringList{QString(5000, u'L'), QString(4097, u'M'), "short"}
            << QStringList{"排序后:2", "排序后:3"} << QStringList{};
    }
    void pastedRosters()
    {
        QFETCH(QString, pasted);
        QFETCH(QString, targetBefore);
        QFETCH(QStringList, targetAfter);
        QFETCH(QStringList, statuses);
        QFETCH(QStringList, sourceAfter);

        m_source->clear();
        m_source->insertPlainText(pasted);
        m_target->setPlainText(targetBefore);
        QSignalSpy spy(m_status, &QStatusBar::messageChanged);
        pressGenerate();
        QTRY_COMPARE(spy.size(), statuses.size());
        QTRY_VERIFY(!chainRunning());
        QStringList seen;
        for (const QList<QVariant> &args : spy)
            seen << args.at(0).toString();
        QCOMPARE(seen, statuses);
        QCOMPARE(linesOf(m_target), targetAfter);
        QCOMPARE(linesOf(m_source), sourceAfter);
    }

    void matchesTheReorderingCore()
    {
        QStringList roster = bigRoster(3000);
        for (int i = 0; i < roster.size(); i += 20)
            roster[i] = roster.at(i + 1).toUpper();
        m_source->setPlainText(roster.join(u'\n'));

        testsupport::StringLineList expectedSource(roster), expectedTarget;
        const testsupport::ChainReport expected =
            testsupport::runChain(expectedSource, expectedTarget);

        pressGenerate();
        QTRY_VERIFY_WITH_TIMEOUT(linesOf(m_source).isEmpty() && !chainRunning(), 20000);
        QCOMPARE(linesOf(m_target), expectedTarget.lines());
        QCOMPARE(m_status->currentMessage(),
                 QStringLiteral("排序后:") + QString::number(expected.counts.last()));
    }

    void twoChainsAtOnceLoseNothing()
    {
        const QStringList roster = bigRoster(500);
        m_source->setPlainText(roster.join(u'\n'));
        pressGenerate();
        pressGenerate();
        QTRY_VERIFY_WITH_TIMEOUT(!chainRunning(), 20000);
        QVERIFY(linesOf(m_source).isEmpty());
        QStringList arrived = linesOf(m_target);
        // The chain that finds the source already empty adds its blank line.
        arrived.removeAll(QString());
        QCOMPARE(sorted(arrived), sorted(roster));
        QCOMPARE(m_status->currentMessage(),
                 QStringLiteral("排序后:") + QString::number(linesOf(m_target).size()));
    }

    void closingDuringAChainStopsEveryPass()
    {
        m_source->setPlainText(bigRoster(100000).join(u'\n'));
        QSignalSpy spy(m_status, &QStatusBar::messageChanged);
        pressGenerate();
        pressGenerate();
        QTRY_VERIFY(spy.size() >= 1);
        m_form->close();
        QCOMPARE(m_threads->runningThreads(), 0);

        const QString sourceAtClose = m_source->toPlainText();
        const QString targetAtClose = m_target->toPlainText();
        const int statusesAtClose = int(spy.size());
        pressGenerate(); // a click that reaches a closed window starts nothing
        QTest::qWait(200);
        QCOMPARE(m_threads->runningThreads(), 0);
        QCOMPARE(spy.size(), statusesAtClose);
        QCOMPARE(m_source->toPlainText(), sourceAtClose);
        QCOMPARE(m_target->toPlainText(), targetAtClose);
    }

    void destroyingTheWindowDropsItsWaitingPasses()
    {
        m_source->setPlainText(bigRoster(2000).join(u'\n'));
        pressGenerate();
        m_shown->destroyForm(); // not closed first: the passes find it gone
        m_form = nullptr;
        QTest::qWait(100);
        QCOMPARE(m_threads->runningThreads(), 0);
    }
};

QTEST_MAIN(TestGenerate)
#include "tst_generate.moc"
