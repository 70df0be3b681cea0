#pragma once

#include "Unit1.h"
#include "threads/handoffthreads.h"

class QAbstractButton;
class QPlainTextEdit;
class QStatusBar;

// The program's main window as it starts, shown, with the controls a run of
// Generate touches.
struct Window
{
    Window();

    platform::HandOffThreads threads;
    TForm1 form{threads};
    QPlainTextEdit *source = nullptr;
    QPlainTextEdit *target = nullptr;
    QStatusBar *status = nullptr;
    QAbstractButton *generate = nullptr;
};

// Lets the window finish what showing it or filling a box has queued
// (layout, painting) before anything is timed.
void settle();
