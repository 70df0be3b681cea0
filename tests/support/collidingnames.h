// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Rosters that attack the duplicate set's hash table. A table that hashes a
// name the same way in every process can be fed names picked in advance to
// share the low bits of their hashes, which are the bits that choose a
// bucket; they then crowd into a few runs of buckets and every insert walks
// the whole run. The names are plain lower case ASCII, which every locale
// folds to themselves.

#include <QHash>
#include <QString>
#include <QStringList>

namespace collidingnames {

// The hash of a folded name with a fixed seed of 0, as anyone can work it
// out without the running program: its length, then its text.
inline size_t unseededHash(const QString &name)
{
    return qHashMulti(0, name.size(), name);
}

// A short name ("n" and a number) or, with a `prefix`, a longer one.
inline QString nameNumber(quint64 i, const QString &prefix = QStringLiteral("n"))
{
    return prefix + QString::number(i, 36);
}

// `count` distinct names whose unseeded hashes agree in their lowest `bits`
// bits. Finding them takes about count * 2^bits hashes.
inline QStringList collidingNames(int count, int bits, const QString &prefix = QStringLiteral("n"))
{
    const size_t mask = (size_t(1) << bits) - 1;
    QStringList names;
    names.reserve(count);
    for (quint64 i = 0; names.size() < count; ++i) {
        QString name = nameNumber(i, prefix);
        if ((unseededHash(name) & mask) == 0)
            names.append(std::move(name));
    }
    return names;
}

// As many names of the same kind, picked without looking at their hashes.
inline QStringList ordinaryNames(int count, const QString &prefix = QStringLiteral("n"))
{
    QStringList names;
    names.reserve(count);
    for (quint64 i = 0; i < quint64(count); ++i)
        names.append(nameNumber(i, prefix));
    return names;
}

} // namespace collidingnames
