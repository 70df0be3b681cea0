// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windowcases.h"

#include "benchwindow.h"
#include "cases.h"
#include "roster.h"
#include "timedapplication.h"

#include <QLocale>

#include <cstdio>

int runWindowCase(int argc, char **argv, const WindowCase &which)
{
    // Outlives each case below, since widgets need an application object for as long as they
    // exist.
    TimedApplication app(argc, argv);
    // Case folding depends on the locale; pinned so that runs compare.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Runs only in the branch that matches, so an unknown name builds no text. A positive longLine
    // overrides the kind: with longLine 50000, which.roster is ignored.
    const auto roster = [&] {
        return which.longLine > 0 ? bench::longLineRoster(which.lines, which.longLine)
                                  : rosterText(which.roster, which.lines);
    };
    // Stays 2 when no name matches, so the exit code reports failure along with the message on
    // stderr.
    int result = 2;
    if (which.name == "chain")
        result = caseChain(app, roster());
    else if (which.name == "peerchain")
        result = casePeerChain(roster());
    else if (which.name == "peer")
        result = casePeer(roster());
    else if (which.name == "limit")
        result = caseLimit(roster());
    else if (which.name == "literal")
        result = caseLiteral(roster());
    else if (which.name == "longline")
        result = caseLongLine(app, roster());
    else if (which.name == "longpeer")
        result = caseLongLinePeer(app, roster());
    else
        std::fprintf(stderr, "unknown case %s\n", which.name.c_str());
    // Pushes out figures still buffered, as stdout is when piped, before app is destroyed on
    // return.
    std::fflush(stdout);
    return result;
}
