// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Generate with accessibility on against the same with it off. The offscreen
// platform has no bridge to the accessibility bus, so both run in an X
// server of their own, beside an accessibility bus started for them on the
// session bus this program was started under.

#include "backgroundprocess.h"
#include "table.h"
#include "tables.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// Measures the same chain with accessibility off and on and prints the two side by side. It starts
// an X server, then a bus on its display, runs the measurements for each size into a Row, stops
// both helpers and only then prints table, targets and checks. The exit code is 2 when the setup
// fails, 1 when a check fails and otherwise 0; a missed time target does not change it.
struct Row
{
    int lines = 0;
    bench::Runs off, on;
};

// On is at most this many times off, from 10^5 lines on.
constexpr double kMostOfOff = 1.5;

// Gives back `expected` when every child reported it, otherwise the first differing answer, or "?"
// for a child that reported none. With no children at all it also gives back `expected`.
std::string accessibilitySeen(const bench::Runs &runs, const char *expected)
{
    for (const bench::ChildResult &child : runs.children) {
        if (child.text("accessibility") != expected)
            return child.text("accessibility").empty() ? "?" : child.text("accessibility");
    }
    return expected;
}

// The mode is checked before the results: a chain that ran correctly but in the wrong mode says
// nothing about the cost of accessibility. After that a failure with it off is named before one
// with it on.
std::string worstCheck(const Row &row)
{
    if (accessibilitySeen(row.on, "on") != "on")
        return "ACCESSIBILITY NOT ON";
    if (accessibilitySeen(row.off, "off") != "off")
        return "ACCESSIBILITY NOT OFF";
    return row.off.check() != "ok" ? row.off.check() : row.on.check();
}

} // namespace

int accessibilityTable(const Options &options)
{
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS")) {
        std::fprintf(stderr,
                     "accessibility needs a session bus: start this under "
                     "dbus-run-session -- bench_window --accessibility\n");
        return 2;
    }
    bench::BackgroundProcess xServer;
    // The descriptor named after -displayfd and the last argument are the same number and have to
    // change together, as the display number is read back from there.
    if (!xServer.start(
            {"Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, {}, 3))
        return 2;
    const std::string displayNumber = xServer.readLine(20);
    if (displayNumber.empty()) {
        std::fprintf(stderr, "Xvfb gave no display number\n");
        return 2;
    }
    const std::string display = ":" + displayNumber;
    bench::BackgroundProcess bus;
    if (!bus.start({options.atSpiLauncher, "--launch-immediately"}, {{"DISPLAY", display}}))
        return 2;

    const bench::Environment off{{"QT_QPA_PLATFORM", "xcb"},
                                 {"DISPLAY", display},
                                 {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON", std::nullopt}};
    // The two environments differ in this one variable, so a difference in time can be put down to
    // it.
    bench::Environment on = off;
    on["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1";

    std::printf("Generate in the window on X (Xvfb %s), accessibility off and on, each\n"
                "measurement in a process of its own; medians of %d process(es).\n\n",
                display.c_str(), options.runs);
    std::vector<Row> rows;
    for (int lines : options.sizes) {
        Row row;
        row.lines = lines;
        const std::vector<std::string> arguments{"--case", "chain", "--n", std::to_string(lines)};
        // Off and on take turns within each run, so that a slow drift in the machine's load falls
        // on both rather than on one side.
        for (int run = 1; run <= options.runs; ++run) {
            measure(row.off, options, "a11y off", arguments, lines, off);
            measure(row.on, options, "a11y on", arguments, lines, on);
        }
        rows.push_back(std::move(row));
    }
    // In reverse order of starting, as the bus was given the server's display.
    bus.stop();
    xServer.stop();

    using bench::formatted;
    std::printf("\n");
    // Ten headers, with eight right-aligned and two left-aligned letters; a new column needs a
    // header, a letter and a cell in each row.
    bench::Table table({"N", "chain ms, off", "chain ms, on", "on/off", "longest UI block ms, off",
                        "longest UI block ms, on", "chain peak MiB, off", "chain peak MiB, on",
                        "accessibility", "check"},
                       "rrrrrrrrll");
    for (const Row &row : rows) {
        const double offMs = row.off.median("chain_ms");
        const double onMs = row.on.median("chain_ms");
        table.addRow(
            {std::to_string(row.lines), formatted(offMs), formatted(onMs),
             formatted(onMs / offMs, "%.2f"), formatted(row.off.median("longest_ui_block_ms")),
             formatted(row.on.median("longest_ui_block_ms")),
             formatted(mib(row.off.median("peak_kb"))), formatted(mib(row.on.median("peak_kb"))),
             accessibilitySeen(row.off, "off") + " / " + accessibilitySeen(row.on, "on"),
             worstCheck(row)});
    }
    table.print();

    std::printf("\nTargets\n");
    // Smaller sizes appear in the table but are held to no target. Medians of 100 ms off and 150
    // ms on give 1.50, which still meets the limit; a NaN median makes the ratio NaN, shown as not
    // measured.
    for (const Row &row : rows) {
        if (row.lines >= 100'000)
            bench::printTarget("on/off chain time at " + std::to_string(row.lines),
                               row.on.median("chain_ms") / row.off.median("chain_ms"), kMostOfOff);
    }
    bench::printLoad();
    // Uses the same worstCheck as the table's last column, so the closing verdict agrees with the
    // rows above it.
    const bool checksOk = std::all_of(rows.begin(), rows.end(),
                                      [](const Row &row) { return worstCheck(row) == "ok"; });
    std::printf("\nResult checks: %s\n",
                checksOk ? "accessibility on and off as asked, every chain moved every line"
                         : "SOME MEASUREMENT FAILED ITS CHECK");
    return checksOk ? 0 : 1;
}
