// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAnyStringView>
#include <QHash>
#include <QLocale>
#include <QSet>
#include <QString>

namespace reorder {

// Line equality. Public so that whoever runs the passes can say how letter
// case is lowered, the tests can hold it to the locale's rules on its own,
// and the benchmark can time one fold per line as the least any chain must
// do.

// The whole text in lower case as the locale writes it.
using LowerCase = QString (*)(const QLocale &locale, const QString &text);

// Qt's own, which knows each locale's rules where Qt has ICU. Qt for Windows
// is built without it, and there QLocale::toLower ignores the locale: the
// system's lower case has to be given there.
QString qtLowerCase(const QLocale &locale, const QString &text);

// Letter case folded as `lowerCase` lowers it under the locale (in Turkish,
// "I" folds to dotless "ı"). Two lines are equal when they have the same
// length in UTF-16 code units and the same fold.
class CaseFold
{
public:
    explicit CaseFold(QLocale locale = QLocale(), LowerCase lowerCase = qtLowerCase);
    QString operator()(QStringView line) const;
    // The fold, as `line` itself where it has no letter with case, or else
    // written into `scratch`: a walk over many lines folds them all into
    // one buffer instead of a new string each.
    QStringView fold(QStringView line, QString &scratch) const;

private:
    QLocale m_locale;
    LowerCase m_lowerCase;
    // Whether the locale lower-cases A-Z to a-z, as all but a few do.
    bool m_asciiIsPlain;
};

// A line's text in UTF-16: the line itself when it is in UTF-16, or else
// decoded into `buffer`, a byte order mark kept as a character.
QStringView utf16Of(QAnyStringView line, QString &buffer);

// Keys that find a line by line equality in a hash table without holding a
// fold of it. Lines may be in UTF-16 or in UTF-8, as a text box keeps them.
class LineKeys
{
public:
    // How many times a table has compared two of these keys so far: about
    // one per insert when the lines spread over the table, far more when
    // they crowd into a few buckets. Public so that the tests can show that
    // no roster made in advance crowds it; cheap enough to count always.
    qsizetype comparisons() const { return m_shared.comparisons; }

protected:
    explicit LineKeys(CaseFold fold);
    // The keys point at this object's fold and counter.
    Q_DISABLE_COPY_MOVE(LineKeys)
    ~LineKeys() = default;

    // What every key reaches through its pointer.
    struct Shared
    {
        CaseFold fold;
        qsizetype comparisons = 0;
        // Where the two lines compared are decoded and folded, over and over.
        QString leftText;
        QString rightText;
        QString left;
        QString right;
        bool equal(QAnyStringView a, QAnyStringView b);
    };

    // Where the line is and the hash of its fold: a set of folded copies
    // scatters them over the heap, and every probe and rehash would read
    // them. Lines are folded again only when hashes meet.
    struct Key
    {
        size_t hash;
        QAnyStringView line;
        Shared *shared;
        friend bool operator==(const Key &a, const Key &b)
        {
            ++a.shared->comparisons;
            return a.hash == b.hash && a.shared->equal(a.line, b.line);
        }
        // The table's seed is the process's, which the hash holds already.
        friend size_t qHash(const Key &key, size_t = 0) noexcept { return key.hash; }
    };

    // The key refers to the line: it must outlive every table holding it.
    Key keyOf(QAnyStringView line);

private:
    size_t hashOf(QStringView fold) const;

    Shared m_shared;
    QString m_text;
    QString m_scratch;
    // Mixing the process's random seed into every bit of the fold's hash,
    // rather than laying it over the finished hash, where it leaves the low
    // bits that choose a bucket as they were, keeps a roster from being made
    // in advance so that its names share buckets in every process.
    size_t m_seed;
};

// The lines a pass has taken so far, searchable by line equality in O(1).
class LineSet final : public LineKeys
{
public:
    // `expected`: about how many lines will be inserted.
    explicit LineSet(CaseFold fold = CaseFold(), qsizetype expected = 0);

    // False, and nothing added, when an equal line is already in the set.
    // The set refers to the lines it holds: they must outlive it.
    bool insert(QAnyStringView line);

private:
    QSet<Key> m_keys;
};

// Numbers lines by line equality: equal lines share a group, and groups are
// numbered from 0 in the order their first line came.
class LineGroups final : public LineKeys
{
public:
    explicit LineGroups(CaseFold fold = CaseFold(), qsizetype expected = 0);

    // The group of a line equal to this one, or a new group. The table
    // refers to the first line of each group: they must outlive it.
    qsizetype groupOf(QAnyStringView line);
    qsizetype count() const { return m_groups.size(); }

private:
    QHash<Key, qsizetype> m_groups;
};

} // namespace reorder
