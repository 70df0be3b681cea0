#include "lineequality.h"

#include <utility>

namespace reorder {

QString foldCase(const QLocale &locale, const QString &line)
{
    return locale.toLower(line);
}

LineSet::LineSet(QLocale locale)
    : m_locale(std::move(locale))
{
}

bool LineSet::insert(const QString &line)
{
    const qsizetype before = m_keys.size();
    m_keys.insert(Key{line.size(), foldCase(m_locale, line)});
    return m_keys.size() != before;
}

} // namespace reorder
