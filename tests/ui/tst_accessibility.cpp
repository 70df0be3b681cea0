// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: MIT

#include "controltexts.h"
#include "memobox.h"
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

    // A screen reader reads and edits the boxes' text through the text and
    // editable-text interfaces, and learns from the role and states that
    // they are multi-line boxes it can type into.
    void boxesAreEditableMultiLineText_data()
    {
        QTest::addColumn<QString>("box");
        QTest::newRow("Memo1") << "Memo1";
        QTest::newRow("Memo2") << "Memo2";
    }
    void boxesAreEditableMultiLineText()
    {
        QFETCH(QString, box);
        ShownForm shown;
        auto *memo = shown.form()->findChild<MemoBox *>(box);
        QVERIFY(memo);
        memo->setPlainText(QStringLiteral("张三\n李四\nZoë"));
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(memo);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::EditableText);
        const QAccessible::State state = iface->state();
        QVERIFY(state.editable);
        QVERIFY(state.multiLine);
        QVERIFY(state.focusable);
        QVERIFY(!state.readOnly);

        QAccessibleTextInterface *text = iface->textInterface();
        QVERIFY(text);
        QCOMPARE(text->characterCount(), 9);
        QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("张三\n李四\nZoë"));
        int start = -1, end = -1;
        QCOMPARE(text->textAtOffset(3, QAccessible::LineBoundary, &start, &end),
                 QStringLiteral("李四\n"));

        QAccessibleEditableTextInterface *editable = iface->editableTextInterface();
        QVERIFY(editable);
        editable->insertText(0, QStringLiteral("王五\n"));
        QCOMPARE(memo->toPlainText(), QStringLiteral("王五\n张三\n李四\nZoë"));
        editable->deleteText(0, 3);
        QCOMPARE(memo->toPlainText(), QStringLiteral("张三\n李四\nZoë"));
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
