// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "literalreference.h"

#include "casing/localecase.h"

#include <QStringList>

namespace literal {

// The locale's case mapping itself is not what is checked here: it comes
// from the same place as the program's.
bool equalLines(const QLocale &locale, const QString &a, const QString &b)
{
    return a.size() == b.size()
        && platform::lowerUnderLocale(locale, a) == platform::lowerUnderLocale(locale, b);
}

int pass(testsupport::LineByLineList &source, reorder::LineList &target, const QLocale &locale)
{
    QStringList passList;
    const int n = source.count();
    for (int i = 0; i < n; ++i) {
        const QString s = source.line(i);
        bool duplicate = false;
        for (const QString &taken : passList)
            duplicate = duplicate || equalLines(locale, taken, s);
        if (duplicate || s.isEmpty())
            continue;
        passList.append(s);
        // Line i + 1 moves up to i, where the walk has already been: that
        // line waits for the next pass.
        source.deleteLine(i);
    }
    // A pass that takes nothing appends nothing: no blank line.
    if (!passList.isEmpty())
        target.append(passList.join(QStringLiteral("\r\n")));
    return int(passList.size());
}

Chain chain(testsupport::LineByLineList &source, reorder::LineList &target, const QLocale &locale)
{
    Chain result;
    bool more = true;
    while (more) {
        const int moved = pass(source, target, locale);
        ++result.passes;
        result.counts.append(target.count());
        more = moved > 0 && source.count() > 0;
    }
    return result;
}

} // namespace literal
