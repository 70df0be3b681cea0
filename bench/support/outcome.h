// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

// The library reports a benchmark that stopped with an error and goes on
// with the rest, exiting 0; the smoke tests need the run to fail instead.
namespace bench {

// Stops the benchmark with `why` and marks the whole run failed.
void fail(benchmark::State &state, const std::string &why);

// The exit code after RunSpecifiedBenchmarks ran `ran` benchmarks: not 0
// when one failed or none ran.
int exitCode(std::size_t ran);

} // namespace bench
