// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "outcome.h"

#include <cstdio>

namespace bench {

namespace {
// Remembers that fail() was called, for exitCode() to return 1 however the later benchmarks end;
// nothing sets the flag back.
bool failed = false;
}

void fail(benchmark::State &state, const std::string &why)
{
    failed = true;
    state.SkipWithError(why.c_str());
}

int exitCode(std::size_t ran)
{
    if (ran == 0) {
        std::fprintf(stderr, "no benchmark matched the filter\n");
        return 1;
    }
    return failed ? 1 : 0;
}

} // namespace bench
