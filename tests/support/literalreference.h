// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The reordering done the slow, obvious way: one line at a time through the
// line list's own operations (count, read, delete, append) and a linear
// search for equal lines. The tests hold the real pass against it; the
// window benchmark runs it on the text boxes to show what the real pass saves.

#include "linebylinelist.h"

#include <QList>
#include <QLocale>

namespace literal {

bool equalLines(const QLocale &locale, const QString &a, const QString &b);

struct Chain
{
    int passes = 0;
    QList<int> counts; // the target's count after each pass
};

// Returns how many lines the pass moved.
int pass(testsupport::LineByLineList &source, reorder::LineList &target, const QLocale &locale);

Chain chain(testsupport::LineByLineList &source, reorder::LineList &target,
            const QLocale &locale = QLocale());

} // namespace literal
