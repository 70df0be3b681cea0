// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <vector>

struct WindowOptions
{
    std::vector<int> sizes;
    std::vector<int> repeatSizes;
    // Lengths of the one long line among kLongLineRosterLines short names.
    std::vector<int> longLineChars;
    int literalTimeoutMs = 60'000;
    // Registers the accessibility benchmarks: this program was given an X
    // server of its own with the accessibility bus running beside it.
    bool accessibility = false;
};

// Registers the window's benchmarks with the library. Each iteration starts
// the measurements it compares as processes of their own, one after the
// other, and gives the ratios between them as counters:
//
//   window/lines:N         Generate in the window against the toolkit's own
//                          plain text box given the roster in one write and
//                          read back (the peer) and the window's box doing
//                          the same (its limit)
//   literal/lines:N        the chain line by line through the boxes' own
//                          line operations, once, up to 10^5 lines
//   repeats/lines:N        a roster of two names taking turns, the window's
//                          chain against the same chain on plain text boxes
//   longline/chars:N       a roster of 10^3 names and one line of N
//                          characters, in the window against the toolkit's
//                          own plain text boxes: the paste, End on the long
//                          line, Generate and its longest UI block, and
//                          Ctrl+End in the right box afterwards
//   accessibility/lines:N  the window's chain on X with accessibility on,
//                          against the same with it off, both on the
//                          display this program was given
inline constexpr int kLongLineRosterLines = 1000;

void registerWindowBenchmarks(const WindowOptions &options);
