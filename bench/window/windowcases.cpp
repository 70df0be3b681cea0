// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windowcases.h"

#include "benchwindow.h"
#include "cases.h"
#include "childprocess.h"
#include "measures.h"
#include "memobox.h"
#include "timedapplication.h"

#include <QLocale>

#include <cstdio>

namespace {

int caseBaseline()
{
    Window window;
    reportAccessibility();
    window.source->clear();
    settle();
    bench::report("peak_kb", (long long)bench::statusKb("VmHWM"));
    bench::report("rss_kb", (long long)bench::statusKb("VmRSS"));
    return 0;
}

} // namespace

int runWindowCase(int argc, char **argv, const WindowCase &which)
{
    TimedApplication app(argc, argv);
    // Case folding depends on the locale; pinned so that runs compare.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const auto roster = [&] { return rosterText(which.roster, which.lines); };
    int result = 2;
    if (which.name == "baseline")
        result = caseBaseline();
    else if (which.name == "chain")
        result = caseChain(app, roster());
    else if (which.name == "peerchain")
        result = casePeerChain(roster());
    else if (which.name == "peer")
        result = casePeer(roster());
    else if (which.name == "limit")
        result = caseLimit(roster());
    else if (which.name == "literal")
        result = caseLiteral(roster());
    else if (which.name == "rounds")
        result = caseRounds(roster());
    else
        std::fprintf(stderr, "unknown case %s\n", which.name.c_str());
    std::fflush(stdout);
    return result;
}
