// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The reordering chain on a roster whose names were picked to crowd the
// duplicate set's hash table, against a roster of the same size and kind
// picked without looking at hashes. A set that hashes names the same way in
// every process lets such a roster turn each pass quadratic; the ratio of
// the two chain times shows whether it still can.
//
//   bench_collisions [--runs=N] [--bits=B] [SIZE...]
//
// N runs (7 unless given) of each roster, taken in turn, median thread CPU
// time. The crowded names share the low B bits (12 unless given) of a hash
// without a seed; finding them takes about SIZE * 2^B hashes, done before
// any timing.

#include "collidingnames.h"
#include "inlinechain.h"
#include "stringlinelist.h"

#include <QLocale>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// Seconds for one whole chain over the roster.
double chainSeconds(const QStringList &roster)
{
    testsupport::StringLineList source(roster);
    testsupport::StringLineList target;
    const double start = threadSeconds();
    const testsupport::ChainReport report = testsupport::runChain(source, target);
    const double seconds = threadSeconds() - start;
    if (target.count() != roster.size() || source.count() != 0 || report.passes == 0) {
        std::fprintf(stderr, "the chain did not move every line\n");
        std::exit(1);
    }
    return seconds;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

} // namespace

int main(int argc, char **argv)
{
    int runs = 7;
    int bits = 12;
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--runs=", 7) == 0)
            runs = std::max(1, std::atoi(argv[i] + 7));
        else if (std::strncmp(argv[i], "--bits=", 7) == 0)
            bits = std::clamp(std::atoi(argv[i] + 7), 1, 24);
        else if (const int size = std::atoi(argv[i]); size > 0)
            sizes.push_back(size);
        else {
            std::fprintf(stderr, "usage: %s [--runs=N] [--bits=B] [SIZE...]\n", argv[0]);
            return 2;
        }
    }
    if (sizes.empty())
        sizes = {32'768, 131'072};

    // The names are lower-case ASCII, folded the same in every locale; pin it
    // anyway so that runs on different machines compare.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

    std::printf(
        "Chain over names sharing the low %d bits of an unseeded hash, against ordinary names\n"
        "(thread CPU time, median of %d runs each)\n\n",
        bits, runs);
    std::printf("%10s %14s %14s %10s\n", "lines", "ordinary ms", "crowded ms", "ratio");
    for (const int size : sizes) {
        const QStringList ordinary = collidingnames::ordinaryNames(size);
        const QStringList crowded = collidingnames::collidingNames(size, bits);
        std::vector<double> ordinaryTimes, crowdedTimes;
        for (int run = 0; run < runs; ++run) {
            // Turn about, so that neither always runs straight after the other.
            if (run % 2 == 0) {
                ordinaryTimes.push_back(chainSeconds(ordinary));
                crowdedTimes.push_back(chainSeconds(crowded));
            } else {
                crowdedTimes.push_back(chainSeconds(crowded));
                ordinaryTimes.push_back(chainSeconds(ordinary));
            }
        }
        const double ordinaryMs = median(ordinaryTimes) * 1e3;
        const double crowdedMs = median(crowdedTimes) * 1e3;
        std::printf("%10d %14.1f %14.1f %10.2f\n", size, ordinaryMs, crowdedMs,
                    crowdedMs / ordinaryMs);
        std::fflush(stdout);
    }
    return 0;
}
