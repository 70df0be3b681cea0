// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tables.h"

// Stores the child before printing it, so the printed run number is the new size of `runs`,
// counting from 1; failed children are kept too.
void measure(bench::Runs &runs, const Options &options, const char *label,
             const std::vector<std::string> &arguments, int lines,
             const bench::Environment &changes)
{
    runs.children.push_back(bench::runSelf(arguments, options.caseTimeout, changes));
    bench::printRun(label, lines, int(runs.children.size()), runs.children.back());
}

double mib(double kb)
{
    return kb / 1024.0;
}
