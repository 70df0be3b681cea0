// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: MIT

#include "reorderpass.h"

#include "lineequality.h"

#include <utility>

namespace reorder {

PassResult ReorderPass(LineList &source, LineList &target, PassHost &host)
{
    const QStringList lines = source.lines();
    const qsizetype n = lines.size();

    // Taking the line at position i moves the next one up to i, where the
    // next step passes over it: so after a take the walk skips one line.
    QStringList taken;
    QStringList kept;
    kept.reserve(n / 2 + 1);
    taken.reserve(n / 2 + 1);
    LineSet inPass(QLocale(), (n + 1) / 2);
    for (qsizetype p = 0; p < n;) {
        const QString &s = lines.at(p);
        if (!s.isEmpty() && inPass.insert(s)) {
            taken.append(s);
            if (p + 1 < n)
                kept.append(lines.at(p + 1));
            p += 2;
        } else {
            kept.append(s);
            ++p;
        }
    }

    if (!taken.isEmpty())
        source.replaceLines(kept);
    const int moved = int(taken.size());
    target.appendLines(std::move(taken));

    PassResult result;
    result.moved = moved;
    result.targetCount = target.count();
    result.nextPassStarted = result.moved > 0 && !kept.isEmpty();
    if (result.nextPassStarted)
        host.startNextPass();
    host.showTargetCount(result.targetCount);
    return result;
}

} // namespace reorder
