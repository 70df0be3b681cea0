/*
 * Shows the main window, finds the controls a benchmark drives by object name, aborting if one is
 * missing, and runs events before timing starts.
 */
#include "windowfixture.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEventLoop>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTimer>

Window::Window()
{
    source = form.findChild<QPlainTextEdit *>(QStringLiteral("Memo1"));
    target = form.findChild<QPlainTextEdit *>(QStringLiteral("Memo2"));
    status = form.findChild<QStatusBar *>(QStringLiteral("StatusBar1"));
    generate = form.findChild<QAbstractButton *>(QStringLiteral("Button4"));
    if (!source || !target || !status || !generate)
        qFatal("the window has lost one of its controls");
    form.show();
    settle();
}

void settle()
{
    QEventLoop loop;
    // Ends the loop after 100 ms even if work is still queued.
    QTimer::singleShot(100, &loop, &QEventLoop::quit);
    loop.exec();
    QCoreApplication::sendPostedEvents();
}
