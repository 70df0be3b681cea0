// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windowbenchmarks.h"

#include "measurementprocess.h"
#include "outcome.h"

#include <benchmark/benchmark.h>

#include <optional>

namespace {

// A measurement of 10^6 lines takes some seconds; one that takes this long
// is stuck.
constexpr int kCaseTimeoutMs = 900'000;

QStringList caseArguments(const char *name, benchmark::State &state, const char *roster = "mixed")
{
    return {QStringLiteral("--case=%1").arg(QLatin1String(name)),
            QStringLiteral("--lines=%1").arg(state.range(0)),
            QStringLiteral("--roster=%1").arg(QLatin1String(roster))};
}

void fail(benchmark::State &state, const QStringList &arguments, const QString &error)
{
    bench::fail(state, (arguments.join(u' ') + QStringLiteral(": ") + error).toStdString());
}

// One measurement in a process of its own; stops the benchmark, failing
// the run, when the process did not finish or its check failed.
std::optional<bench::Measurement> measure(
    benchmark::State &state, const QStringList &arguments,
    const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    bench::Measurement measurement =
        bench::measureInProcess(arguments, kCaseTimeoutMs, environment);
    if (!measurement.error.isEmpty()) {
        fail(state, arguments, measurement.error);
        return std::nullopt;
    }
    return measurement;
}

constexpr double kib = 1024.0;

void window(benchmark::State &state)
{
    for (auto _ : state) {
        const auto chain = measure(state, caseArguments("chain", state));
        const auto peer = chain ? measure(state, caseArguments("peer", state)) : std::nullopt;
        const auto limit = peer ? measure(state, caseArguments("limit", state)) : std::nullopt;
        if (!limit)
            return;
        const double chainMs = chain->number("chain_ms");
        const double blockMs = chain->number("longest_ui_block_ms");
        const double peerMs = peer->number("peer_ms");
        const double limitMs = limit->number("limit_ms");
        state.SetIterationTime(chainMs / 1e3);
        state.counters["passes"] = chain->number("passes");
        state.counters["block_ms"] = blockMs;
        state.counters["peak_MiB"] = chain->number("peak_kb") / kib;
        state.counters["peer_ms"] = peerMs;
        state.counters["peer_peak_MiB"] = peer->number("peak_kb") / kib;
        state.counters["limit_ms"] = limitMs;
        state.counters["per_peer"] = chainMs / peerMs;
        state.counters["block_per_peer"] = blockMs / peerMs;
        state.counters["peak_per_peer"] = chain->number("peak_kb") / peer->number("peak_kb");
        state.counters["limit_per_peer"] = limitMs / peerMs;
    }
}

// The plain way is quadratic: past its time limit it is reported as not
// finished, which is a figure, not a failure.
void literal(benchmark::State &state, int timeoutMs)
{
    for (auto _ : state) {
        const QStringList arguments = caseArguments("literal", state);
        const bench::Measurement run = bench::measureInProcess(arguments, timeoutMs);
        if (run.timedOut) {
            state.SkipWithError(qPrintable(run.error));
            return;
        }
        if (!run.error.isEmpty()) {
            fail(state, arguments, run.error);
            return;
        }
        state.SetIterationTime(run.number("literal_ms") / 1e3);
        state.counters["passes"] = run.number("passes");
    }
}

void repeats(benchmark::State &state)
{
    for (auto _ : state) {
        const auto chain = measure(state, caseArguments("chain", state, "repeats"));
        const auto peer =
            chain ? measure(state, caseArguments("peerchain", state, "repeats")) : std::nullopt;
        if (!peer)
            return;
        const double chainMs = chain->number("chain_ms");
        const double peerMs = peer->number("peer_chain_ms");
        state.SetIterationTime(chainMs / 1e3);
        state.counters["passes"] = chain->number("passes");
        state.counters["block_ms"] = chain->number("longest_ui_block_ms");
        state.counters["peer_ms"] = peerMs;
        state.counters["per_peer"] = chainMs / peerMs;
    }
}

// A step of the long-line case: the keys the window's measurement and the
// peer's report it under, and the name its counters go by.
struct LongLineStep
{
    const char *box;
    const char *peer;
    const char *counter;
};

void longLine(benchmark::State &state)
{
    const QStringList roster{QStringLiteral("--lines=%1").arg(kLongLineRosterLines),
                             QStringLiteral("--long-line=%1").arg(state.range(0))};
    for (auto _ : state) {
        const auto box = measure(state, QStringList{QStringLiteral("--case=longline")} + roster);
        const auto peer = box
            ? measure(state, QStringList{QStringLiteral("--case=longpeer")} + roster)
            : std::nullopt;
        if (!peer)
            return;
        state.SetIterationTime(box->number("chain_ms") / 1e3);
        const LongLineStep steps[] = {
            {"paste_ms", "peer_paste_ms", "paste"},
            {"end_ms", "peer_end_ms", "end"},
            {"chain_ms", "peer_chain_ms", "chain"},
            {"longest_ui_block_ms", "peer_block_ms", "block"},
            {"target_end_ms", "peer_target_end_ms", "target_end"},
        };
        for (const LongLineStep &step : steps) {
            const double boxMs = box->number(QLatin1String(step.box));
            const double peerMs = peer->number(QLatin1String(step.peer));
            const std::string name = step.counter;
            state.counters[name + "_ms"] = boxMs;
            state.counters[name + "_peer_ms"] = peerMs;
            state.counters[name + "_per_peer"] = boxMs / peerMs;
        }
        state.counters["peak_MiB"] = box->number("peak_kb") / kib;
        state.counters["peer_peak_MiB"] = peer->number("peak_kb") / kib;
    }
}

// A measurement on the X server this program was given (the offscreen
// platform has no bridge to the accessibility bus), with accessibility
// switched on or left off.
QProcessEnvironment onDisplay(bool accessibility)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    if (accessibility)
        environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    else
        environment.remove(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"));
    return environment;
}

// The chain with accessibility off, then on; each must have found the
// toolkit's accessibility as asked, or the comparison means nothing.
void accessibility(benchmark::State &state)
{
    for (auto _ : state) {
        const auto off = measure(state, caseArguments("chain", state), onDisplay(false));
        const auto on =
            off ? measure(state, caseArguments("chain", state), onDisplay(true)) : std::nullopt;
        if (!on)
            return;
        if (off->values.value(QStringLiteral("accessibility")) != QLatin1String("off")
            || on->values.value(QStringLiteral("accessibility")) != QLatin1String("on")) {
            bench::fail(state, "accessibility was not off and on as asked");
            return;
        }
        const double offMs = off->number("chain_ms");
        const double onMs = on->number("chain_ms");
        state.SetIterationTime(onMs / 1e3);
        state.counters["off_ms"] = offMs;
        state.counters["per_off"] = onMs / offMs;
        state.counters["block_ms"] = on->number("longest_ui_block_ms");
        state.counters["off_block_ms"] = off->number("longest_ui_block_ms");
    }
}

benchmark::internal::Benchmark *timedByProcess(benchmark::internal::Benchmark *benchmark,
                                               const std::vector<int> &sizes)
{
    benchmark->ArgName("lines")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
    for (int lines : sizes)
        benchmark->Arg(lines);
    return benchmark;
}

} // namespace

void registerWindowBenchmarks(const WindowOptions &options)
{
    timedByProcess(benchmark::RegisterBenchmark("window", window), options.sizes);
    std::vector<int> literalSizes;
    for (int lines : options.sizes) {
        if (lines <= 100'000)
            literalSizes.push_back(lines);
    }
    if (!literalSizes.empty())
        timedByProcess(benchmark::RegisterBenchmark("literal", literal, options.literalTimeoutMs),
                       literalSizes)
            ->Repetitions(1);
    timedByProcess(benchmark::RegisterBenchmark("repeats", repeats), options.repeatSizes);
    if (!options.longLineChars.empty())
        timedByProcess(benchmark::RegisterBenchmark("longline", longLine), options.longLineChars)
            ->ArgName("chars");
    if (options.accessibility)
        timedByProcess(benchmark::RegisterBenchmark("accessibility", accessibility), options.sizes);
}
