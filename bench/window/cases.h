// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class TimedApplication;

// The measurements runWindowCase() picks from; each takes the roster text.
int caseChain(TimedApplication &app, QString roster);
int casePeerChain(QString roster);
int casePeer(QString roster);
int caseLimit(QString roster);
int caseLiteral(QString roster);
