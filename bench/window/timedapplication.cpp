// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "timedapplication.h"

#include "measures.h"
#include "threads/handoffthreads.h"

// Times event deliveries while `recording` is set, and only the outermost one: an event sent from
// inside a handler falls within its parent's time and is not counted twice. Each hand-off call is
// kept by itself, while other events are summed by type and receiver class.
double msBetween(TimedApplication::Clock::time_point from, TimedApplication::Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

bool TimedApplication::notify(QObject *receiver, QEvent *event)
{
    // Depth is counted even when not recording, so switching `recording` on inside a handler times
    // nothing until that delivery has returned.
    if (!recording || m_depth > 0) {
        ++m_depth;
        const bool handled = QApplication::notify(receiver, event);
        --m_depth;
        return handled;
    }
    const bool isHandOff = event->type() == QEvent::MetaCall
        && qobject_cast<platform::HandOffThreads *>(receiver) != nullptr;
    // Type and class are read before delivery, since handling the event may delete the receiver.
    const int type = int(event->type());
    const char *receiverClass = receiver->metaObject()->className();
    const int countsBefore = shownCounts;
    ++m_depth;
    // The thread's CPU time is a system call away: read for the hand-offs
    // alone, so that timing the rest costs the chain little.
    const Clock::time_point start = Clock::now();
    const double cpuStart = isHandOff ? bench::threadCpuMs() : 0;
    const bool handled = QApplication::notify(receiver, event);
    const double ms = msBetween(start, Clock::now());
    const double cpu = isHandOff ? bench::threadCpuMs() - cpuStart : 0;
    --m_depth;
    if (isHandOff) {
        handOffs.push_back({start, ms, cpu, shownCounts != countsBefore});
        return handled;
    }
    otherTotal += ms;
    Kind &kind = otherKinds[{type, receiverClass}];
    ++kind.count;
    kind.ms += ms;
    if (ms > otherLongest) {
        otherLongest = ms;
        otherLongestType = type;
        otherLongestReceiver = receiverClass;
    }
    return handled;
}
