// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A roster of two names taking turns makes the chain as long as it gets:
// lines / 2 passes, each over nearly the whole source. The window's chain
// against the same chain on the toolkit's plain text boxes through the line
// list the window had for them.

#include "table.h"
#include "tables.h"

#include <algorithm>
#include <cstdio>

namespace {

struct Row
{
    int lines = 0;
    bench::Runs chain, peer;
};

std::string worstCheck(const Row &row)
{
    return row.chain.check() != "ok" ? row.chain.check() : row.peer.check();
}

// At most this share of the peer's time.
constexpr double kMostOfPeer = 0.05;

} // namespace

int repeatsTable(const Options &options)
{
    std::printf("Rosters of two names taking turns; the window's chain (offscreen) against the\n"
                "chain run inline on two plain text boxes. Medians of %d process(es).\n\n",
                options.runs);
    std::vector<Row> rows;
    for (int lines : options.repeatSizes) {
        Row row;
        row.lines = lines;
        const std::string n = std::to_string(lines);
        for (int run = 1; run <= options.runs; ++run) {
            measure(row.chain, options, "repeats",
                    {"--case", "chain", "--roster", "repeats", "--n", n}, lines);
            measure(row.peer, options, "peerchain",
                    {"--case", "peerchain", "--roster", "repeats", "--n", n}, lines);
        }
        rows.push_back(std::move(row));
    }

    using bench::formatted;
    std::printf("\n");
    bench::Table table({"lines", "passes", "window chain ms", "longest UI block ms",
                        "peer chain ms", "window/peer", "window/peer, CPU", "check"},
                       "rrrrrrrl");
    for (const Row &row : rows) {
        const double chainMs = row.chain.median("chain_ms");
        const double peerMs = row.peer.median("peer_chain_ms");
        table.addRow(
            {std::to_string(row.lines), formatted(row.chain.median("passes"), "%.0f"),
             formatted(chainMs), formatted(row.chain.median("longest_ui_block_ms")),
             formatted(peerMs), formatted(chainMs / peerMs, "%.3f"),
             formatted(row.chain.median("chain_cpu_ms") / row.peer.median("peer_chain_cpu_ms"),
                       "%.3f"),
             worstCheck(row)});
    }
    table.print();

    std::printf("\nTargets\n");
    for (const Row &row : rows)
        bench::printTarget("window/peer chain time at " + std::to_string(row.lines),
                           row.chain.median("chain_ms") / row.peer.median("peer_chain_ms"),
                           kMostOfPeer);
    bench::printLoad();
    const bool checksOk = std::all_of(rows.begin(), rows.end(),
                                      [](const Row &row) { return worstCheck(row) == "ok"; });
    std::printf("\nResult checks: %s\n",
                checksOk ? "both chains moved every line in the core's order"
                         : "SOME MEASUREMENT FAILED ITS CHECK");
    return checksOk ? 0 : 1;
}
