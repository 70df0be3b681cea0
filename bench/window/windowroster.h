#pragma once

#include <QString>

// A pasted roster of `lines` names, one a line, joined with LF and without a
// closing line break; the same text for the same size on every run. Every
// name is different from every other, 5% more lines are second copies of a
// name in another letter case ("Anna Li" and "ANNA LI"), one name in a
// thousand carries a note that makes its line 5 000 characters long, and the
// lines come in a scrambled order.
//
// Written straight into one string, line by line, so that making a million
// lines never holds more than the text itself: the peak memory of a run is
// then the window's, not the generator's.
QString windowRoster(int lines);

inline constexpr int kLongLineLength = 5000;
