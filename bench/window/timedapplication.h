// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QApplication>

#include <chrono>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

// Times every event the UI thread takes from its event loop, from outside
// the window's code. A pass reaches the UI thread as queued calls to the
// hand-off object: one copies the source's text for the pass's thread, one
// makes room in the right box when the pass moves many lines, and the last
// writes the pass's result into both boxes. While an event is being
// delivered the window cannot answer the user, so the longest delivery is
// the longest the user waits.
class TimedApplication final : public QApplication
{
public:
    using QApplication::QApplication;
    using Clock = std::chrono::steady_clock;

    struct Delivery
    {
        Clock::time_point start;
        double ms;
        double cpuMs;
        // The window showed a pass's count while this call ran: it was the
        // pass's write, not its copy of the source.
        bool wrote;
    };

    bool notify(QObject *receiver, QEvent *event) override;

    bool recording = false;
    // The measuring case counts here each count the window shows.
    int shownCounts = 0;
    std::vector<Delivery> handOffs;
    double otherLongest = 0;
    double otherTotal = 0;
    // What the longest other event was, and the time each kind of event
    // took in all, to say where the time went.
    int otherLongestType = 0;
    const char *otherLongestReceiver = "";
    struct Kind
    {
        int count = 0;
        double ms = 0;
    };
    std::map<std::pair<int, std::string_view>, Kind> otherKinds;

private:
    int m_depth = 0;
};

double msBetween(TimedApplication::Clock::time_point from, TimedApplication::Clock::time_point to);
