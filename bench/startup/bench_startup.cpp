// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// From starting the program to its window mapped, against the same for a
// minimal window of the same toolkit with the same two editor boxes
// (startup_peer), measured side by side: the two are started in turn, each
// ended before the next starts, after one unmeasured start of each so that
// both meet warm caches. Reports the medians and their ratio.
//
//   bench_startup [--program="COMMAND"] [--program-title=TITLE]
//                 [--peer="COMMAND"] [--runs=N] [--benchmark_* flags]
//
// A COMMAND is split at spaces. Both default to the build's own programs;
// the Windows build's are measured under Wine by giving its commands
// (scripts/bench-startup-windows.sh). Needs an X server without a window
// manager, or with one (DISPLAY; tests/support/in-xvfb.sh gives one).

#include "flags.h"
#include "outcome.h"
#include "windowmapwatch.h"

#include <benchmark/benchmark.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kStartLimit = std::chrono::seconds(60);

struct Launch
{
    std::vector<std::string> command;
    std::string title;
};

struct Options
{
    Launch program;
    Launch peer;
    int runs = 8;
};

std::vector<std::string> splitCommand(const std::string &text)
{
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// Milliseconds from starting `launch` to its window mapped; -1 with `why`
// set when it did not show.
double startOnce(WindowMapWatch &watch, const Launch &launch, std::string &why)
{
    std::vector<char *> argv;
    for (const std::string &word : launch.command)
        argv.push_back(const_cast<char *>(word.c_str()));
    argv.push_back(nullptr);

    watch.forgetEarlierEvents();
    const Clock::time_point started = Clock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv.front(), nullptr, nullptr, argv.data(), environ) != 0) {
        why = "cannot start " + launch.command.front();
        return -1;
    }
    const auto mapped = watch.waitForMapped(launch.title, kStartLimit);
    // The next start must not meet this copy: the program's single-instance
    // guard would end it at once.
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!mapped) {
        why = "no window titled \"" + launch.title + "\" from " + launch.command.front();
        return -1;
    }
    return std::chrono::duration<double, std::milli>(*mapped - started).count();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void startup(benchmark::State &state, const Options &options)
{
    WindowMapWatch watch;
    if (!watch.connected()) {
        bench::fail(state, "no X server (DISPLAY)");
        return;
    }
    std::vector<double> program, peer;
    std::string why;
    for (auto _ : state) {
        for (int run = -1; run < options.runs; ++run) {
            const double programMs = startOnce(watch, options.program, why);
            const double peerMs = programMs < 0 ? -1 : startOnce(watch, options.peer, why);
            if (peerMs < 0) {
                bench::fail(state, why);
                return;
            }
            if (run >= 0) {
                program.push_back(programMs);
                peer.push_back(peerMs);
            }
        }
    }
    state.counters["program_ms"] = median(program);
    state.counters["peer_ms"] = median(peer);
    state.counters["ratio"] = median(program) / median(peer);
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    Options options;
    options.program.command =
        splitCommand(bench::takeFlag(argc, argv, "program", NORVESSA_PROGRAM));
    options.program.title = bench::takeFlag(argc, argv, "program-title", NORVESSA_TITLE);
    options.peer.title = "Startup peer";
    options.peer.command = splitCommand(bench::takeFlag(argc, argv, "peer", NORVESSA_PEER));
    options.peer.command.push_back(options.peer.title);
    options.runs = std::stoi(bench::takeFlag(argc, argv, "runs", "8"));
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    if (options.program.command.empty() || options.peer.command.empty() || options.runs < 1) {
        std::fprintf(stderr, "a program and a peer to start, and --runs of 1 or more\n");
        return 2;
    }
    benchmark::RegisterBenchmark("startup/window_mapped",
                                 [options](benchmark::State &state) { startup(state, options); })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    return bench::exitCode(benchmark::RunSpecifiedBenchmarks());
}
