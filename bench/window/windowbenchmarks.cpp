// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windowbenchmarks.h"

#include "measurementprocess.h"
#include "outcome.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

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

// The accessibility benchmark's clients: a screen reader, Debian's Orca,
// with neither speech nor braille, or a tool that only reads the tree
// (atspi_clients.py). Each is started on the X server and the accessibility
// bus this program was given, before the measurement, and ended after it.
class AtspiClient
{
public:
    enum Kind { ScreenReader, TreeReader };

    explicit AtspiClient(Kind kind)
    {
        const QString python =
            qEnvironmentVariable("NORVESSA_PYTHON", QStringLiteral("/usr/bin/python3"));
        // Orca switches the desktop's accessibility on in the user's
        // settings, which would stay on for every program started after it,
        // the chain with accessibility off included: its settings go to
        // memory, and go with it.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("memory"));
        m_process.setProcessEnvironment(environment);
        if (kind == ScreenReader) {
            // An empty folder of settings: Orca's defaults, whoever runs it.
            m_process.start(QStringLiteral("orca"),
                            {QStringLiteral("-d"), QStringLiteral("speech"), QStringLiteral("-d"),
                             QStringLiteral("braille"), QStringLiteral("-d"),
                             QStringLiteral("braille-monitor"), QStringLiteral("-u"),
                             m_settings.path()});
        } else {
            m_process.start(python, {script(), QStringLiteral("reader")});
        }
        if (!m_process.waitForStarted(10'000)) {
            m_error =
                m_process.program() + QStringLiteral(" did not start: ") + m_process.errorString();
            return;
        }
        if (kind == ScreenReader) {
            QProcess ready;
            ready.start(python, {script(), QStringLiteral("ready"), QStringLiteral("orca")});
            if (!ready.waitForFinished(40'000) || ready.exitCode() != 0)
                m_error = QStringLiteral("orca did not come onto the accessibility bus: ")
                    + QString::fromLocal8Bit(ready.readAllStandardError());
        }
    }
    ~AtspiClient()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(10'000)) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    AtspiClient(const AtspiClient &) = delete;
    AtspiClient &operator=(const AtspiClient &) = delete;

    // Empty while the client runs as it should.
    QString error() const
    {
        if (!m_error.isEmpty())
            return m_error;
        if (m_process.state() != QProcess::Running)
            return m_process.program() + QStringLiteral(" ended early");
        return {};
    }

private:
    static QString script()
    {
        return QFileInfo(QStringLiteral(__FILE__))
            .dir()
            .filePath(QStringLiteral("atspi_clients.py"));
    }

    QTemporaryDir m_settings;
    QProcess m_process;
    QString m_error;
};

// The chain on the same X server with accessibility off; on with nobody
// listening; on with a screen reader running; on with a tool that reads the
// tree; and the peer's one write of the roster. Each on-side must have
// found the toolkit's accessibility as asked, or the comparison means
// nothing.
void accessibility(benchmark::State &state)
{
    for (auto _ : state) {
        const auto off = measure(state, caseArguments("chain", state), onDisplay(false));
        const auto on =
            off ? measure(state, caseArguments("chain", state), onDisplay(true)) : std::nullopt;
        if (!on)
            return;
        std::optional<bench::Measurement> withOrca, withReader;
        for (const auto kind : {AtspiClient::ScreenReader, AtspiClient::TreeReader}) {
            const AtspiClient client(kind);
            if (!client.error().isEmpty()) {
                bench::fail(state, client.error().toStdString());
                return;
            }
            auto &measured = kind == AtspiClient::ScreenReader ? withOrca : withReader;
            measured = measure(state, caseArguments("chain", state), onDisplay(true));
            if (!measured)
                return;
            if (!client.error().isEmpty()) {
                bench::fail(state, client.error().toStdString());
                return;
            }
        }
        const auto peer = measure(state, caseArguments("peer", state), onDisplay(false));
        if (!peer)
            return;
        for (const bench::Measurement *measured :
             std::initializer_list<const bench::Measurement *>{&*on, &*withOrca, &*withReader}) {
            if (off->values.value(QStringLiteral("accessibility")) != QLatin1String("off")
                || measured->values.value(QStringLiteral("accessibility")) != QLatin1String("on")) {
                bench::fail(state,
                            ("accessibility was not off and on as asked: "
                             + off->values.value(QStringLiteral("accessibility")) + u' '
                             + measured->values.value(QStringLiteral("accessibility")))
                                .toStdString());
                return;
            }
        }
        const double offMs = off->number("chain_ms");
        const double onMs = on->number("chain_ms");
        const double orcaMs = withOrca->number("chain_ms");
        const double readerMs = withReader->number("chain_ms");
        const double orcaBlockMs = withOrca->number("longest_ui_block_ms");
        const double peerMs = peer->number("peer_ms");
        state.SetIterationTime(orcaMs / 1e3);
        state.counters["off_ms"] = offMs;
        state.counters["on_ms"] = onMs;
        state.counters["orca_ms"] = orcaMs;
        state.counters["reader_ms"] = readerMs;
        state.counters["peer_ms"] = peerMs;
        state.counters["per_off"] = onMs / offMs;
        state.counters["orca_per_off"] = orcaMs / offMs;
        state.counters["orca_per_peer"] = orcaMs / peerMs;
        state.counters["reader_per_off"] = readerMs / offMs;
        state.counters["reader_per_peer"] = readerMs / peerMs;
        state.counters["reader_block_ms"] = withReader->number("longest_ui_block_ms");
        state.counters["reader_block_per_peer"] =
            withReader->number("longest_ui_block_ms") / peerMs;
        state.counters["block_ms"] = on->number("longest_ui_block_ms");
        state.counters["off_block_ms"] = off->number("longest_ui_block_ms");
        state.counters["orca_block_ms"] = orcaBlockMs;
        state.counters["orca_block_per_peer"] = orcaBlockMs / peerMs;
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
