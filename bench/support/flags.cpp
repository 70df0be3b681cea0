// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "flags.h"

#include <charconv>

namespace bench {

// Takes a program's own flags out of argv and reads lists of sizes. takeFlag() moves the arguments
// it keeps forward over the matches, leaving argv[0] alone, and lowers argc to fit; of a repeated
// flag the last value wins.
std::string takeFlag(int &argc, char **argv, std::string_view name, std::string fallback)
{
    std::string value = std::move(fallback);
    const std::string prefix = "--" + std::string(name) + "=";
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument.starts_with(prefix))
            value = argument.substr(prefix.size());
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    argv[argc] = nullptr;
    return value;
}

std::vector<int> parseSizes(std::string_view text)
{
    std::vector<int> sizes;
    const char *at = text.data();
    const char *end = text.data() + text.size();
    while (at < end) {
        int value = 0;
        const auto [next, error] = std::from_chars(at, end, value);
        // Text that is no number, or one too large for int, ends the list: "10,x,30" gives just
        // 10.
        if (error != std::errc())
            break;
        sizes.push_back(value);
        at = next < end && *next == ',' ? next + 1 : next;
    }
    return sizes;
}

} // namespace bench
