// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "threads/handoffthreads.h"

#include <QElapsedTimer>
#include <QMutex>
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

    // A worker does its own part on its thread and hands values to the UI
    // thread and back: the UI thread's part sees what the worker made.
    void workerHandsValuesBetweenThreads()
    {
        HandOffThreads threads;
        QThread *const ui = QThread::currentThread();
        auto seen = std::make_shared<QStringList>();
        threads.startWorker([ui, seen](platform::UiThread &uiThread) {
            const std::optional<QString> fromUi = uiThread.run([ui] {
                return QThread::currentThread() == ui ? QStringLiteral("ui") : QStringLiteral("?");
            });
            const QString onWorker =
                QThread::currentThread() == ui ? QStringLiteral("?") : QStringLiteral("worker");
            const QString made = fromUi.value_or(QStringLiteral("none")) + u'+' + onWorker;
            uiThread.runAndWait([seen, made] { seen->append(made); });
        });
        QTRY_COMPARE(*seen, QStringList{QStringLiteral("ui+worker")});
        QTRY_COMPARE(threads.runningThreads(), 0);
    }

    // After shutdown a worker's hand-offs run nothing and say so, so that the
    // worker can end without touching what the UI thread has let go.
    void workerLearnsItsWorkWasDropped()
    {
        HandOffThreads threads;
        auto answers = std::make_shared<QList<bool>>();
        auto mutex = std::make_shared<QMutex>();
        auto ranOnUi = std::make_shared<std::atomic<int>>(0);
        for (int i = 0; i < 10; ++i) {
            threads.startWorker([answers, mutex, ranOnUi](platform::UiThread &ui) {
                const std::optional<int> value = ui.run([ranOnUi] { return ++*ranOnUi; });
                const QMutexLocker lock(mutex.get());
                answers->append(value.has_value());
            });
        }
        threads.shutdown();
        QCOMPARE(threads.runningThreads(), 0);
        QCoreApplication::processEvents();
        QCOMPARE(ranOnUi->load(), 0);
        QCOMPARE(*answers, QList<bool>(10, false));
    }
};

QTEST_GUILESS_MAIN(TestHandOffThreads)
#include "tst_handoffthreads.moc"
