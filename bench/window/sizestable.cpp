// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Generate in the window against the toolkit's own plain text box given the
// same roster in one write (the peer), and against the window's box given it
// in one write (its limit), size by size.

#include "measures.h"
#include "table.h"
#include "tables.h"

#include <algorithm>
#include <cstdio>

namespace {

// Measures first and prints afterwards. One baseline process runs, then for each size a Row is
// filled by child processes through measure() and runLiteral(), each child printed as it ends.
// Both tables and the targets are then worked out from medians over the stored Runs, so the later
// loops start no process. The exit code depends on the children's own checks; a missed target does
// not change it.
struct Row
{
    int lines = 0;
    bench::Runs chain, peer, limit;
    // Text rather than a number, because the cell holds either a time or the reason there is none.
    std::string literal = "-";
};

// The plain way is quadratic: one run, and only while it keeps within its
// time limit; `tooSlow` says it did not at a smaller size.
std::string runLiteral(const Options &options, int lines, bool &tooSlow)
{
    // Tested before the size, so after a timeout even a size above 100'000 reads "not run" and not
    // "-".
    if (tooSlow)
        return "not run";
    // 100'000 itself is still tried; of the default sizes only 1'000'000 gets "-".
    if (lines > 100'000)
        return "-";
    const bench::ChildResult child =
        bench::runSelf({"--case", "literal", "--n", std::to_string(lines)}, options.literalTimeout);
    bench::printRun("literal", lines, 1, child);
    // Must come before the failure test, so that running out of time shows as a bound. The limit
    // is in seconds and the column in milliseconds: 60 becomes "> 60000".
    if (child.timedOut) {
        tooSlow = true;
        return "> " + bench::formatted(options.literalTimeout * 1000, "%.0f");
    }
    if (child.failed || child.text("check") != "ok")
        return "failed";
    return bench::formatted(child.number("literal_ms"));
}

// Gives the first check that is not "ok", in the order chain, peer, limit; a later failure in the
// same row stays hidden behind it. The literal run has no say, so its "failed" shows only in its
// own cell.
std::string worstCheck(const Row &row)
{
    for (const bench::Runs *runs : {&row.chain, &row.peer, &row.limit}) {
        if (runs->check() != "ok")
            return runs->check();
    }
    return "ok";
}

} // namespace

int sizesTable(const Options &options)
{
    std::printf("Generate in the window (offscreen), each measurement in a process of its own.\n"
                "Times are medians of %d process(es), run in turn with each other; peaks are\n"
                "VmHWM from the press on (the roster already in the source box).\n\n",
                options.runs);

    bench::Runs baseline;
    for (int run = 1; run <= options.runs; ++run)
        measure(baseline, options, "baseline", {"--case", "baseline"}, 0);
    // Stays in KiB like the children's peak_kb, since offBase subtracts it from them.
    const double baseKb = baseline.median("peak_kb");

    std::vector<Row> rows;
    // Declared outside the loop because runLiteral sets it at one size and reads it at the
    // following ones, in the order the sizes are given.
    bool literalTooSlow = false;
    for (int lines : options.sizes) {
        Row row;
        row.lines = lines;
        const std::string n = std::to_string(lines);
        // In turn, so that a busy spell of the machine falls on all three
        // rather than on all runs of one.
        for (int run = 1; run <= options.runs; ++run) {
            measure(row.chain, options, "chain", {"--case", "chain", "--n", n}, lines);
            measure(row.peer, options, "peer", {"--case", "peer", "--n", n}, lines);
            measure(row.limit, options, "limit", {"--case", "limit", "--n", n}, lines);
        }
        row.literal = runLiteral(options, lines, literalTooSlow);
        rows.push_back(std::move(row));
    }

    // What each side's peak adds to an empty window. With a base of 50'000, a chain peak of 80'000
    // and a peer peak of 110'000 this gives 30'000 / 60'000 = 0.5, where the plain ratio would say
    // 0.73.
    auto offBase = [&](double kb, double peerKb) { return (kb - baseKb) / (peerKb - baseKb); };
    using bench::formatted;

    std::printf("\nBaseline, the window shown with no text: peak %.1f MiB\n\n", mib(baseKb));
    // The string at the end has one letter per header, and addRow below lists its cells in the
    // same order; a new column needs all three changed together.
    bench::Table table({"N", "chain ms", "passes", "longest UI block ms", "chain peak MiB",
                        "peer ms", "peer peak MiB", "limit ms", "limit peak MiB", "chain/peer",
                        "block/peer", "peak chain/peer", "limit/peer", "literal ms", "check"},
                       "rrrrrrrrrrrrrrl");
    for (const Row &row : rows) {
        const double chainMs = row.chain.median("chain_ms");
        const double blockMs = row.chain.median("longest_ui_block_ms");
        const double peerMs = row.peer.median("peer_ms");
        const double limitMs = row.limit.median("limit_ms");
        const double chainKb = row.chain.median("peak_kb");
        const double peerKb = row.peer.median("peak_kb");
        // block/peer gets three places because its marks are as small as 0.05: with two, 0.048
        // would read as the mark itself.
        table.addRow({std::to_string(row.lines), formatted(chainMs),
                      formatted(row.chain.median("passes"), "%.0f"), formatted(blockMs),
                      formatted(mib(chainKb)), formatted(peerMs), formatted(mib(peerKb)),
                      formatted(limitMs), formatted(mib(row.limit.median("peak_kb"))),
                      formatted(chainMs / peerMs, "%.2f"), formatted(blockMs / peerMs, "%.3f"),
                      formatted(chainKb / peerKb, "%.2f"), formatted(limitMs / peerMs, "%.2f"),
                      row.literal, worstCheck(row)});
    }
    table.print();

    std::printf("\nWhere the UI thread's time went during the chain (medians)\n\n");
    bench::Table detail({"N", "longest copy ms", "longest write ms", "longest other event ms",
                         "longest other event (last run)", "UI thread busy ms", "chain/peer, CPU",
                         "peak chain/peer, baseline off", "limit peak/peer peak"},
                        "rrrrlrrrr");
    for (const Row &row : rows) {
        // A sum of three medians, not the median of the sums, so it can be a figure no single run
        // had: copies of 1, 2, 9 and writes of 9, 1, 2 give 2 + 2 = 4, while the runs took 10, 3
        // and 11.
        const double busy = row.chain.median("copies_ms") + row.chain.median("writes_ms")
            + row.chain.median("other_events_ms");
        // A name has no median, so the last run's is shown; the time beside it is a median and may
        // belong to another run. With no runs there is no last child to ask.
        const std::string other = row.chain.children.empty()
            ? "-"
            : row.chain.children.back().text("longest_other_event");
        detail.addRow(
            {std::to_string(row.lines), formatted(row.chain.median("longest_copy_ms")),
             formatted(row.chain.median("longest_write_ms")),
             formatted(row.chain.median("longest_other_event_ms")), other, formatted(busy),
             formatted(row.chain.median("chain_cpu_ms") / row.peer.median("peer_cpu_ms"), "%.2f"),
             formatted(offBase(row.chain.median("peak_kb"), row.peer.median("peak_kb")), "%.2f"),
             formatted(row.limit.median("peak_kb") / row.peer.median("peak_kb"), "%.2f")});
    }
    detail.print();

    // The marks the boxes are held to against the peer: at 10^6 lines the
    // one write, the chain, the longest block and the peak; at 10^5 the
    // longest block.
    std::printf("\nTargets\n");
    for (const Row &row : rows) {
        const std::string n = std::to_string(row.lines);
        const double peerMs = row.peer.median("peer_ms");
        const double block = row.chain.median("longest_ui_block_ms") / peerMs;
        // The marks apply to ranges: 500'000 lines is judged like 100'000, and a size below
        // 100'000 prints no target.
        if (row.lines >= 1'000'000) {
            bench::printTarget("limit/peer time at " + n, row.limit.median("limit_ms") / peerMs,
                               0.25);
            bench::printTarget("chain/peer time at " + n, row.chain.median("chain_ms") / peerMs,
                               0.35);
            bench::printTarget("longest UI block/peer at " + n, block, 0.10);
            bench::printTarget("chain/peer peak at " + n,
                               row.chain.median("peak_kb") / row.peer.median("peak_kb"), 1.0);
        } else if (row.lines >= 100'000) {
            bench::printTarget("longest UI block/peer at " + n, block, 0.05);
        }
    }
    bench::printLoad();
    // With no sizes there are no rows, and all_of then counts as passed.
    const bool checksOk = std::all_of(rows.begin(), rows.end(),
                                      [](const Row &row) { return worstCheck(row) == "ok"; });
    std::printf("\nResult checks: %s\n",
                checksOk ? "every chain moved every line, nothing lost or cut"
                         : "SOME MEASUREMENT FAILED ITS CHECK");
    return checksOk ? 0 : 1;
}
