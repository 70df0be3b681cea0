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

LineSet::LineSet(QLocale locale, qsizetype expected)
    : m_shared{CaseFold(std::move(locale))}
    , m_seed(QHashSeed::globalSeed())
{
    m_keys.reserve(expected);
}

bool LineSet::insert(const QString &line)
{
    const qsizetype before = m_keys.size();
    m_keys.insert(Key{qHash(m_shared.fold(line), m_seed), &line, &m_shared});
    return m_keys.size() != before;
}

} // namespace reorder
