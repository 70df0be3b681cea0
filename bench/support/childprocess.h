// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <map>
#include <optional>
#include <string>
#include <vector>

// Every measurement runs in a process of its own: this program started again
// with the arguments of one case. A run leaves the heap large and fragmented
// behind (in one process, a roster of 10^4 lines measured after one of 10^6
// took up to five times as long per line), and a process's peak memory is
// only its own when nothing else ran in it. The measuring process reports
// its figures as key=value lines on its standard output.
namespace bench {

// The child's side: one figure a line.
void report(const char *key, const QString &value);
void report(const char *key, double value);
void report(const char *key, long long value);

struct ChildResult
{
    std::map<std::string, std::string> values;
    bool timedOut = false;
    bool failed = false;
    long maxRssKb = 0; // as the kernel counted it for the whole child

    // NaN when the child did not report the key.
    double number(const std::string &key) const;
    std::string text(const std::string &key) const;
};

// Variables the child gets on top of this program's environment; a variable
// given no value is taken out of it.
using Environment = std::map<std::string, std::optional<std::string>>;

// This program's environment with `changes` made to it, as NAME=value entries.
std::vector<std::string> environmentWith(const Environment &changes);

// Starts this program again with `arguments` and waits at most
// `timeoutSeconds` for it; its standard error stays ours.
ChildResult runSelf(const std::vector<std::string> &arguments, double timeoutSeconds,
                    const Environment &changes = {});

// The runs of one case.
struct Runs
{
    std::vector<ChildResult> children;

    // Median over the runs that reported the key, NaN when none did.
    double median(const std::string &key) const;
    // "ok" when every run finished and reported check=ok.
    std::string check() const;
};

// Prints one run's figures as they came, for the record above the table.
void printRun(const char *what, int lines, int run, const ChildResult &child);

} // namespace bench
