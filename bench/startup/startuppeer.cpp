// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The least a program of this toolkit does to show what Norvessa's window
// shows: two editor boxes side by side above a status bar, the left one
// holding the same three names as Norvessa's at start, and no style, no
// guard, no translations. bench_startup measures Norvessa's start-up against
// this one's. The names are Chinese and need a face of their own, which the
// editor box looks for only as it first paints them, after the window is
// mapped; Norvessa lays its Chinese tab captions out in its CJK window font
// before its window maps.
//
//   startup_peer TITLE

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QStatusBar>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("peer"));
    auto *boxes = new QWidget(&window);
    auto *layout = new QHBoxLayout(boxes);
    auto *names = new QsciScintilla(boxes);
    names->setText(QStringLiteral("张三\n李四\n王五"));
    layout->addWidget(names);
    layout->addWidget(new QsciScintilla(boxes));
    window.setCentralWidget(boxes);
    window.statusBar()->showMessage(QStringLiteral("0"));
    window.resize(506, 508);
    window.show();
    return application.exec();
}
