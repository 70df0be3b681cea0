// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screenreaders.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

class NoticeAccessible final : public QAccessibleWidget
{
public:
    explicit NoticeAccessible(SpokenNotice *notice)
        : QAccessibleWidget(notice, QAccessible::Notification)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<const SpokenNotice *>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *screenReaderRole(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (className == QLatin1String("SpokenNotice"))
        return new NoticeAccessible(static_cast<SpokenNotice *>(widget));
    // Asked for a class's own name first, then its bases': a plain widget
    // reaches "QWidget" only when no class of its own has an interface.
    if (className == QLatin1String("QWidget") && widget->isWindow())
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

} // namespace

void installScreenReaderRoles()
{
    static const bool installed = [] {
        QAccessible::installFactory(screenReaderRole);
        return true;
    }();
    Q_UNUSED(installed);
}

SpokenNotice::SpokenNotice(QWidget *parent)
    : QWidget(parent)
{
    installScreenReaderRoles();
    setObjectName(QStringLiteral("SpokenNotice"));
    hide();
}

void SpokenNotice::announce(const QString &text)
{
    m_text = text;
    // The notice appears, as far as screen readers know: that is what makes
    // them speak it. On screen it stays hidden.
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}
