// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QThread>

#include <functional>

namespace platform {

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

    // Work not yet run is dropped and never runs; every thread is joined.
    // Safe on the UI thread whether or not its event loop still runs.
    void shutdown();

    int runningThreads() const;

private:
    void deliver(const std::function<void()> &work);

    QList<QPointer<QThread>> m_threads;
    bool m_stopped = false;
};

} // namespace platform
