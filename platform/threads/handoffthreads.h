// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QThreadPool>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

namespace platform {

// What a worker started by HandOffThreads::startWorker() has of the UI
// thread: it hands a call over and waits for its value, or hands work over
// and goes on.
class UiThread
{
public:
    virtual ~UiThread() = default;

    // Runs `call` on the UI thread and gives back its value; nothing once
    // the work is dropped (see HandOffThreads::shutdown()).
    template<typename Call>
    std::optional<std::invoke_result_t<Call>> run(Call call)
    {
        using Value = std::invoke_result_t<Call>;
        auto value = std::make_shared<std::optional<Value>>();
        const bool ran =
            runAndWait([call = std::move(call), value]() mutable { value->emplace(call()); });
        if (!ran)
            return std::nullopt;
        return std::move(*value);
    }

    // True when `work` ran.
    virtual bool runAndWait(std::function<void()> work) = 0;

    // Runs `work` on the UI thread without waiting for it, before anything
    // handed over after it; nothing once the work is dropped.
    virtual void post(std::function<void()> work) = 0;
};

// Runs short jobs away from the UI thread, one at a time, in the order they
// were started; their work is to hand pieces of work to the UI thread and
// wait until they have run there. The thread is kept a moment after a job
// for the next one: a chain of Generate starts a job a pass, thousands a
// second over a roster of repeats. Lives on the UI thread and owns every job
// until it has ended; it must outlive whatever the work touches, or the work
// must guard itself.
class HandOffThreads : public QObject
{
    Q_OBJECT

public:
    explicit HandOffThreads(QObject *parent = nullptr);
    ~HandOffThreads() override;

    // Never blocks the caller. Ignored after shutdown().
    void start(std::function<void()> work);

    // Runs `job` away from the UI thread once the jobs started before it
    // have ended; the job hands its work on the window to the UI thread
    // through the UiThread it is given. Never blocks the caller. Ignored
    // after shutdown().
    void startWorker(std::function<void(UiThread &)> job);

    // Work not yet run is dropped and never runs, nor does any work the
    // jobs started so far hand over later; every job has ended when it
    // returns. Safe on the UI thread whether or not its event loop still
    // runs. Called from work a job handed over, it cannot wait for that job,
    // which waits for the work: it returns at once, that job's later work is
    // dropped too, and the next shutdown() (the destructor's) waits for it.
    void shutdown();
    // Takes jobs again after shutdown(); those started before stay dropped.
    void resume();

    // Jobs started and not yet ended.
    int runningThreads() const;

private:
    class HandOff;
    class JobCount;
    bool deliver(const std::function<void()> &work, int generation);

    QThreadPool m_pool;
    std::atomic<int> m_jobs = 0;
    bool m_stopped = false;
    // Goes up with every shutdown(): work of jobs started before it is dropped.
    int m_generation = 0;
    // Work handed over is running on the UI thread now.
    bool m_delivering = false;
};

} // namespace platform
