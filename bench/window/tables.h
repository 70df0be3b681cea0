// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "childprocess.h"

#include <string>
#include <vector>

struct Options
{
    std::vector<int> sizes{1'000, 10'000, 100'000, 1'000'000};
    std::vector<int> repeatSizes{2'000, 4'000, 8'000};
    int runs = 3;
    double literalTimeout = 60;
    double caseTimeout = 900;
    std::string atSpiLauncher = "/usr/libexec/at-spi-bus-launcher";
};

// Each table starts its measurements as processes of their own, prints what
// each reported, then the table and its targets. Returns the exit code: not
// 0 when a measurement failed its check.
int sizesTable(const Options &options);
int repeatsTable(const Options &options);
int accessibilityTable(const Options &options);

// Starts one measurement, prints what it reported and adds it to `runs`.
void measure(bench::Runs &runs, const Options &options, const char *label,
             const std::vector<std::string> &arguments, int lines,
             const bench::Environment &changes = {});

double mib(double kb);
