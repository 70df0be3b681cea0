// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "threads/handoffthreads.h"

#include <QMutex>
#include <QSemaphore>
#include <QSet>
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

// Each step, run on the UI thread, records itself and starts the next.
void startStep(HandOffThreads *threads, std::shared_ptr<QList<int>> order, int i)
{
    threads->start([threads, order, i] {
        order->append(i);
        if (i < 9)
            startStep(threads, order, i + 1);
    });
}

// Numbers each thread the first time it runs a job, so that a thread that
// ends and a new one that happens to get its address are still told apart.
int thisThreadsNumber()
{
    static std::atomic<int> threadsSeen = 0;
    thread_local const int number = ++threadsSeen;
    return number;
}

// Twenty jobs, each started from the UI thread's part of the one before, as
// a chain's passes are; each records the thread it ran on.
void startWorkerStep(HandOffThreads *threads, std::shared_ptr<QList<int>> ranOn)
{
    threads->startWorker([threads, ranOn](platform::UiThread &ui) {
        const int worker = thisThreadsNumber();
        ui.runAndWait([threads, ranOn, worker] {
            ranOn->append(worker);
            if (ranOn->size() < 20)
                startWorkerStep(threads, ranOn);
        });
    });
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

    // Work crosses threads: what it touches is shared by value, never
    // reached through a reference into a test's stack.
    void workRunsLaterOnTheUiThread()
    {
        HandOffThreads threads;
        auto ranOn = std::make_shared<QThread *>(nullptr);
        threads.start([ranOn] { *ranOn = QThread::currentThread(); });
        QCOMPARE(*ranOn, nullptr); // start() does not wait for it
        QTRY_COMPARE(*ranOn, QThread::currentThread());
        QTRY_COMPARE(threads.runningThreads(), 0);
    }

    void workStartedFromWorkRunsInTurn()
    {
        HandOffThreads threads;
        auto order = std::make_shared<QList<int>>();
        startStep(&threads, order, 0);
        QTRY_COMPARE(order->size(), 10);
        QCOMPARE(*order, QList<int>({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
        QTRY_COMPARE(threads.runningThreads(), 0);
    }

    // A chain's jobs, each started by the one before, take turns on the one
    // pooled thread rather than making a thread each.
    void aChainRunsOnOneThread()
    {
        HandOffThreads threads;
        auto ranOn = std::make_shared<QList<int>>();
        startWorkerStep(&threads, ranOn);
        QTRY_COMPARE(ranOn->size(), 20);
        QTRY_COMPARE(threads.runningThreads(), 0);
        const QSet<int> distinct(ranOn->cbegin(), ranOn->cend());
        QCOMPARE(distinct.size(), 1);
    }

    // Jobs queued behind busy threads run all the same: jobs wait on the UI
    // thread and never the other way round.
    void moreJobsThanThreadsAllRun()
    {
        HandOffThreads threads;
        auto waitingOnUi = std::make_shared<std::atomic<int>>(0);
        auto ran = std::make_shared<int>(0);
        for (int i = 0; i < 40; ++i)
            threads.startWorker([waitingOnUi, ran](platform::UiThread &ui) {
                ++*waitingOnUi;
                ui.runAndWait([ran] { ++*ran; });
            });
        QTRY_COMPARE(*ran, 40);
        QTRY_COMPARE(threads.runningThreads(), 0);
        QCOMPARE(waitingOnUi->load(), 40);
    }

    // Shut down, or destroyed, the threads drop every job's work not yet
    // run, handed over or posted, and have joined every job on return.
    void stoppingDropsWorkNotYetRunAndJoins_data()
    {
        QTest::addColumn<bool>("destroyed");
        QTest::addColumn<bool>("posted");
        QTest::newRow("shutdown(), work handed over") << false << false;
        QTest::newRow("shutdown(), work posted") << false << true;
        QTest::newRow("destroyed, work handed over") << true << false;
    }
    void stoppingDropsWorkNotYetRunAndJoins()
    {
        QFETCH(bool, destroyed);
        QFETCH(bool, posted);
        auto ran = std::make_shared<std::atomic<int>>(0);
        auto started = std::make_shared<QSemaphore>();
        {
            HandOffThreads threads;
            for (int i = 0; i < 20; ++i) {
                threads.startWorker([ran, started, posted](platform::UiThread &ui) {
                    started->release();
                    if (posted)
                        ui.post([ran] { ++*ran; });
                    else
                        ui.runAndWait([ran] { ++*ran; });
                });
            }
            QVERIFY(started->tryAcquire(1, 5000));
            if (!destroyed) {
                threads.shutdown(); // no event has been processed: all still wait
                QCOMPARE(threads.runningThreads(), 0);
            }
        } // no "QThread: Destroyed while thread is still running" (cleanup checks)
        QCoreApplication::processEvents();
        QCOMPARE(ran->load(), 0);
    }

    void nothingStartsAfterShutdown()
    {
        HandOffThreads threads;
        threads.shutdown();
        auto ran = std::make_shared<bool>(false);
        threads.start([ran] { *ran = true; });
        QCOMPARE(threads.runningThreads(), 0);
        QTest::qWait(50);
        QVERIFY(!*ran);
    }

    // Work handed over may itself shut the threads down and take jobs again
    // (a window closed and shown again while a pass writes): shutdown()
    // cannot wait for the job whose work it runs in, which waits for it, so
    // it returns at once; that job's later work is dropped all the same, and
    // only jobs started afterwards run.
    void shutdownFromWorkHandedOverReturns()
    {
        HandOffThreads threads;
        HandOffThreads *const owner = &threads;
        auto steps = std::make_shared<QStringList>();
        auto answers = std::make_shared<QList<bool>>();
        threads.startWorker([owner, steps, answers](platform::UiThread &ui) {
            answers->append(ui.runAndWait([owner, steps] {
                owner->shutdown();
                owner->resume();
                steps->append(QStringLiteral("closed and shown again"));
                owner->start([steps] { steps->append(QStringLiteral("a new job")); });
            }));
            answers->append(ui.runAndWait(
                [steps] { steps->append(QStringLiteral("the old job's later work")); }));
        });
        threads.start([steps] { steps->append(QStringLiteral("a job started before")); });
        QTRY_COMPARE(*steps, QStringList({"closed and shown again", "a new job"}));
        QTRY_COMPARE(threads.runningThreads(), 0);
        QCOMPARE(*answers, QList<bool>({true, false}));
        QCoreApplication::processEvents();
        QCOMPARE(steps->size(), 2);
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

    // Work posted to the UI thread runs there while the worker goes on, and
    // before what the worker hands over after it.
    void postedWorkDoesNotHoldTheWorkerUp()
    {
        HandOffThreads threads;
        auto order = std::make_shared<QStringList>();
        auto posted = std::make_shared<QSemaphore>();
        threads.startWorker([order, posted](platform::UiThread &ui) {
            ui.post([order] { order->append(QStringLiteral("posted")); });
            posted->release();
            ui.runAndWait([order] { order->append(QStringLiteral("handed over after it")); });
        });
        // The worker got past its post while this thread took no events.
        QVERIFY(posted->tryAcquire(1, 5000));
        QVERIFY(order->isEmpty());
        QTRY_COMPARE(*order, QStringList({"posted", "handed over after it"}));
        QTRY_COMPARE(threads.runningThreads(), 0);
    }

    // After shutdown a worker's hand-offs run nothing and say so, so that the
    // worker can end without touching what the UI thread has let go; workers
    // not yet begun never begin.
    void workerLearnsItsWorkWasDropped()
    {
        HandOffThreads threads;
        auto answers = std::make_shared<QList<bool>>();
        auto mutex = std::make_shared<QMutex>();
        auto ranOnUi = std::make_shared<std::atomic<int>>(0);
        auto begun = std::make_shared<QSemaphore>();
        for (int i = 0; i < 10; ++i) {
            threads.startWorker([answers, mutex, ranOnUi, begun](platform::UiThread &ui) {
                begun->release();
                const std::optional<int> value = ui.run([ranOnUi] { return ++*ranOnUi; });
                const QMutexLocker lock(mutex.get());
                answers->append(value.has_value());
            });
        }
        begun->acquire();
        threads.shutdown();
        QCOMPARE(threads.runningThreads(), 0);
        QCoreApplication::processEvents();
        QCOMPARE(ranOnUi->load(), 0);
        QVERIFY(!answers->isEmpty());
        QCOMPARE(*answers, QList<bool>(answers->size(), false));
        QCOMPARE(answers->size(), begun->available() + 1);
    }
};

QTEST_GUILESS_MAIN(TestHandOffThreads)
#include "tst_handoffthreads.moc"
