// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Unit1.h"
#include "threads/handoffthreads.h"
#include "timedapplication.h"

#include <QString>
#include <QStringList>

#include <string>

class MemoBox;
class QAbstractButton;
class QPlainTextEdit;
class QStatusBar;

// Lets the window finish what showing it or filling a box has queued
// (layout, painting) before anything is timed.
void settle();

// The program's main window as it starts, shown, with the controls a run of
// Generate touches.
struct Window
{
    Window();

    // The toolkit's own plain text box in place of one of the window's boxes,
    // with its place and font, the window's box hidden under it: the peer
    // the window's boxes are measured against.
    QPlainTextEdit &peerOver(MemoBox &box);

    platform::HandOffThreads threads;
    TForm1 form{threads};
    MemoBox *source = nullptr;
    MemoBox *target = nullptr;
    QStatusBar *status = nullptr;
    QAbstractButton *generate = nullptr;
};

// The wall time and the process's CPU time of what a case times, from the
// moment this is made: the CPU time is read first, so that reading it is
// not counted.
class Stopwatch
{
public:
    using Clock = TimedApplication::Clock;

    Stopwatch();
    Clock::time_point started() const { return m_started; }
    // Milliseconds from the start to `at`.
    double ms(Clock::time_point at = Clock::now()) const;
    // Milliseconds of the process's CPU time since the start.
    double cpuMs() const;

private:
    double m_cpuStart;
    Clock::time_point m_started;
};

// With QT_LINUX_ACCESSIBILITY_ALWAYS_ON set, waits until the toolkit has
// reached the accessibility bus and switched accessibility on. Reports
// whether it is on either way.
void reportAccessibility();

// The roster a case works on: "mixed" (bench::roster) or "repeats" (two
// names taking turns).
QString rosterText(const std::string &kind, int lines);

// The lines each box holds, counted through the box's own calls, not
// through the line lists the window uses.
int lineCount(const MemoBox &box);
int lineCount(const QPlainTextEdit &box);

struct Setup
{
    QString text;
    long setupPeakKb = 0;
    long setupRssKb = 0;
    bool peakReset = false;
};

// With the roster in place: lets the window settle, hands freed memory back
// and sets the peak back, so that the figures that follow are the
// measurement's alone.
Setup settledSetup(QString text);
void reportSetup(const Setup &setup);
int inputLineCount(const Setup &setup);

// The cheap proof that a chain did the work it was timed for: every line
// in the target and none left in the source. Whether the order is right is
// the tests' business. Reports the check; returns the exit code.
int reportMoved(const Setup &setup, int moved, bool sourceEmpty, QStringList faults = {});

// Reports the faults as the check; the exit code.
int reportCheck(const QStringList &faults);
