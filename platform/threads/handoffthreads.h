// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QThread>

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

namespace platform {

// What a worker started by HandOffThreads::startWorker() has of the UI
// thread: it hands a call over and waits for its value.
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
};

// Starts short-lived threads whose job is to hand a piece of work to the UI
// thread and wait until it has run there. Lives on the UI thread and owns
// every thread it started until that thread has finished; it must outlive
// whatever the work touches, or the work must guard itself.
class HandOffThreads : public QObject
{
    Q_OBJECT

public:
    explicit HandOffThreads(QObject *parent = nullptr);
    ~HandOffThreads() override;

    // Never blocks the caller. Ignored after shutdown().
    void start(std::function<void()> work);

    // Runs `job` on a thread of its own; the job hands its work on the
    // window to the UI thread through the UiThread it is given. Never
    // blocks the caller. Ignored after shutdown().
    void startWorker(std::function<void(UiThread &)> job);

    // Work not yet run is dropped and never runs; every thread is joined.
    // Safe on the UI thread whether or not its event loop still runs.
    void shutdown();

    int runningThreads() const;

private:
    class HandOff;
    bool deliver(const std::function<void()> &work);

    QList<QPointer<QThread>> m_threads;
    bool m_stopped = false;
};

} // namespace platform
