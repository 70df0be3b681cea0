// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: MIT

#include "timedapplication.h"

#include "measures.h"
#include "threads/handoffthreads.h"

#include <algorithm>

double msBetween(TimedApplication::Clock::time_point from, TimedApplication::Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

bool TimedApplication::notify(QObject *receiver, QEvent *event)
{
    if (!recording || m_depth > 0) {
        ++m_depth;
        const bool handled = QApplication::notify(receiver, event);
        --m_depth;
        return handled;
    }
    const bool isPass = event->type() == QEvent::MetaCall
        && qobject_cast<platform::HandOffThreads *>(receiver) != nullptr;
    ++m_depth;
    const Clock::time_point start = Clock::now();
    const double cpuStart = bench::threadCpuMs();
    const bool handled = QApplication::notify(receiver, event);
    const double ms = msBetween(start, Clock::now());
    const double cpu = bench::threadCpuMs() - cpuStart;
    --m_depth;
    if (isPass)
        passes.push_back({start, ms, cpu});
    else
        otherLongest = std::max(otherLongest, ms);
    otherTotal += isPass ? 0 : ms;
    return handled;
}
