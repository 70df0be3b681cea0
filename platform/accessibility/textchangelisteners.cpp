// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "accessibility/textchangelisteners.h"

#include <QList>

namespace platform {

bool hearsTextChanges(QStringView eventType)
{
    // Category, name and detail, as in "Object:TextChanged:Insert"; the
    // client libraries write them "object:text-changed:insert".
    const auto parts = eventType.split(u':');
    const QStringView category = parts.value(0);
    const QStringView name = parts.value(1);
    // An empty category or name is a listener for all of them.
    if (!category.isEmpty() && category.compare(u"object", Qt::CaseInsensitive) != 0)
        return false;
    return name.isEmpty() || name.compare(u"TextChanged", Qt::CaseInsensitive) == 0
        || name.compare(u"text-changed", Qt::CaseInsensitive) == 0;
}

} // namespace platform
