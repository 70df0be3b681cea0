#pragma once

#include <QHash>
#include <QLocale>
#include <QSet>
#include <QString>

namespace reorder {

// Lines are equal when they have the same length in UTF-16 code units and
// the same case fold under a locale (in Turkish, "I" folds to dotless "ı").
QString foldCase(const QLocale &locale, const QString &line);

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

    QLocale m_locale;
    QSet<Key> m_keys;
};

} // namespace reorder
