// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: MIT

#include "controltexts.h"
#include "shownform.h"

#include <QAccessible>
#include <QTest>

// Screen readers name the controls through QAccessible; every control that
// takes input needs a name and a description in the program's language.
class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void controlsHaveChineseNamesAndDescriptions_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        for (const ControlText &entry : kControlTexts)
            QTest::newRow(entry.row)
                << QString::fromLatin1(entry.control) << QString::fromUtf8(entry.text);
    }
    void controlsHaveChineseNamesAndDescriptions()
    {
        QFETCH(QString, control);
        QFETCH(QString, name);

        ShownForm shown;
        QWidget *widget = shown.form()->findChild<QWidget *>(control);
        QVERIFY(widget);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(iface);
        QCOMPARE(iface->text(QAccessible::Name), name);
        const QString description = iface->text(QAccessible::Description);
        QVERIFY(!description.isEmpty());
        const bool chinese = std::any_of(description.cbegin(), description.cend(),
                                         [](QChar c) { return c.script() == QChar::Script_Han; });
        QVERIFY2(chinese, qPrintable(description));
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
