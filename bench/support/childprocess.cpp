// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "childprocess.h"

#include "measures.h"

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs one measurement in a fresh process and brings its figures back as text. The child prints
// them with report(); the parent's runSelf() collects that output through a pipe until end of file
// or the deadline, then reaps the child and has parseValues() fill the ChildResult. Runs condenses
// several such results into a median and a verdict. Timing out and failing are kept apart
// throughout, and the figures printed before either are still parsed.
extern char **environ;

namespace bench {

void report(const char *key, const QString &value)
{
    // The value must hold no line break, as parseValues() would end it there.
    std::printf("%s=%s\n", key, value.toUtf8().constData());
}

void report(const char *key, double value)
{
    // Three decimals are all that reaches the parent: 0.0004 arrives as 0.000.
    std::printf("%s=%.3f\n", key, value);
}

void report(const char *key, long long value)
{
    std::printf("%s=%lld\n", key, value);
}

double ChildResult::number(const std::string &key) const
{
    auto it = values.find(key);
    // A value that does not start with a number, such as "ok", reads as 0, not NaN.
    return it == values.end() ? std::nan("") : std::strtod(it->second.c_str(), nullptr);
}

std::string ChildResult::text(const std::string &key) const
{
    auto it = values.find(key);
    return it == values.end() ? std::string() : it->second;
}

namespace {

using Clock = std::chrono::steady_clock;

// Reads the child's output until it closes it or the deadline passes.
bool readUntil(int fd, Clock::time_point deadline, std::string &output)
{
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return false;
        pollfd readable{fd, POLLIN, 0};
        // The cap keeps the wait within an int, and the added millisecond covers the fraction the
        // cast cut off: 250 ms left waits up to 251, 5000 left up to 1001 before looking again.
        const int ready = poll(&readable, 1, int(std::min<long long>(left, 1000)) + 1);
        if (ready <= 0)
            continue; // interrupted, or no output yet
        char buffer[4096];
        const ssize_t got = read(fd, buffer, sizeof buffer);
        // Zero is end of file, when no process holds the write end any more; a read error ends the
        // output the same way.
        if (got <= 0)
            return true;
        output.append(buffer, std::size_t(got));
    }
}

void parseValues(const std::string &output, std::map<std::string, std::string> &values)
{
    std::size_t from = 0;
    while (from < output.size()) {
        std::size_t to = output.find('\n', from);
        if (to == std::string::npos)
            to = output.size();
        const std::string line = output.substr(from, to - from);
        // Only the first equals sign splits, so "a=b=c" stores "b=c" under "a". Lines without one
        // are skipped, and a repeated key keeps its last value.
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos)
            values[line.substr(0, equals)] = line.substr(equals + 1);
        from = to + 1;
    }
}

} // namespace

std::vector<std::string> environmentWith(const Environment &changes)
{
    std::vector<std::string> entries;
    for (char **entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        // Inherited entries named in `changes` are left out here, so that a changed variable does
        // not appear twice.
        if (!changes.contains(text.substr(0, text.find('='))))
            entries.push_back(text);
    }
    for (const auto &[name, value] : changes) {
        if (value)
            entries.push_back(name + '=' + *value);
    }
    return entries;
}

ChildResult runSelf(const std::vector<std::string> &arguments, double timeoutSeconds,
                    const Environment &changes)
{
    ChildResult result;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        std::perror("pipe");
        result.failed = true;
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copy onto standard output has to come before the closes, which then leave the child no
    // other descriptor of the pipe.
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);

    // Until the new image is loaded the child still runs this program, so the link leads to the
    // same executable there too.
    std::vector<std::string> all{"/proc/self/exe"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char *> argv;
    for (std::string &argument : all)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<std::string> environment = environmentWith(changes);
    std::vector<char *> envp;
    for (std::string &entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    // Puts our buffered lines out before the child can write to the standard error it shares with
    // us.
    std::fflush(stdout);
    std::fflush(stderr);
    const Clock::time_point deadline = Clock::now()
        + std::chrono::duration_cast<Clock::duration>(
                                           std::chrono::duration<double>(timeoutSeconds));
    pid_t pid = 0;
    const int spawned =
        posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // While this copy stayed open, readUntil() would never see end of file and each run would last
    // until its deadline.
    close(pipeEnds[1]);
    if (spawned != 0) {
        std::fprintf(stderr, "cannot start a measuring process: %s\n", std::strerror(spawned));
        close(pipeEnds[0]);
        result.failed = true;
        return result;
    }

    std::string output;
    if (!readUntil(pipeEnds[0], deadline, output)) {
        result.timedOut = true;
        kill(pid, SIGKILL);
    }
    close(pipeEnds[0]);

    int status = 0;
    rusage usage{};
    // wait4 gives the resource usage of this child alone; a signal arriving meanwhile must not
    // leave `status` and `usage` unfilled.
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    result.maxRssKb = usage.ru_maxrss;
    result.failed = !result.timedOut && !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    parseValues(output, result.values);
    return result;
}

double Runs::median(const std::string &key) const
{
    std::vector<double> values;
    for (const ChildResult &child : children)
        values.push_back(child.number(key));
    // Runs without the key go in as NaN. The qualified name is needed because this member hides
    // the free function.
    return bench::median(values);
}

std::string Runs::check() const
{
    for (const ChildResult &child : children) {
        // The first bad run decides: ok, timed out, failed gives "timed out".
        if (child.timedOut)
            return "timed out";
        if (child.failed || child.text("check") != "ok")
            return "FAILED: " + child.text("check");
    }
    return children.empty() ? "-" : "ok";
}

void printRun(const char *what, int lines, int run, const ChildResult &child)
{
    std::printf("  %-10s n=%-8d run %d:", what, lines, run);
    if (child.timedOut)
        std::printf(" TIMED OUT");
    if (child.failed)
        std::printf(" FAILED");
    // The map yields the keys sorted, not in the order the child reported them.
    for (const auto &[key, value] : child.values)
        std::printf(" %s=%s", key.c_str(), value.c_str());
    std::printf(" (kernel max rss %ld kB)\n", child.maxRssKb);
    std::fflush(stdout);
}

} // namespace bench
