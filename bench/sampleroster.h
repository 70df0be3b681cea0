#pragma once

#include <QString>

// A roster of `size` names as one text, a name and a line feed per line, the
// same for the same size on every run: mostly Latin-script given and family
// names (some with a middle initial or accents), about one in eight Chinese,
// and 3% second copies of a name in another letter case ("Anna Li" and later
// "ANNA LI"), all shuffled.
//
// Making it leaves next to nothing freed on the heap: a million small blocks
// freed in scattered order slow down every allocation after them, and the
// benchmarks would time that instead of the code they run.
QString sampleRosterText(int size);
