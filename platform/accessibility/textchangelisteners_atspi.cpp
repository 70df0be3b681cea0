// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "accessibility/textchangelisteners.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QPointer>
#include <QThread>

#include <utility>

namespace platform {

namespace {

const QString kRegistryService = QStringLiteral("org.a11y.atspi.Registry");
const QString kRegistryPath = QStringLiteral("/org/a11y/atspi/registry");
const QString kRegistryInterface = QStringLiteral("org.a11y.atspi.Registry");

// A registry that does not answer within this long is taken to have
// listeners, rather than hold up the window.
constexpr int kRegistryTimeoutMs = 500;

// What the AT-SPI registry knows of the event types its clients listen for,
// kept up to date as they come and go: the registry announces every
// listener registered or dropped, a client that leaves the bus included.
class RegistryWatch final : public QObject
{
    Q_OBJECT

public:
    explicit RegistryWatch(const QDBusConnection &bus)
        : QObject(QCoreApplication::instance())
        , m_bus(bus)
    {
        const bool followed = m_bus.connect(kRegistryService, kRegistryPath, kRegistryInterface,
                                            QStringLiteral("EventListenerRegistered"), this,
                                            SLOT(listenerRegistered(QString, QString)))
            && m_bus.connect(kRegistryService, kRegistryPath, kRegistryInterface,
                             QStringLiteral("EventListenerDeregistered"), this,
                             SLOT(listenerDropped()));
        // Without word of listeners to come, a "nobody" now could never turn
        // into a screen reader later: then it stays unknown.
        if (followed)
            update();
    }

    bool textChangesListenedFor() const { return m_textChangesListenedFor; }

private Q_SLOTS:
    void listenerRegistered(const QString &listener, const QString &eventType)
    {
        Q_UNUSED(listener);
        if (hearsTextChanges(eventType))
            m_textChangesListenedFor = true;
    }

    void listenerDropped()
    {
        // A screen reader that quits drops its listeners one by one: the
        // registry is asked once, after the last of them.
        if (!std::exchange(m_updatePending, true))
            QMetaObject::invokeMethod(this, &RegistryWatch::update, Qt::QueuedConnection);
    }

    void update()
    {
        m_updatePending = false;
        const QDBusMessage reply = m_bus.call(
            QDBusMessage::createMethodCall(kRegistryService, kRegistryPath, kRegistryInterface,
                                           QStringLiteral("GetRegisteredEvents")),
            QDBus::Block, kRegistryTimeoutMs);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1
            || !reply.arguments().constFirst().canConvert<QDBusArgument>()) {
            m_textChangesListenedFor = true;
            return;
        }
        // An array of (listener's bus name, event type).
        const auto listeners = reply.arguments().constFirst().value<QDBusArgument>();
        bool listened = false;
        listeners.beginArray();
        while (!listeners.atEnd()) {
            QString listener, eventType;
            listeners.beginStructure();
            listeners >> listener >> eventType;
            listeners.endStructure();
            listened = listened || hearsTextChanges(eventType);
        }
        listeners.endArray();
        m_textChangesListenedFor = listened;
    }

private:
    QDBusConnection m_bus;
    bool m_textChangesListenedFor = true;
    bool m_updatePending = false;
};

} // namespace

bool textChangesListenedFor()
{
    Q_ASSERT(QCoreApplication::instance()
             && QThread::currentThread() == QCoreApplication::instance()->thread());
    static QPointer<RegistryWatch> watch;
    if (!watch) {
        // Qt's bridge names its connection to the accessibility bus "a11y".
        // Until it has one (or if a later Qt names it otherwise), nothing is
        // known, and the question is asked again next time.
        const QDBusConnection bus(QStringLiteral("a11y"));
        if (!bus.isConnected())
            return true;
        watch = new RegistryWatch(bus);
    }
    return watch->textChangesListenedFor();
}

} // namespace platform

#include "textchangelisteners_atspi.moc"
