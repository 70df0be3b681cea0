// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "childprocess.h"

#include <string>
#include <vector>

#include <sys/types.h>

namespace bench {

// A helper program a measurement needs running beside it (an X server, an
// accessibility bus), started here and ended here by its process id, so
// that nothing else on the machine is touched.
class BackgroundProcess
{
public:
    BackgroundProcess() = default;
    ~BackgroundProcess();
    BackgroundProcess(const BackgroundProcess &) = delete;
    BackgroundProcess &operator=(const BackgroundProcess &) = delete;

    // Starts `argv` (the program looked up in PATH), its output and errors
    // thrown away: whether it did its job shows in the measurements. With `reportFd`, that
    // descriptor of the program is a pipe to readLine().
    bool start(const std::vector<std::string> &argv, const Environment &changes = {},
               int reportFd = -1);
    // The first line the program wrote to its report descriptor, without
    // the line break; empty when none came in time.
    std::string readLine(double timeoutSeconds);
    bool running();
    // Asks it to end, and makes it after five seconds.
    void stop();

private:
    pid_t m_pid = -1;
    int m_report = -1;
};

} // namespace bench
