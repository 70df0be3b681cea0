// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawnpaper.h"
#include "inlinechain.h"
#include "stringlinelist.h"
#include "windowtest.h"

#include "memobox.h"
#include "memolinelist.h"
#include "paintpacing.h"
#include "reorderpass.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>

#include <functional>

namespace {

QStringList linesOf(const MemoBox *memo)
{
    return testsupport::splitLines(memo->toPlainText());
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

// Stands in for the window when a test runs a pass of its own.
class NoChain final : public reorder::PassHost
{
public:
    void startNextPass() override { }
    void showTargetCount(int) override { }
};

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

class TestGenerate : public WindowTest
{
    Q_OBJECT

private:
    platform::HandOffThreads *m_threads = nullptr;
    QStatusBar *m_status = nullptr;

    void pressGenerate() const { press("Button4"); }
    bool chainRunning() const { return m_threads->runningThreads() > 0; }

private slots:
    void init()
    {
        WindowTest::init();
        m_threads = m_shown->threads();
        m_status = m_form->findChild<QStatusBar *>("StatusBar1");
    }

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
            << "" << QStringList{"Anna", "Cy", "Bo", "ANNA", "bo"}
            << QStringList{"排序后:2", "排序后:3", "排序后:5"} << QStringList{""};
        QTest::newRow("target already holds lines")
            << "a\nb\nc"
            << "old\n"
            << QStringList{"old", "a", "c", "b"} << QStringList{"排序后:3", "排序后:4"}
            << QStringList{};
        QTest::newRow("empty source adds nothing")
            << ""
            << "" << QStringList{} << QStringList{"排序后:0"} << QStringList{};
        QTest::newRow("CR, CR LF, LF and no closing break")
            << "a\rb\r\nc\nd"
            << "" << QStringList{"a", "c", "b", "d"}
            << QStringList{"排序后:2", "排序后:3", "排序后:4"} << QStringList{};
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
        // Whatever line breaks the names came with, each goes to the right
        // box ended by one LF.
        const QString written = targetAfter.isEmpty() ? QString() : targetAfter.join(u'\n') + u'\n';
        QCOMPARE(m_target->toUtf8(), written.toUtf8());
    }

    // From 64 KiB on, the source's next text is loaded on the pass's own
    // thread, and the source box takes that document over.
    void matchesTheReorderingCore_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("documentsTakenOver");
        QTest::newRow("3,000 names: 37 KiB") << 3000 << false;
        QTest::newRow("8,000 names: 100 KiB") << 8000 << true;
    }
    void matchesTheReorderingCore()
    {
        QFETCH(int, size);
        QFETCH(bool, documentsTakenOver);
        QStringList roster = bigRoster(size);
        for (int i = 0; i < roster.size(); i += 20)
            roster[i] = roster.at(i + 1).toUpper();
        m_source->setPlainText(roster.join(u'\n'));
        void *const document =
            m_source->SendScintillaPtrResult(QsciScintillaBase::SCI_GETDOCPOINTER);

        testsupport::StringLineList expectedSource(roster), expectedTarget;
        const testsupport::ChainReport expected =
            testsupport::runChain(expectedSource, expectedTarget);

        pressGenerate();
        QTRY_VERIFY_WITH_TIMEOUT(linesOf(m_source).isEmpty() && !chainRunning(), 20000);
        QCOMPARE(linesOf(m_target), expectedTarget.lines());
        QCOMPARE(m_status->currentMessage(),
                 QStringLiteral("排序后:") + QString::number(expected.counts.last()));
        QCOMPARE(m_source->SendScintillaPtrResult(QsciScintillaBase::SCI_GETDOCPOINTER) != document,
                 documentsTakenOver);
    }

    // A pass copies the source, works out what to take on its own thread,
    // then writes. A change that lands in between must not be overwritten:
    // the pass is then worked out again on the source as it is. The user can
    // change only the target meanwhile; the source changes under another
    // chain's pass.
    void changesBetweenCopyAndWriteAreKept_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("roster");
        // 2: between the first pass's copy and its write; 3: after that
        // write, before the second pass copies the source. A big roster's
        // first pass has one hand-off more, that makes room in the target,
        // and its source's next text is loaded on the pass's thread.
        QTest::addColumn<int>("handOff");
        const QStringList small{"p", "q", "r", "s", "t", "u", "v", "w"};
        const QStringList big = bigRoster(6000);
        for (int handOff : {2, 3}) {
            const char *when = handOff == 2 ? "between copy and write" : "between two passes";
            QTest::addRow("%s: a line typed into the target", when) << "type" << small << handOff;
            QTest::addRow("%s: another pass takes lines first", when) << "pass" << small << handOff;
            QTest::addRow("big roster, %s: a line typed into the target", when)
                << "type" << big << handOff + 1;
            QTest::addRow("big roster, %s: another pass takes lines first", when)
                << "pass" << big << handOff + 1;
        }
    }
    void changesBetweenCopyAndWriteAreKept()
    {
        QFETCH(QString, change);
        QFETCH(QStringList, roster);
        QFETCH(int, handOff);
        m_source->setPlainText(roster.join(u'\n') + u'\n');
        m_target->setPlainText(QStringLiteral("old\n"));

        // Every hand-off to the UI thread is a call posted to the pass
        // threads' object: the first pass's copy, then its write.
        QStringList sourceAtWrite, targetAtWrite;
        int handOffs = 0;
        EventHook hook(m_threads, QEvent::MetaCall, [&] {
            if (++handOffs != handOff)
                return;
            if (change == "type") {
                m_target->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
                QTest::keyClicks(m_target, QStringLiteral("Zed"));
            } else {
                MemoLineList source(*m_source), target(*m_target);
                NoChain host;
                reorder::ReorderPass(source, target, host, testsupport::programFold());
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
    }

    // Every pass rewrites the source: a name typed into it meanwhile would
    // be taken a letter or two at a time. The source takes no typing, and
    // looks it, until the chain has ended; then it takes typing again.
    void theSourceTakesNoTypingWhileAChainRuns_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<int>("handOff");
        for (int handOff : {2, 3}) {
            const char *when = handOff == 2 ? "between copy and write" : "between two passes";
            QTest::addRow("%s: typing a name at the end", when) << "type" << handOff;
            QTest::addRow("%s: deleting the first name", when) << "delete" << handOff;
            QTest::addRow("%s: pasting a name", when) << "paste" << handOff;
        }
    }
    void theSourceTakesNoTypingWhileAChainRuns()
    {
        QFETCH(QString, edit);
        QFETCH(int, handOff);
        const QStringList roster{"p", "q", "r", "s", "t", "u", "v", "w"};
        m_source->setPlainText(roster.join(u'\n') + u'\n');
        m_source->setFocus();
        const QColor paperBefore = drawnPaper(*m_source);
        QGuiApplication::clipboard()->setText(QStringLiteral("Zed"));

        QStringList sourceBefore, sourceAfter;
        bool readOnly = false;
        QColor paperDuring;
        int handOffs = 0;
        EventHook hook(m_threads, QEvent::MetaCall, [&] {
            if (++handOffs != handOff)
                return;
            readOnly = m_source->isReadOnly();
            paperDuring = drawnPaper(*m_source);
            sourceBefore = linesOf(m_source);
            m_source->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
            if (edit == "type") {
                QTest::keyClicks(m_source, QStringLiteral("Zed"));
            } else if (edit == "paste") {
                QTest::keyClick(m_source, Qt::Key_V, Qt::ControlModifier);
            } else {
                m_source->SendScintilla(QsciScintillaBase::SCI_DOCUMENTSTART);
                QTest::keyClick(m_source, Qt::Key_Delete);
                QTest::keyClick(m_source, Qt::Key_Delete);
            }
            sourceAfter = linesOf(m_source);
        });

        pressGenerate();
        QTRY_VERIFY_WITH_TIMEOUT(handOffs >= handOff && !chainRunning(), 20000);
        QVERIFY(readOnly);
        QVERIFY2(paperDuring != paperBefore, "the source looks the same while it takes no typing");
        QCOMPARE(sourceAfter, sourceBefore);

        testsupport::StringLineList expectedSource(roster), expectedTarget;
        testsupport::runChain(expectedSource, expectedTarget);
        QCOMPARE(linesOf(m_target), expectedTarget.lines());

        // The last pass has finished: the box takes typing again.
        QTRY_VERIFY(!m_source->isReadOnly());
        QCOMPARE(drawnPaper(*m_source), paperBefore);
        QTest::keyClicks(m_source, QStringLiteral("Zed"));
        QCOMPARE(linesOf(m_source), QStringList{"Zed"});
    }

    // Users double-click buttons and hold keys down: presses that find the
    // source empty change nothing, and the status shows the true count.
    void extraPressesAddNothing_data()
    {
        QTest::addColumn<QString>("press");
        QTest::newRow("a second click after the chain") << "click twice";
        QTest::newRow("a double-click") << "double-click";
        QTest::newRow("Space held down") << "hold Space";
    }
    void extraPressesAddNothing()
    {
        QFETCH(QString, press);
        auto *generate = m_form->findChild<QPushButton *>("Button4");
        QSignalSpy clicks(generate, &QPushButton::clicked);
        if (press == "click twice") {
            pressGenerate();
            QTRY_VERIFY(!chainRunning());
            pressGenerate();
        } else if (press == "double-click") {
            // Two clicks in quick succession: the second press comes as a
            // double-click, which the button takes as a press too.
            pressGenerate();
            pressGenerate();
        } else {
            // A key held down under X11 repeats as presses and releases.
            generate->setFocus();
            for (int i = 0; i < 11; ++i) {
                QTest::keyPress(generate, Qt::Key_Space);
                QTest::keyRelease(generate, Qt::Key_Space);
            }
        }
        QTRY_VERIFY(!chainRunning());
        QCOMPARE(clicks.size(), press == "hold Space" ? 11 : 2);
        QCOMPARE(linesOf(m_target), QStringList({"张三", "王五", "李四"}));
        QCOMPARE(m_status->currentMessage(), QStringLiteral("排序后:3"));
    }

    // While passes run the window paints at most once a frame, and as it
    // likes once the last pass has been written; two chains keep the pacing
    // until both have ended.
    void paintsArePacedWhilePassesRun()
    {
        auto *pacing = m_form->findChild<PaintPacing *>();
        QVERIFY(pacing);
        QVERIFY(!pacing->isActive());
        m_source->setPlainText(bigRoster(500).join(u'\n'));
        pressGenerate();
        QVERIFY(pacing->isActive());
        pressGenerate();
        QTRY_VERIFY_WITH_TIMEOUT(linesOf(m_source).isEmpty() && !chainRunning(), 20000);
        QVERIFY(!pacing->isActive());
    }

    void twoChainsAtOnceLoseNothing()
    {
        const QStringList roster = bigRoster(500);
        m_source->setPlainText(roster.join(u'\n'));
        pressGenerate();
        pressGenerate();
        QTRY_VERIFY_WITH_TIMEOUT(!chainRunning(), 20000);
        QVERIFY(linesOf(m_source).isEmpty());
        // Whichever pass comes first takes the lines; the other chain's
        // passes find the source as it left it, and the one that finds it
        // empty adds nothing: the same as one chain.
        testsupport::StringLineList expectedSource(roster), expectedTarget;
        testsupport::runChain(expectedSource, expectedTarget);
        QCOMPARE(linesOf(m_target), expectedTarget.lines());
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

    // A window closed during a chain and shown again is as new: its left
    // box takes typing, and Generate runs a whole chain again.
    void closedDuringAChainAndShownAgainGenerates()
    {
        auto *pacing = m_form->findChild<PaintPacing *>();
        m_source->setPlainText(bigRoster(100000).join(u'\n'));
        QSignalSpy spy(m_status, &QStatusBar::messageChanged);
        pressGenerate();
        QTRY_VERIFY(spy.size() >= 1);
        QVERIFY(m_source->isReadOnly());
        m_form->close();

        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form));
        QVERIFY(!m_source->isReadOnly());
        QVERIFY(!pacing->isActive());
        m_source->setPlainText(QStringLiteral("a\nb\nc\n"));
        m_target->clear();
        pressGenerate();
        QTRY_VERIFY(linesOf(m_source).isEmpty() && !chainRunning());
        QCOMPARE(linesOf(m_target), QStringList({"a", "c", "b"}));
        QCOMPARE(m_status->currentMessage(), QStringLiteral("排序后:3"));
        QVERIFY(!m_source->isReadOnly());
    }

    // Letter case is folded under the locale as it was when Generate was
    // pressed, for every pass of the chain: in Turkish "I" and "ı" are one
    // name, and the second waits for a later pass.
    void aChainFoldsCaseUnderTheLocaleItStartedWith()
    {
        const QLocale before;
        m_source->setPlainText(QStringLiteral("I\nx\nı\n"));
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        pressGenerate();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QTRY_VERIFY(linesOf(m_source).isEmpty() && !chainRunning());
        QLocale::setDefault(before);
        QCOMPARE(linesOf(m_target), QStringList({"I", "x", "ı"}));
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
