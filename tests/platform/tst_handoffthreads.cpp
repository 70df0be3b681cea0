// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: MIT

#include "threads/handoffthreads.h"

#include <QElapsedTimer>
#include <QTest>

#include <atomic>
#include <memory>

using platform::HandOffThreads;

namespace {

QStringList g_warnings;

void recordWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        g_warnings << message;
}

} // namespace

class TestHandOffThreads : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        g_warnings.clear();
        qInstallMessageHandler(recordWarnings);
    }
    void cleanup()
    {
        qInstallMessageHandler(nullptr);
        QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join('\n')));
    }

    void workRunsLaterOnTheUiThread()
    {
        HandOffThreads threads;
        QThread *ranOn = nullptr;
        threads.start([&ranOn] { ranOn = QThread::currentThread(); });
        QCOMPARE(ranOn, nullptr); // start() does not wait for it
        QTRY_COMPARE(ranOn, QThread::currentThread());
        QTRY_COMPARE(threads.runningThreads(), 0);
    }

    void workStartedFromWorkRunsInTurn()
    {
        HandOffThreads threads;
        QList<int> order;
        std::function<void(int)> step = [&](int i) {
            order << i;
            if (i < 9)
                threads.start([&step, i] { step(i + 1); });
        };
        threads.start([&step] { step(0); });
        QTRY_COMPARE(order.size(), 10);
        QCOMPARE(order, QList<int>({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
        QTRY_COMPARE(threads.runningThreads(), 0);
    }

    void finishedThreadsAreFreed()
    {
        HandOffThreads threads;
        int ran = 0;
        for (int i = 0; i < 5; ++i)
            threads.start([&ran] { ++ran; });
        QCOMPARE(threads.findChildren<QThread *>().size(), 5);
        QTRY_COMPARE(ran, 5);
        QTRY_COMPARE(threads.findChildren<QThread *>().size(), 0);
    }

    void shutdownDropsWorkNotYetRunAndJoinsAtOnce()
    {
        auto ran = std::make_shared<std::atomic<int>>(0);
        HandOffThreads threads;
        for (int i = 0; i < 50; ++i)
            threads.start([ran] { ++*ran; });
        QElapsedTimer timer;
        timer.start();
        threads.shutdown(); // no event has been processed: all 50 still wait
        QCOMPARE(threads.runningThreads(), 0);
        QVERIFY2(timer.elapsed() < 5000, "shutdown waited on the threads");
        QCoreApplication::processEvents();
        QCOMPARE(ran->load(), 0);
    }

    void nothingStartsAfterShutdown()
    {
        HandOffThreads threads;
        threads.shutdown();
        bool ran = false;
        threads.start([&ran] { ran = true; });
        QCOMPARE(threads.runningThreads(), 0);
        QTest::qWait(50);
        QVERIFY(!ran);
    }

    void destroyingTheOwnerJoinsItsThreads()
    {
        auto ran = std::make_shared<std::atomic<int>>(0);
        {
            HandOffThreads threads;
            for (int i = 0; i < 20; ++i)
                threads.start([ran] { ++*ran; });
        } // no "QThread: Destroyed while thread is still running" (cleanup checks)
        QCoreApplication::processEvents();
        QCOMPARE(ran->load(), 0);
    }
};

QTEST_GUILESS_MAIN(TestHandOffThreads)
#include "tst_handoffthreads.moc"
