#pragma once

// The reordering done the slow, obvious way, one line at a time through the
// line list's own operations and a linear search for equal lines. Only the
// tests use it, as the yardstick for the real pass.

#include "linelist.h"

#include <QList>
#include <QLocale>

namespace literal {

inline bool equalLines(const QLocale &locale, const QString &a, const QString &b)
{
    return a.size() == b.size() && locale.toLower(a) == locale.toLower(b);
}

struct Chain
{
    int passes = 0;
    QList<int> counts;
};

// Returns how many lines the pass moved.
inline int pass(reorder::LineList &source, reorder::LineList &target, const QLocale &locale)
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
        source.deleteLine(i);
    }
    target.append(passList.join(QStringLiteral("\r\n")));
    return int(passList.size());
}

inline Chain chain(reorder::LineList &source, reorder::LineList &target, const QLocale &locale = QLocale())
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
