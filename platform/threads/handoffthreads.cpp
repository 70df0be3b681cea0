// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "threads/handoffthreads.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSemaphore>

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
    explicit HandOff(HandOffThreads *receiver)
        : m_receiver(receiver)
    {
    }

    bool runAndWait(std::function<void()> work) override
    {
        auto done = std::make_shared<QSemaphore>();
        auto wakeup = std::make_shared<Wakeup>(done);
        auto ran = std::make_shared<bool>(false);
        // `m_receiver` outlives this thread: shutdown() joins every thread.
        QMetaObject::invokeMethod(
            m_receiver,
            [receiver = m_receiver, work = std::move(work), wakeup = std::move(wakeup), ran] {
                *ran = receiver->deliver(work);
            },
            Qt::QueuedConnection);
        done->acquire();
        return *ran;
    }

private:
    HandOffThreads *m_receiver;
};

HandOffThreads::HandOffThreads(QObject *parent)
    : QObject(parent)
{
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
    if (m_stopped)
        return;

    QThread *thread = QThread::create([receiver = this, job = std::move(job)] {
        HandOff ui(receiver);
        job(ui);
    });
    thread->setParent(this);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    m_threads.removeAll(nullptr);
    m_threads.append(thread);
    thread->start();
}

bool HandOffThreads::deliver(const std::function<void()> &work)
{
    if (m_stopped)
        return false;
    work();
    return true;
}

void HandOffThreads::shutdown()
{
    m_stopped = true;
    for (;;) {
        m_threads.removeAll(nullptr);
        if (m_threads.isEmpty())
            return;
        // Dropping the queued calls wakes their threads; a thread that had
        // not posted yet is caught on the next round.
        QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
        for (const QPointer<QThread> &thread : std::as_const(m_threads)) {
            if (thread && thread->wait(QDeadlineTimer(20)))
                delete thread.data();
        }
    }
}

int HandOffThreads::runningThreads() const
{
    int running = 0;
    for (const QPointer<QThread> &thread : m_threads)
        running += thread && !thread->isFinished();
    return running;
}

} // namespace platform
