// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: MIT

// Generate in the real window, offscreen, against what any way of doing it
// must at least do: put the whole roster into the target box once and read
// it back once. Every measurement runs in a process of its own (this program
// started again with --case), so that the peak memory it reports belongs to
// that measurement alone; the first process only starts the others and
// prints the table.
//
//   bench_window                        every size, the table at the end
//   bench_window --sizes 1000,100000    chosen sizes only
//   bench_window --runs 5               timings are the median of 5 processes
//   bench_window --case chain --n 1000  one measurement, as key=value lines
//   bench_window --case rounds --n 50000  memory over ten Generates with the
//                                         boxes emptied between them
//
// Runs without a display: QT_QPA_PLATFORM is offscreen unless set otherwise.

#include "childprocess.h"
#include "measures.h"
#include "table.h"
#include "windowcases.h"

#include <QtGlobal>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Options
{
    std::vector<int> sizes{1'000, 10'000, 100'000, 1'000'000};
    int runs = 3;
    double literalTimeout = 60;
    double caseTimeout = 900;
};

double mib(double kb)
{
    return kb / 1024.0;
}

struct Row
{
    int lines = 0;
    bench::Runs chain, limit;
    std::string literal = "-";
};

// The plain way is quadratic: one run, and only while it keeps within its
// time limit; `tooSlow` says it did not at a smaller size.
std::string runLiteral(const Options &options, int lines, bool &tooSlow)
{
    if (tooSlow)
        return "not run";
    if (lines > 100'000)
        return "-";
    const bench::ChildResult child =
        bench::runSelf({"--case", "literal", "--n", std::to_string(lines)}, options.literalTimeout);
    bench::printRun("literal", lines, 1, child);
    if (child.timedOut) {
        tooSlow = true;
        return "> " + bench::formatted(options.literalTimeout * 1000, "%.0f");
    }
    if (child.failed || child.text("check") != "ok")
        return "failed";
    return bench::formatted(child.number("literal_ms"));
}

int drive(const Options &options)
{
    std::printf("Generate in the window (offscreen), each measurement in a process of its own.\n"
                "Times are medians of %d process(es), run in turn with each other; peaks are\n"
                "VmHWM from the press on (the roster already in the source box).\n\n",
                options.runs);

    bench::Runs baseline;
    for (int run = 1; run <= options.runs; ++run) {
        baseline.children.push_back(bench::runSelf({"--case", "baseline"}, options.caseTimeout));
        bench::printRun("baseline", 0, run, baseline.children.back());
    }
    const double baseKb = baseline.median("peak_kb");

    std::vector<Row> rows;
    bool literalTooSlow = false;
    for (int lines : options.sizes) {
        Row row;
        row.lines = lines;
        const std::string n = std::to_string(lines);
        // Chain and limit in turn, so that a busy spell of the machine falls
        // on both rather than on all runs of one.
        for (int run = 1; run <= options.runs; ++run) {
            row.chain.children.push_back(
                bench::runSelf({"--case", "chain", "--n", n}, options.caseTimeout));
            bench::printRun("chain", lines, run, row.chain.children.back());
            row.limit.children.push_back(
                bench::runSelf({"--case", "limit", "--n", n}, options.caseTimeout));
            bench::printRun("limit", lines, run, row.limit.children.back());
        }
        row.literal = runLiteral(options, lines, literalTooSlow);
        rows.push_back(std::move(row));
    }

    auto offBase = [&](double chainKb, double limitKb) {
        return (chainKb - baseKb) / (limitKb - baseKb);
    };
    using bench::formatted;

    std::printf("\nBaseline, the window shown with no text: peak %.1f MiB\n\n", mib(baseKb));
    bench::Table table({"N", "chain ms", "longest pass ms", "chain peak MiB", "limit ms",
                        "limit peak MiB", "chain/limit", "peak chain/limit",
                        "peak chain/limit, baseline off", "literal ms", "chain/limit, CPU",
                        "longest pass, CPU ms", "check"},
                       "rrrrrrrrrrrrl");
    for (const Row &row : rows) {
        const double chainMs = row.chain.median("chain_ms");
        const double limitMs = row.limit.median("limit_ms");
        const double chainKb = row.chain.median("peak_kb");
        const double limitKb = row.limit.median("peak_kb");
        table.addRow(
            {std::to_string(row.lines), formatted(chainMs),
             formatted(row.chain.median("longest_pass_ms")), formatted(mib(chainKb)),
             formatted(limitMs), formatted(mib(limitKb)), formatted(chainMs / limitMs, "%.2f"),
             formatted(chainKb / limitKb, "%.2f"), formatted(offBase(chainKb, limitKb), "%.2f"),
             row.literal,
             formatted(row.chain.median("chain_cpu_ms") / row.limit.median("limit_cpu_ms"), "%.2f"),
             formatted(row.chain.median("longest_pass_cpu_ms")), row.chain.check()});
    }
    table.print();

    std::printf("\nTargets\n");
    for (const Row &row : rows) {
        const std::string n = std::to_string(row.lines);
        const double chainKb = row.chain.median("peak_kb");
        const double limitKb = row.limit.median("peak_kb");
        if (row.lines >= 100'000)
            bench::printTarget("chain/limit time at " + n,
                               row.chain.median("chain_ms") / row.limit.median("limit_ms"), 3);
        bench::printTarget("chain/limit peak at " + n + ", raw", chainKb / limitKb, 2);
        bench::printTarget("chain/limit peak at " + n + ", baseline off", offBase(chainKb, limitKb),
                           2);
        if (row.lines >= 1'000'000)
            bench::printTarget("longest pass at " + n + ", ms", row.chain.median("longest_pass_ms"),
                               999.999);
    }
    const bool checksOk = std::all_of(rows.begin(), rows.end(), [](const Row &row) {
        return row.chain.check() == "ok" && row.limit.check() == "ok";
    });
    std::printf("\nResult checks: %s\n",
                checksOk ? "every chain moved every line, nothing lost or cut"
                         : "SOME CHAIN FAILED ITS CHECK");
    return checksOk ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    Options options;
    std::string caseName;
    int lines = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--case" && hasValue)
            caseName = argv[++i];
        else if (argument == "--n" && hasValue)
            lines = std::atoi(argv[++i]);
        else if (argument == "--sizes" && hasValue)
            options.sizes = bench::parseSizes(argv[++i]);
        else if (argument == "--runs" && hasValue)
            options.runs = std::max(1, std::atoi(argv[++i]));
        else if (argument == "--literal-timeout" && hasValue)
            options.literalTimeout = std::atof(argv[++i]);
        else if (argument == "--help" || argument == "-h") {
            std::printf("usage: %s [--sizes N,N,...] [--runs R] [--literal-timeout S]\n"
                        "       %s --case baseline|chain|limit|literal|rounds --n N\n",
                        argv[0], argv[0]);
            return 0;
        }
    }

    if (!caseName.empty()) {
        int qtArgc = 1;
        return runWindowCase(qtArgc, argv, caseName, lines);
    }
    return drive(options);
}
