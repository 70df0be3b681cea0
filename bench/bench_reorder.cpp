// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The whole reordering chain against its floor: every line ends up in the
// target and has its case folded for the duplicate test when it is taken,
// so no chain can do with less than one copy and one fold per line. Both
// run on the same roster, made afresh for each in a process of its own, and
// the table printed at the end compares them.
//
//   bench_reorder [--rounds=N] [--sizes=N,N,...] [Google Benchmark flags]
//
// N rounds (5 unless given) each run both at every size once; the figures
// are medians over the rounds. Google Benchmark's own report of each run
// goes to standard error.

#include "childprocess.h"
#include "inlinechain.h"
#include "lineequality.h"
#include "measures.h"
#include "roster.h"
#include "stringlinelist.h"
#include "table.h"

#include <benchmark/benchmark.h>

#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <string>
#include <vector>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <unistd.h>

namespace {

// About 3 % second copies in another letter case, no long lines.
constexpr bench::RosterShape kShape{3, 0};

void setPerLine(benchmark::State &state, int lines)
{
    state.counters["per_line"] = benchmark::Counter(
        lines, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Only runChain is timed, in this thread's CPU time: the source shares the
// roster's strings, so setting it up is O(1), and freeing the filled target
// happens outside the clock.
void chain(benchmark::State &state, const QStringList &roster)
{
    const int lines = int(roster.size());
    for (auto _ : state) {
        testsupport::StringLineList source(roster);
        testsupport::StringLineList target;
        const double start = bench::threadCpuMs();
        testsupport::ChainReport report = testsupport::runChain(source, target);
        benchmark::DoNotOptimize(report);
        state.SetIterationTime((bench::threadCpuMs() - start) / 1e3);
        if (target.count() != lines || source.count() != 0) {
            state.SkipWithError("the chain did not move every line");
            break;
        }
    }
    setPerLine(state, lines);
}

void limit(benchmark::State &state, const QStringList &roster)
{
    const int lines = int(roster.size());
    const reorder::CaseFold fold;
    for (auto _ : state) {
        QStringList copies;
        QStringList folded;
        const double start = bench::threadCpuMs();
        copies.reserve(lines);
        folded.reserve(lines);
        for (const QString &line : roster) {
            copies.append(QString(line.constData(), line.size()));
            folded.append(fold(line));
        }
        benchmark::DoNotOptimize(copies.constData());
        benchmark::DoNotOptimize(folded.constData());
        benchmark::ClobberMemory();
        state.SetIterationTime((bench::threadCpuMs() - start) / 1e3);
    }
    setPerLine(state, lines);
}

// Keeps the time per line of every run, and shows the runs as usual on
// standard error.
class CollectingReporter final : public benchmark::ConsoleReporter
{
public:
    explicit CollectingReporter(bool showContext)
        : ConsoleReporter(isatty(STDERR_FILENO) ? OO_Color : OO_None)
        , m_showContext(showContext)
    {
        SetOutputStream(&std::cerr);
    }

    bool ReportContext(const Context &context) override
    {
        if (m_showContext)
            return ConsoleReporter::ReportContext(context);
        name_field_width_ = context.name_field_width;
        printed_header_ = true;
        return true;
    }
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.run_type != Run::RT_Iteration)
                continue;
            if (run.error_occurred || run.iterations == 0)
                failed = true;
            else
                nsPerLine.push_back(run.real_accumulated_time / double(run.iterations) / lines
                                    * 1e9);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    int lines = 1;
    std::vector<double> nsPerLine;
    bool failed = false;

private:
    bool m_showContext;
};

// The first touch of a page the system hands out costs some 12 us on the
// virtual machine these figures were first taken on, the time to fold some
// 30 names, so timing runs on fresh memory would measure the machine rather
// than the chain. Memory once taken stays with the heap instead (on glibc;
// large blocks up to the 32 MiB it allows), and the timed runs reuse it.
void keepHeap()
{
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, INT_MAX);
#endif
}

// One benchmark at one size, in the process started for it.
int measure(const std::string &kind, int lines, bool showContext, std::vector<char *> args)
{
    keepHeap();
    // The fold depends on the locale; pinned so that runs on different
    // machines compare.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    int argc = int(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&argc, args.data());
    if (benchmark::ReportUnrecognizedArguments(argc, args.data()))
        return 2;

    // Split from one text, as a pasted roster is, so that the lines lie in
    // memory one after the other.
    const QStringList roster = testsupport::splitLines(bench::roster(lines, kShape));
    const std::string name = kind + "/" + std::to_string(lines);
    benchmark::RegisterBenchmark(name.c_str(), kind == "chain" ? chain : limit, roster)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    CollectingReporter reporter(showContext);
    reporter.lines = lines;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    bench::report("ns_per_line", bench::median(reporter.nsPerLine));
    bench::report("check",
                  reporter.failed || reporter.nsPerLine.empty() ? QStringLiteral("failed")
                                                                : QStringLiteral("ok"));
    return reporter.failed ? 1 : 0;
}

} // namespace

int main(int argc, char **argv)
{
    int rounds = 5;
    std::vector<int> sizes{1'000, 10'000, 100'000, 1'000'000};
    std::string kind;
    int lines = 0;
    bool showContext = false;
    // The warm-up grows the heap to what the timed runs need (see keepHeap).
    // Given per benchmark, this library version ignores it unless a minimum
    // time is given there too, so it is a default flag instead; flags on the
    // command line come later and win.
    std::vector<std::string> passOn{"--benchmark_min_warmup_time=0.05"};
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--rounds=", 9) == 0)
            rounds = std::max(1, std::atoi(argv[i] + 9));
        else if (std::strncmp(argv[i], "--sizes=", 8) == 0)
            sizes = bench::parseSizes(argv[i] + 8);
        else if (std::strcmp(argv[i], "--case") == 0 && i + 2 < argc) {
            kind = argv[++i];
            lines = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--context") == 0)
            showContext = true;
        else
            passOn.emplace_back(argv[i]);
    }

    if (!kind.empty()) {
        std::vector<char *> args{argv[0]};
        for (std::string &arg : passOn)
            args.push_back(arg.data());
        return measure(kind, lines, showContext, args);
    }

    std::map<std::pair<std::string, int>, bench::Runs> runs;
    for (int round = 0; round < rounds; ++round) {
        // Every size and kind once a round, so that a busy spell of the
        // machine falls on a run or two, not on one size or one kind; and
        // turn about, so that neither always runs straight after the other.
        for (int size : sizes) {
            for (const char *which :
                 round % 2 == 0 ? std::array{"chain", "limit"} : std::array{"limit", "chain"}) {
                std::vector<std::string> args{"--case", which, std::to_string(size)};
                // The library's account of the machine, once.
                if (round == 0 && size == sizes.front() && args[1] == "chain")
                    args.emplace_back("--context");
                args.insert(args.end(), passOn.begin() + 1, passOn.end());
                runs[{which, size}].children.push_back(bench::runSelf(args, 900));
            }
        }
    }

    auto ns = [&](const char *which, int size) {
        return runs[{which, size}].median("ns_per_line");
    };
    std::printf("\nReordering chain against one copy and one fold per line\n"
                "(thread CPU time, median of %d run(s), locale en_US, one process per run)\n",
                rounds);
    bench::printLoad();
    bench::Table table({"lines", "chain ns/line", "limit ns/line", "chain/limit", "check"},
                       "rrrrl");
    bool ok = true;
    for (int size : sizes) {
        const std::string check =
            runs[{"chain", size}].check() == "ok" && runs[{"limit", size}].check() == "ok"
            ? "ok"
            : "FAILED";
        ok = ok && check == "ok";
        table.addRow({std::to_string(size), bench::formatted(ns("chain", size)),
                      bench::formatted(ns("limit", size)),
                      bench::formatted(ns("chain", size) / ns("limit", size), "%.2f"), check});
    }
    table.print();

    std::printf("\nTargets\n");
    bench::printTarget("chain/limit at 10^6 lines", ns("chain", 1'000'000) / ns("limit", 1'000'000),
                       5);
    bench::printTarget("chain ns/line growth, 10^4 to 10^6 lines",
                       ns("chain", 1'000'000) / ns("chain", 10'000), 2);
    bench::printFigure("limit ns/line growth, 10^4 to 10^6 lines",
                       ns("limit", 1'000'000) / ns("limit", 10'000));
    return ok ? 0 : 1;
}
