// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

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
#include <functional>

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

// Runs `hook` just before `watched` receives an event of the given type.
class EventHook : public QObject
{
public:
    EventHook(QObject *watched, QEvent::Type type, std::function<void()> hook)
        : m_watched(watched)
        , m_type(type)
        , m_hook(std::move(hook))
    {
        watched->installEventFilter(this);
    }
    ~EventHook() override { m_watched->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_watched && event->type() == m_type)
            m_hook();
        return false;
    }

private:
    QObject *m_watched;
    QEvent::Type m_type;
    std::function<void()> m_hook;
};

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

    // A pass copies the source, works out what to take on its own thread,
    // then writes. An edit that lands in between must not be overwritten:
    // the pass is then worked out again on the source as it is.
    void editsBetweenCopyAndWriteAreKept_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("edit");
        // 2: between the first pass's copy and its write; 3: after that
        // write, before the second pass copies the source.
        QTest::addColumn<int>("handOff");
        for (int handOff : {2, 3}) {
            const char *when = handOff == 2 ? "between copy and write" : "between two passes";
            QTest::addRow("%s: a name typed at the end of the source", when) << "Memo1"
                                                                             << "type" << handOff;
            QTest::addRow("%s: the first name deleted from the source", when)
                << "Memo1"
                << "delete" << handOff;
            QTest::addRow("%s: a line typed into the target", when) << "Memo2"
                                                                    << "type" << handOff;
        }
    }
    void editsBetweenCopyAndWriteAreKept()
    {
        QFETCH(QString, box);
        QFETCH(QString, edit);
        QFETCH(int, handOff);
        m_source->setPlainText(QStringLiteral("p\nq\nr\ns\nt\nu\nv\nw\n"));
        m_target->setPlainText(QStringLiteral("old\n"));
        MemoBox *edited = box == "Memo1" ? m_source : m_target;

        // Every hand-off to the UI thread is a call posted to the pass
        // threads' object: the first pass's copy, then its write.
        QStringList sourceAtWrite, targetAtWrite;
        int handOffs = 0;
        EventHook hook(m_threads, QEvent::MetaCall, [&] {
            if (++handOffs != handOff)
                return;
            edited->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
            if (edit == "type") {
                QTest::keyClicks(edited, QStringLiteral("Zed"));
            } else {
                edited->SendScintilla(QsciScintillaBase::SCI_DOCUMENTSTART);
                QTest::keyClick(edited, Qt::Key_Delete);
                QTest::keyClick(edited, Qt::Key_Delete);
            }
            sourceAtWrite = linesOf(m_source);
            targetAtWrite = linesOf(m_target);
        });

        pressGenerate();
        QTRY_VERIFY_WITH_TIMEOUT(handOffs >= handOff && !chainRunning(), 20000);
        testsupport::StringLineList expectedSource(sourceAtWrite), expectedTarget(targetAtWrite);
        const testsupport::ChainReport expected =
            testsupport::runChain(expectedSource, expectedTarget);
        QCOMPARE(linesOf(m_target), expectedTarget.lines());
        QCOMPARE(linesOf(m_source), expectedSource.lines());
        QCOMPARE(m_status->currentMessage(),
                 QStringLiteral("排序后:") + QString::number(expected.counts.last()));
        if (edit == "type" && box == "Memo1")
            QVERIFY(linesOf(m_target).contains(QStringLiteral("Zed")));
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
