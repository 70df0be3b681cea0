// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace bench {

struct RosterShape
{
    // Second copies of a name in another letter case ("Anna Li" and later
    // "ANNA LI"), per hundred lines.
    int copiesPercent = 5;
    // One distinct name in this many carries a note that makes its line
    // kLongLineLength characters long; 0 for none.
    int noteEvery = 1000;
};

inline constexpr int kLongLineLength = 5000;

// A pasted roster of `lines` names, one a line, joined with LF and without a
// closing line break; the same text for the same size and shape on every
// run. Mostly Latin-script given and family names (some with a middle
// initial or accents), a few Chinese ones, every name different from every
// other when case is ignored, the copies on top, all in a scrambled order.
//
// Written straight into one string, line by line, so that making a million
// lines never holds more than the text itself and leaves next to nothing
// freed on the heap: the peak memory and the timings of a run are then the
// code's under test, not the generator's. Names are picked by position from
// fixed tables, so changing a table changes every roster, and new figures
// no longer compare with those measured before.
QString roster(int lines, RosterShape shape = {});

// `lines` lines holding only two names, taking turns. A pass takes one line
// of each name and leaves the rest as copies of the two it took, so the
// chain runs lines / 2 passes, each over a source only two lines shorter:
// whatever a pass costs per line of the source, the chain pays it about
// lines^2 / 4 times.
QString repeatsRoster(int lines);

// roster(lines) with one more line, `length` characters long, as its third:
// a name and a note pasted in without its line breaks. Near the top, so that
// both boxes show it as they start.
QString longLineRoster(int lines, int length);
inline constexpr int kLongLinePlace = 2;

} // namespace bench
