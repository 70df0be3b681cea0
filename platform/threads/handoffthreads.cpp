// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "threads/handoffthreads.h"

#include <QCoreApplication>
#include <QSemaphore>
#include <QThread>

#include <memory>
#include <utility>

namespace platform {

namespace {

// Wakes the waiting thread when the last copy of the handed-off call goes
// away: after it ran, or when its event was dropped unrun (receiver gone,
// or shutdown()). A blocking queued call would instead wait forever once the
// UI thread stops taking events, and deadlock when made from the UI thread.
class Wakeup
{
public:
    explicit Wakeup(std::shared_ptr<QSemaphore> done)
        : m_done(std::move(done))
    {
    }
    ~Wakeup() { m_done->release(); }
    Wakeup(const Wakeup &) = delete;
    Wakeup &operator=(const Wakeup &) = delete;

private:
    std::shared_ptr<QSemaphore> m_done;
};

} // namespace

class HandOffThreads::HandOff final : public UiThread
{
public:
    HandOff(HandOffThreads *receiver, int generation)
        : m_receiver(receiver)
        , m_generation(generation)
    {
    }

    bool runAndWait(std::function<void()> work) override
    {
        // Waiting on the UI thread for the UI thread would never end.
        Q_ASSERT(QThread::currentThread() != m_receiver->thread());
        auto done = std::make_shared<QSemaphore>();
        auto wakeup = std::make_shared<Wakeup>(done);
        auto ran = std::make_shared<bool>(false);
        // `m_receiver` outlives this thread: shutdown() joins every thread.
        QMetaObject::invokeMethod(
            m_receiver,
            [receiver = m_receiver, generation = m_generation, work = std::move(work),
             wakeup = std::move(wakeup), ran] { *ran = receiver->deliver(work, generation); },
            Qt::QueuedConnection);
        done->acquire();
        return *ran;
    }

    void post(std::function<void()> work) override
    {
        // Queued like runAndWait()'s calls, so the two keep their order.
        QMetaObject::invokeMethod(
            m_receiver,
            [receiver = m_receiver, generation = m_generation, work = std::move(work)] {
                receiver->deliver(work, generation);
            },
            Qt::QueuedConnection);
    }

private:
    HandOffThreads *m_receiver;
    int m_generation;
};

// Counts a job from its start until it has ended or was dropped unrun:
// whichever way, its function, and this with it, is destroyed then.
class HandOffThreads::JobCount
{
public:
    explicit JobCount(std::atomic<int> &jobs)
        : m_jobs(jobs)
    {
        ++m_jobs;
    }
    ~JobCount() { --m_jobs; }
    JobCount(const JobCount &) = delete;
    JobCount &operator=(const JobCount &) = delete;

private:
    std::atomic<int> &m_jobs;
};

HandOffThreads::HandOffThreads(QObject *parent)
    : QObject(parent)
{
    // One thread: jobs wait on the UI thread, never the other way round, so a
    // job queued behind another still runs, and a chain's passes follow one
    // another anyway. What a pass allocates is then freed back to the one
    // heap arena that thread uses, where the next pass finds it again, rather
    // than to one arena per thread, each holding its own pass's worth at the
    // chain's peak. An idle thread ends after a second.
    m_pool.setMaxThreadCount(1);
    m_pool.setExpiryTimeout(1000);
}

HandOffThreads::~HandOffThreads()
{
    shutdown();
}

void HandOffThreads::start(std::function<void()> work)
{
    startWorker([work = std::move(work)](UiThread &ui) mutable { ui.runAndWait(std::move(work)); });
}

void HandOffThreads::startWorker(std::function<void(UiThread &)> job)
{
    Q_ASSERT(QThread::currentThread() == thread());
    if (m_stopped)
        return;
    m_pool.start([receiver = this, generation = m_generation, job = std::move(job),
                  count = std::make_shared<JobCount>(m_jobs)] {
        HandOff ui(receiver, generation);
        job(ui);
    });
}

bool HandOffThreads::deliver(const std::function<void()> &work, int generation)
{
    Q_ASSERT(QThread::currentThread() == thread());
    if (m_stopped || generation != m_generation)
        return false;
    // Work handed over may run an event loop of its own (a dialog), and that
    // may deliver the next job's work: the flag is the outer one's.
    const bool outer = std::exchange(m_delivering, true);
    work();
    m_delivering = outer;
    return true;
}

void HandOffThreads::resume()
{
    Q_ASSERT(QThread::currentThread() == thread());
    m_stopped = false;
}

void HandOffThreads::shutdown()
{
    Q_ASSERT(QThread::currentThread() == thread());
    m_stopped = true;
    ++m_generation;
    m_pool.clear();
    if (m_delivering) {
        QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
        return;
    }
    // Dropping the queued calls wakes the jobs waiting on them; a job that
    // had not posted yet is caught on the next round.
    do
        QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
    while (!m_pool.waitForDone(20));
}

int HandOffThreads::runningThreads() const
{
    return m_jobs.load();
}

} // namespace platform
