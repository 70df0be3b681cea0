// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Generate in the real window, offscreen, against the toolkit's own plain
// text box and the window's box each given the same roster in one write,
// against the line-by-line way, on rosters of repeats and with
// accessibility on (see windowbenchmarks.h). Every measurement runs in a
// process of its own, this program started again with --case, so that the
// peak memory it reports belongs to that measurement alone.
//
//   bench_window [--sizes=N,...] [--repeat-sizes=N,...]
//                [--long-line-chars=N,...]
//                [--literal-timeout=SECONDS] [--benchmark_* flags]
//   bench_window --case=chain|peer|limit|literal|peerchain --lines=N
//                [--roster=mixed|repeats]      one measurement, as key=value
//   bench_window --case=longline|longpeer --lines=N --long-line=CHARS
//
// The accessibility benchmarks need an X server and the accessibility bus,
// which tests/support/in-xvfb.sh --atspi starts for the program it runs
// (saying so with NORVESSA_ATSPI=1); without them they are left out. The
// rest runs without a display: QT_QPA_PLATFORM is offscreen unless set
// otherwise.

#include "flags.h"
#include "outcome.h"
#include "windowbenchmarks.h"
#include "windowcases.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <cstdio>
#include <string_view>

namespace {

bool isMeasurement(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]).starts_with("--case="))
            return true;
    }
    return false;
}

int measurement(int argc, char **argv)
{
    WindowCase which;
    which.name = bench::takeFlag(argc, argv, "case");
    which.lines = std::stoi(bench::takeFlag(argc, argv, "lines", "0"));
    which.roster = bench::takeFlag(argc, argv, "roster", "mixed");
    which.longLine = std::stoi(bench::takeFlag(argc, argv, "long-line", "0"));
    if (argc > 1) {
        std::fprintf(stderr, "unknown argument %s\n", argv[1]);
        return 2;
    }
    return runWindowCase(argc, argv, which);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (isMeasurement(argc, argv))
        return measurement(argc, argv);

    benchmark::Initialize(&argc, argv);
    WindowOptions options;
    options.sizes =
        bench::parseSizes(bench::takeFlag(argc, argv, "sizes", "1000,10000,100000,1000000"));
    options.repeatSizes =
        bench::parseSizes(bench::takeFlag(argc, argv, "repeat-sizes", "2000,4000,8000"));
    options.longLineChars =
        bench::parseSizes(bench::takeFlag(argc, argv, "long-line-chars", "10000000"));
    options.literalTimeoutMs =
        std::stoi(bench::takeFlag(argc, argv, "literal-timeout", "60")) * 1000;
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;

    QCoreApplication app(argc, argv);
    options.accessibility = !qEnvironmentVariableIsEmpty("NORVESSA_ATSPI");
    if (!options.accessibility)
        std::fprintf(stderr,
                     "No X server with an accessibility bus: the accessibility benchmarks are "
                     "left out (run under tests/support/in-xvfb.sh --atspi to have them).\n");
    registerWindowBenchmarks(options);
    const std::size_t ran = benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return bench::exitCode(ran);
}
