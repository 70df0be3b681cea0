// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

class TimedApplication;
struct Window;

// The measurements runWindowCase() picks from; each takes the roster text.
int caseChain(TimedApplication &app, QString roster);
int casePeerChain(QString roster);
int casePeer(QString roster);
int caseLimit(QString roster);
int caseLiteral(QString roster);
int caseLongLine(TimedApplication &app, QString roster);
int caseLongLinePeer(TimedApplication &app, QString roster);

// Presses Generate in the shown window and times the chain until the source
// box is empty and no pass is pending; reports its figures (chain_ms,
// longest_ui_block_ms and the rest) and returns the faults in how the
// passes reached the UI thread.
QStringList timeGenerate(TimedApplication &app, Window &window);
