// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// From starting the program to its window mapped, against the same for a
// minimal window of the same toolkit with the same two editor boxes
// (startup_peer), measured side by side: the two are started in turn, each
// ended before the next starts, after one unmeasured start of each so that
// both meet warm caches. Reports the medians and their ratio (program_ms,
// peer_ms, ratio), and the same from starting to the program first drawing
// into its mapped window (program_painted_ms, peer_painted_ms,
// painted_ratio).
//
//   bench_startup [--program="COMMAND"] [--program-title=TITLE]
//                 [--peer="COMMAND"] [--runs=N] [--benchmark_* flags]
//
// A COMMAND is split at spaces. Both default to the build's own programs;
// the Windows build's are measured under Wine by giving its commands
// (bench/startup/under-wine.sh). Needs an X server without a window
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
constexpr auto kPaintLimit = std::chrono::seconds(10);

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

struct Start
{
    double mappedMs = -1;
    double paintedMs = -1;
};

// From starting `launch` to its window mapped, and to the program first
// drawing into it; both stay -1, with `why` set, when it did not show, and
// paintedMs alone when it drew nothing.
Start startOnce(WindowMapWatch &watch, const Launch &launch, std::string &why)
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
        return {};
    }
    const auto since = [started](Clock::time_point moment) {
        return std::chrono::duration<double, std::milli>(moment - started).count();
    };
    Start start;
    if (const auto mapped = watch.waitForMapped(launch.title, kStartLimit)) {
        start.mappedMs = since(*mapped);
        if (const auto painted = watch.waitForPainted(kPaintLimit))
            start.paintedMs = since(*painted);
        else
            why = "nothing seen drawn into the window of " + launch.command.front()
                + " (or it was shown before it could be watched)";
    } else {
        why = "no window titled \"" + launch.title + "\" from " + launch.command.front();
    }
    // The next start must not meet this copy: the program's single-instance
    // guard would end it at once.
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    return start;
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
    if (!watch.seesPainting()) {
        bench::fail(state, "the X server reports no drawing (no DAMAGE extension)");
        return;
    }
    std::vector<double> program, peer, programPainted, peerPainted;
    std::string why;
    for (auto _ : state) {
        for (int run = -1; run < options.runs; ++run) {
            const Start programStart = startOnce(watch, options.program, why);
            const Start peerStart =
                programStart.paintedMs < 0 ? Start{} : startOnce(watch, options.peer, why);
            if (peerStart.paintedMs < 0) {
                bench::fail(state, why);
                return;
            }
            if (run < 0)
                continue;
            program.push_back(programStart.mappedMs);
            peer.push_back(peerStart.mappedMs);
            programPainted.push_back(programStart.paintedMs);
            peerPainted.push_back(peerStart.paintedMs);
        }
    }
    state.counters["program_ms"] = median(program);
    state.counters["peer_ms"] = median(peer);
    state.counters["ratio"] = median(program) / median(peer);
    // What a user waits for is the window's contents, which each program
    // draws once it is mapped; the two may lay out different parts of their
    // windows before the map and after it.
    state.counters["program_painted_ms"] = median(programPainted);
    state.counters["peer_painted_ms"] = median(peerPainted);
    state.counters["painted_ratio"] = median(programPainted) / median(peerPainted);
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
