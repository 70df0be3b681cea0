// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "backgroundprocess.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;

// Reaps the process when it has ended; true when it has.
bool reaped(pid_t pid)
{
    int status = 0;
    // WNOHANG makes waitpid return at once, with 0 while the process still runs and -1 on an
    // error; both count as not ended.
    return waitpid(pid, &status, WNOHANG) == pid;
}

} // namespace

BackgroundProcess::~BackgroundProcess()
{
    stop();
}

bool BackgroundProcess::start(const std::vector<std::string> &argv, const Environment &changes,
                              int reportFd)
{
    int pipeEnds[2] = {-1, -1};
    // O_CLOEXEC keeps both ends out of the started program, which gets only the copy dup2 makes at
    // reportFd.
    if (reportFd >= 0 && pipe2(pipeEnds, O_CLOEXEC) != 0) {
        std::perror("pipe");
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    if (reportFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], reportFd);

    // posix_spawnp takes non-const char pointers, so they point into this copy, which must outlive
    // the call. `argv` needs at least the program's name.
    std::vector<std::string> arguments = argv;
    std::vector<char *> args;
    for (std::string &argument : arguments)
        args.push_back(argument.data());
    args.push_back(nullptr);
    std::vector<std::string> environment = environmentWith(changes);
    std::vector<char *> envp;
    for (std::string &entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    const int spawned =
        posix_spawnp(&m_pid, args.front(), &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (reportFd >= 0) {
        // With our write end closed, readLine() sees end of file once the program's side is
        // closed, instead of waiting out its time.
        close(pipeEnds[1]);
        m_report = pipeEnds[0];
    }
    if (spawned != 0) {
        std::fprintf(stderr, "cannot start %s: %s\n", args.front(), std::strerror(spawned));
        // A failed spawn leaves the pid unspecified, and stop() must not signal a stray number.
        m_pid = -1;
        return false;
    }
    return true;
}

std::string BackgroundProcess::readLine(double timeoutSeconds)
{
    std::string line;
    const Clock::time_point deadline = Clock::now()
        + std::chrono::duration_cast<Clock::duration>(
                                           std::chrono::duration<double>(timeoutSeconds));
    while (m_report >= 0 && Clock::now() < deadline) {
        pollfd readable{m_report, POLLIN, 0};
        // Waiting in slices of 100 ms bounds how far a silent program can overrun the deadline.
        if (poll(&readable, 1, 100) <= 0)
            continue;
        char c = 0;
        // Reading single bytes leaves whatever follows the line break in the pipe. At end of file
        // or the deadline, the part read so far is returned.
        if (read(m_report, &c, 1) != 1 || c == '\n')
            break;
        line += c;
    }
    return line;
}

bool BackgroundProcess::running()
{
    // Once reaped, the pid may be given to another process, so it is forgotten at once.
    if (m_pid > 0 && reaped(m_pid))
        m_pid = -1;
    return m_pid > 0;
}

void BackgroundProcess::stop()
{
    if (m_report >= 0) {
        close(m_report);
        m_report = -1;
    }
    if (!running())
        return;
    kill(m_pid, SIGTERM);
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(5);
    while (Clock::now() < deadline) {
        if (reaped(m_pid)) {
            m_pid = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(m_pid, SIGKILL);
    // SIGKILL cannot be caught or ignored, so this wait needs no deadline, and it leaves no
    // zombie.
    int status = 0;
    waitpid(m_pid, &status, 0);
    m_pid = -1;
}

} // namespace bench
