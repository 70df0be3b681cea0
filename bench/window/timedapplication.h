// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QApplication>

#include <chrono>
#include <vector>

// Times every event the UI thread takes from its event loop, from outside
// the window's code: a pass reaches the UI thread as a queued call to the
// hand-off object, so the time spent delivering that one event is the time
// the window was busy with one pass and could not answer the user.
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
    };

    bool notify(QObject *receiver, QEvent *event) override;

    bool recording = false;
    std::vector<Delivery> passes;
    double otherLongest = 0;
    double otherTotal = 0;

private:
    int m_depth = 0;
};

double msBetween(TimedApplication::Clock::time_point from, TimedApplication::Clock::time_point to);
