#pragma once

#include <QString>
#include <QStringList>

// Name parts the benchmark rosters are built from. The generators pick entries
// by position, so adding, moving or dropping one changes every roster they
// make, and new timings no longer compare with those measured before.
const QStringList &rosterGivenNames();
// Real family names; each generator adds one of its own.
const QStringList &rosterFamilyNames();
// Syllables for made-up family names, start and end, so that a million lines
// can still be told apart.
const QStringList &rosterFamilyStarts();
const QStringList &rosterFamilyEnds();
// One character an entry.
const QString &rosterChineseFamilies();
const QString &rosterChineseGivens();
