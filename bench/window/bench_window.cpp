// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Generate in the real window, offscreen, against the toolkit's own plain
// text box given the same roster in one write and read back (the peer), and
// against the window's own box doing the same (its limit). Every measurement
// runs in a process of its own (this program started again with --case), so
// that the peak memory it reports belongs to that measurement alone; the
// first process only starts the others and prints the tables.
//
//   bench_window                        every size, the table at the end
//   bench_window --sizes 1000,100000    chosen sizes only
//   bench_window --runs 5               timings are the median of 5 processes
//   bench_window --repeats              rosters of two names taking turns, the
//                                       window's chain against the same chain
//                                       on plain text boxes (--repeat-sizes)
//   dbus-run-session -- bench_window --accessibility
//                                       the chain with accessibility off and on,
//                                       in an X server and on an accessibility
//                                       bus of its own (--sizes)
//   bench_window --sizes-table --repeats --accessibility
//                                       all three tables in one run
//   bench_window --case chain --n 1000  one measurement, as key=value lines
//   bench_window --case rounds --n 50000  memory over ten Generates with the
//                                         boxes emptied between them
//
// Runs without a display: QT_QPA_PLATFORM is offscreen unless set otherwise.

#include "measures.h"
#include "tables.h"
#include "windowcases.h"

#include <QtGlobal>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    Options options;
    WindowCase which;
    bool sizes = false;
    bool repeats = false;
    bool accessibility = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--case" && hasValue)
            which.name = argv[++i];
        else if (argument == "--n" && hasValue)
            which.lines = std::atoi(argv[++i]);
        else if (argument == "--roster" && hasValue)
            which.roster = argv[++i];
        else if (argument == "--sizes" && hasValue)
            options.sizes = bench::parseSizes(argv[++i]);
        else if (argument == "--repeat-sizes" && hasValue)
            options.repeatSizes = bench::parseSizes(argv[++i]);
        else if (argument == "--runs" && hasValue)
            options.runs = std::max(1, std::atoi(argv[++i]));
        else if (argument == "--literal-timeout" && hasValue)
            options.literalTimeout = std::atof(argv[++i]);
        else if (argument == "--at-spi-launcher" && hasValue)
            options.atSpiLauncher = argv[++i];
        else if (argument == "--sizes-table")
            sizes = true;
        else if (argument == "--repeats")
            repeats = true;
        else if (argument == "--accessibility")
            accessibility = true;
        else if (argument == "--help" || argument == "-h") {
            std::printf(
                "usage: %s [--sizes-table] [--repeats] [--accessibility] [--sizes N,N,...]\n"
                "          [--repeat-sizes N,N,...] [--runs R] [--literal-timeout S]\n"
                "          [--at-spi-launcher PATH]\n"
                "       %s --case baseline|chain|peer|limit|literal|peerchain|rounds --n N\n"
                "          [--roster mixed|repeats]\n",
                argv[0], argv[0]);
            return 0;
        } else {
            std::fprintf(stderr, "unknown argument %s (see --help)\n", argument.c_str());
            return 2;
        }
    }

    if (!which.name.empty()) {
        int qtArgc = 1;
        return runWindowCase(qtArgc, argv, which);
    }
    if (!repeats && !accessibility)
        sizes = true;
    int result = 0;
    if (sizes)
        result = std::max(result, sizesTable(options));
    if (repeats) {
        std::printf("\n");
        result = std::max(result, repeatsTable(options));
    }
    if (accessibility) {
        std::printf("\n");
        result = std::max(result, accessibilityTable(options));
    }
    return result;
}
