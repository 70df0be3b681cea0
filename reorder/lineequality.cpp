#include "lineequality.h"

#include <utility>

namespace reorder {

namespace {

bool isAscii(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

} // namespace

CaseFold::CaseFold(QLocale locale)
    : m_locale(std::move(locale))
{
    const QString upper = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    m_asciiIsPlain = m_locale.toLower(upper) == upper.toLower();
}

QString CaseFold::operator()(const QString &line) const
{
    // The locale's full case mapping costs far more than the plain one, and
    // most names are plain ASCII.
    if (m_asciiIsPlain && isAscii(line))
        return line.toLower();
    return m_locale.toLower(line);
}

size_t LineSet::hashOf(const QString &fold) const
{
    // Qt 6.4 hashes text of 8 UTF-16 units or more with the seed as fast as
    // without, but shorter text some 30 times slower (about 200 ns against
    // 7 ns a name, measured), and many names are short. Short text is hashed
    // without the seed instead, where distinct folds practically never share
    // a whole hash (of 4 units or fewer, never), and the seed is mixed into
    // that hash: which bucket a short name falls in is then as unknown to a
    // roster's maker as for a long one.
    constexpr qsizetype kSeededFastFrom = 8;
    if (fold.size() >= kSeededFastFrom)
        return qHash(fold, m_seed);
    return qHash(size_t(qHash(fold)), m_seed);
}

LineSet::LineSet(QLocale locale, qsizetype expected)
    : m_shared{CaseFold(std::move(locale))}
    , m_seed(QHashSeed::globalSeed())
{
    m_keys.reserve(expected);
}

bool LineSet::insert(const QString &line)
{
    const qsizetype before = m_keys.size();
    m_keys.insert(Key{hashOf(m_shared.fold(line)), &line, &m_shared});
    return m_keys.size() != before;
}

} // namespace reorder
