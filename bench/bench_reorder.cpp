// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The whole reordering chain against a peer timed in the same iteration on
// a roster of the same size, as chain/lines:N/crowd_bits:B.
//
// With B = 0 the roster comes from the one generator (about 3 % second
// copies in another letter case, no long lines) and the peer is the chain's
// floor: every line ends up in the target and has its case folded for the
// duplicate test when it is taken, so no chain can do with less than one
// copy and one fold per line.
//
// With B > 0 the roster's names share the low B bits of a hash without a
// seed, picked to crowd the duplicate set's hash table, and the peer is the
// chain over as many names picked without looking at hashes. A set that
// hashed names the same way in every process would let such a roster turn
// each pass quadratic; per_peer shows whether it still can.
//
//   bench_reorder [--sizes=N,...] [--crowded-sizes=N,...] [--crowd-bits=B]
//                 [--benchmark_* flags]
//
// Time is the chain's, in this thread's CPU time; the counters give the
// peer's time and chain / peer. Repetitions, their medians and JSON output
// are the library's (--benchmark_repetitions, --benchmark_out_format=json).

#include "collidingnames.h"
#include "flags.h"
#include "inlinechain.h"
#include "lineequality.h"
#include "measures.h"
#include "outcome.h"
#include "roster.h"
#include "stringlinelist.h"

#include <benchmark/benchmark.h>

#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <climits>
#include <map>
#include <utility>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

constexpr bench::RosterShape kShape{3, 0};

struct Rosters
{
    QStringList timed;
    QStringList peer;
};

// Made once per size and kept across repetitions: crowded names take about
// lines * 2^bits hashes to find.
const Rosters &rostersFor(int lines, int bits)
{
    static std::map<std::pair<int, int>, Rosters> made;
    auto [at, isNew] = made.try_emplace({lines, bits});
    if (isNew && bits == 0) {
        // Split from one text, as a pasted roster is, so that the lines lie
        // in memory one after the other.
        at->second.timed = testsupport::splitLines(bench::roster(lines, kShape));
    } else if (isNew) {
        at->second.timed = collidingnames::collidingNames(lines, bits);
        at->second.peer = collidingnames::ordinaryNames(lines);
    }
    return at->second;
}

// ms of this thread's CPU time for the chain over `roster`; -1 when it did
// not move every line. The source shares the roster's strings, so setting
// it up is O(1), and freeing the filled target happens outside the clock.
double chainMs(const QStringList &roster)
{
    testsupport::StringLineList source(roster);
    testsupport::StringLineList target;
    const double start = bench::threadCpuMs();
    const testsupport::ChainReport report = testsupport::runChain(source, target);
    benchmark::DoNotOptimize(report);
    const double ms = bench::threadCpuMs() - start;
    return target.count() == roster.size() && source.count() == 0 ? ms : -1;
}

double limitMs(const QStringList &roster)
{
    static const reorder::CaseFold fold = testsupport::programFold();
    QStringList copies;
    QStringList folded;
    const double start = bench::threadCpuMs();
    copies.reserve(roster.size());
    folded.reserve(roster.size());
    for (const QString &line : roster) {
        copies.append(QString(line.constData(), line.size()));
        folded.append(fold(line));
    }
    benchmark::DoNotOptimize(copies.constData());
    benchmark::DoNotOptimize(folded.constData());
    benchmark::ClobberMemory();
    return bench::threadCpuMs() - start;
}

void chain(benchmark::State &state)
{
    const int lines = int(state.range(0));
    const int bits = int(state.range(1));
    const Rosters &rosters = rostersFor(lines, bits);
    double chainTotal = 0;
    double peerTotal = 0;
    for (auto _ : state) {
        const double ms = chainMs(rosters.timed);
        const double peer = bits == 0 ? limitMs(rosters.timed) : chainMs(rosters.peer);
        if (ms < 0 || peer < 0) {
            bench::fail(state, "the chain did not move every line");
            return;
        }
        state.SetIterationTime(ms / 1e3);
        chainTotal += ms;
        peerTotal += peer;
    }
    using benchmark::Counter;
    state.counters["ns_per_line"] = Counter(chainTotal * 1e6 / lines, Counter::kAvgIterations);
    state.counters["peer_ms"] = Counter(peerTotal, Counter::kAvgIterations);
    state.counters["peer_ns_per_line"] = Counter(peerTotal * 1e6 / lines, Counter::kAvgIterations);
    state.counters["per_peer"] = chainTotal / peerTotal;
}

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

} // namespace

int main(int argc, char **argv)
{
    keepHeap();
    // The fold depends on the locale; pinned so that runs on different
    // machines compare.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

    // The warm-up grows the heap to what the timed runs need (see keepHeap).
    // Given per benchmark, this library version ignores it unless a minimum
    // time is given there too, so it goes first on the command line, where
    // a flag given later wins.
    std::vector<char *> args{argv[0], const_cast<char *>("--benchmark_min_warmup_time=0.05")};
    args.insert(args.end(), argv + 1, argv + argc);
    args.push_back(nullptr);
    argc = int(args.size()) - 1;
    argv = args.data();
    benchmark::Initialize(&argc, argv);
    const auto sizes =
        bench::parseSizes(bench::takeFlag(argc, argv, "sizes", "1000,10000,100000,1000000"));
    const auto crowded =
        bench::parseSizes(bench::takeFlag(argc, argv, "crowded-sizes", "32768,131072"));
    const int bits = std::clamp(std::stoi(bench::takeFlag(argc, argv, "crowd-bits", "12")), 1, 24);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;

    auto *registered = benchmark::RegisterBenchmark("chain", chain)
                           ->ArgNames({"lines", "crowd_bits"})
                           ->UseManualTime()
                           ->Unit(benchmark::kMillisecond);
    for (int lines : sizes)
        registered->Args({lines, 0});
    for (int lines : crowded)
        registered->Args({lines, bits});
    const std::size_t ran = benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return bench::exitCode(ran);
}
