#pragma once

#include <QHash>
#include <QLocale>
#include <QSet>
#include <QString>

namespace reorder {

// Letter case folded as the locale does it (in Turkish, "I" folds to dotless
// "ı"). Two lines are equal when they have the same length in UTF-16 code
// units and the same fold.
class CaseFold
{
public:
    explicit CaseFold(QLocale locale = QLocale());
    QString operator()(const QString &line) const;

private:
    QLocale m_locale;
    // Whether the locale lower-cases A-Z to a-z, as all but a few do.
    bool m_asciiIsPlain;
};

// The lines a pass has taken so far, searchable by line equality in O(1).
class LineSet
{
public:
    explicit LineSet(QLocale locale = QLocale());

    // False, and nothing added, when an equal line is already in the set.
    bool insert(const QString &line);

private:
    struct Key
    {
        qsizetype length;
        QString folded;
        friend bool operator==(const Key &, const Key &) = default;
        friend size_t qHash(const Key &key, size_t seed = 0) noexcept
        {
            return qHashMulti(seed, key.length, key.folded);
        }
    };

    CaseFold m_fold;
    QSet<Key> m_keys;
};

} // namespace reorder
