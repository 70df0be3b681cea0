// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: MIT

#include "lineequality.h"

#include "localecase.h"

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
    m_asciiIsPlain = lowerUnderLocale(m_locale, upper) == upper.toLower();
}

QString CaseFold::operator()(const QString &line) const
{
    // The locale's full case mapping costs far more than the plain one, and
    // most names are plain ASCII.
    if (m_asciiIsPlain && isAscii(line))
        return line.toLower();
    return lowerUnderLocale(m_locale, line);
}

size_t LineSet::hashOf(const QString &fold) const
{
    // Qt 6.4's string hash with a seed costs some 150 ns more per name than
    // without one (measured on folds fresh from the fold, as they come here),
    // which made the whole chain half as slow again. So the fold is hashed
    // without the seed, and the seed goes into a mix of all 64 bits of that
    // hash: the bucket a name falls in depends on the seed and on every bit
    // of its hash. Crowding the table would then take many names whose whole
    // 64-bit hashes are equal, some 2^32 tries for each pair.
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
