// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "accessibility/textchangelisteners.h"

#ifndef Q_OS_WIN
#include "atspilistener.h"
#endif

#include <QAccessible>
#include <QTest>
#include <QWidget>

#include <memory>

class TestTextChangeListeners : public QObject
{
    Q_OBJECT

private slots:
    // Event types as the AT-SPI registry reports its clients' listeners.
    void eventTypesThatHearTextChanges_data()
    {
        QTest::addColumn<QString>("eventType");
        QTest::addColumn<bool>("hears");
        QTest::newRow("text inserted") << "Object:TextChanged:Insert" << true;
        QTest::newRow("text deleted") << "Object:TextChanged:Delete" << true;
        QTest::newRow("every text change") << "Object:TextChanged:" << true;
        QTest::newRow("a client library's spelling") << "object:text-changed:insert" << true;
        QTest::newRow("every object event") << "Object:" << true;
        QTest::newRow("every object event, no detail") << "Object::" << true;
        QTest::newRow("every event") << "" << true;
        QTest::newRow("caret moved") << "Object:TextCaretMoved:" << false;
        QTest::newRow("text attributes") << "Object:TextAttributesChanged:" << false;
        QTest::newRow("a name like it") << "Object:TextChangedSoon:" << false;
        QTest::newRow("focus state") << "Object:StateChanged:Focused" << false;
        QTest::newRow("window") << "Window:Activate:" << false;
        QTest::newRow("focus") << "Focus::" << false;
        QTest::newRow("document") << "Document:LoadComplete:" << false;
    }
    void eventTypesThatHearTextChanges()
    {
        QFETCH(QString, eventType);
        QFETCH(bool, hears);
        QCOMPARE(platform::hearsTextChanges(eventType), hears);
    }

    // Who listens, as the accessibility bus's registry knows it: a client's
    // listeners count from when they are registered until the client leaves.
    void theRegistrySaysWhoListens_data()
    {
        QTest::addColumn<QStringList>("eventTypes");
        QTest::addColumn<bool>("listened");
        QTest::newRow("nobody") << QStringList{} << false;
        QTest::newRow("a screen reader")
            << QStringList{"object:text-changed:insert", "object:text-changed:delete",
                           "object:state-changed:focused", "focus:"}
            << true;
        QTest::newRow("every text change") << QStringList{"object:text-changed"} << true;
        QTest::newRow("a tool that follows the focus")
            << QStringList{"object:state-changed:focused", "focus:"} << false;
    }
    void theRegistrySaysWhoListens()
    {
#ifdef Q_OS_WIN
        QSKIP("AT-SPI is the accessibility bus of Linux desktops");
#else
        QFETCH(QStringList, eventTypes);
        QFETCH(bool, listened);
        if (qEnvironmentVariableIsEmpty("NORVESSA_ATSPI"))
            QSKIP("needs the accessibility bus: run under tests/support/in-xvfb.sh --atspi");
        QWidget window;
        window.show();
        QAccessible::setActive(true);
        QTRY_VERIFY2(QAccessible::isActive(), "accessibility did not come on");
        // Nobody listens yet: once the bridge is on the bus, that is known.
        QTRY_VERIFY(!platform::textChangesListenedFor());

        std::unique_ptr<AtspiListener> listener;
        if (!eventTypes.isEmpty()) {
            listener = std::make_unique<AtspiListener>(eventTypes);
            QVERIFY(listener->isListening());
        }
        if (listened) {
            QTRY_VERIFY(platform::textChangesListenedFor());
        } else {
            // The registry's word of the new listeners has had time to come.
            QTest::qWait(500);
            QVERIFY(!platform::textChangesListenedFor());
        }
        // Gone from the bus, its listeners are forgotten.
        listener.reset();
        QTRY_VERIFY(!platform::textChangesListenedFor());
#endif
    }
};

QTEST_MAIN(TestTextChangeListeners)
#include "tst_textchangelisteners.moc"
