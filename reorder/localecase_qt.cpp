#include "localecase.h"

namespace reorder {

QString lowerUnderLocale(const QLocale &locale, const QString &text)
{
    return locale.toLower(text);
}

} // namespace reorder
