// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "lineequality.h"
#include "linelist.h"

#include <QList>
#include <QLocale>

namespace testsupport {

struct ChainReport
{
    int passes = 0;
    QList<int> counts; // the count each pass reported, in turn
};

// Lines compared as the window compares them: under the locale, lowered as
// the system lowers them.
reorder::CaseFold programFold(const QLocale &locale = QLocale());

// Runs a whole chain of the program's passes in the calling thread, each
// pass after the one that asked for it, where the window runs them from
// threads.
ChainReport runChain(reorder::LineList &source, reorder::LineList &target);

} // namespace testsupport
