// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>
#include <vector>

// A program's own flags, written as the library writes its own
// (--name=value), taken out of the command line once the library has taken
// its --benchmark_* flags, so that whatever is left over is a mistake.
namespace bench {

// The value of `--name=value`, removed from argv; `fallback` when absent.
std::string takeFlag(int &argc, char **argv, std::string_view name, std::string fallback = {});

// "N,N,..." as numbers.
std::vector<int> parseSizes(std::string_view text);

} // namespace bench
