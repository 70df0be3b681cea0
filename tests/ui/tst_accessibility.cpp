// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "controltexts.h"
#include "memobox.h"
#include "memolinelist.h"
#include "shownform.h"

#include <QAccessible>
#include <QTest>

// Screen readers name the controls through QAccessible; every control that
// takes input needs a name and a description in the program's language.
class TestAccessibility : public QObject
{
    Q_OBJECT

    // Learnt by the first case that asks for the bridge: a platform without
    // one does not grow one later, so the cases after it need not wait.
    bool m_noBridge = false;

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

    // What a pass writes reaches screen readers as one change of the text
    // for each write, with the place and the text a reader needs.
    void passWritesTellScreenReaders_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("write");
        QTest::addColumn<QStringList>("told");
        QStringList many;
        for (int i = 0; i < 40; ++i)
            many << QStringLiteral("名%1").arg(i);
        QTest::newRow("names appended") << "张三\n李四\n"
                                        << "append" << QStringList{"inserted at 6: 王五\n赵六\n"};
        QTest::newRow("every other name taken")
            << "张三\n李四\n王五\n"
            << "remove 0 2" << QStringList{"updated at 0: 张三\n李四\n王五\n -> 李四\n"};
        QTest::newRow("two of many names taken")
            << many.join(u'\n') + u'\n' << "remove 1 30"
            << QStringList{"removed at 110: 名30\n", "removed at 3: 名1\n"};
        // The box keeps its count of characters across its writes.
        QTest::newRow("two of many names taken, then names appended")
            << many.join(u'\n') + u'\n' << "remove 1 30 append"
            << QStringList{"removed at 110: 名30\n", "removed at 3: 名1\n",
                           "inserted at 143: 王五\n赵六\n"};
        // A rewrite tells the text it replaces as the box holds it: as the
        // last rewrite told it, or with what was typed since.
        QTest::newRow("names taken in two rewrites")
            << "张三\n李四\n王五\n赵六\n"
            << "remove 0 2 remove 1"
            << QStringList{"updated at 0: 张三\n李四\n王五\n赵六\n -> 李四\n赵六\n",
                           "updated at 0: 李四\n赵六\n -> 李四\n"};
        QTest::newRow("names taken in two rewrites, a name typed in between")
            << "张三\n李四\n王五\n赵六\n"
            << "remove 0 2 type remove 1"
            << QStringList{"updated at 0: 张三\n李四\n王五\n赵六\n -> 李四\n赵六\n",
                           "inserted at 0: 钱七\n",
                           "updated at 0: 钱七\n李四\n赵六\n -> 钱七\n赵六\n"};
    }
    void passWritesTellScreenReaders()
    {
        QFETCH(QString, before);
        QFETCH(QString, write);
        QFETCH(QStringList, told);
        MemoBox box;
        box.setPlainText(before);
        MemoLineList list(box);

        static QStringList events;
        events.clear();
        QAccessible::installUpdateHandler([](QAccessibleEvent *event) {
            if (event->type() == QAccessible::TextInserted) {
                auto *e = static_cast<QAccessibleTextInsertEvent *>(event);
                events << QStringLiteral("inserted at %1: %2")
                              .arg(e->changePosition())
                              .arg(e->textInserted());
            } else if (event->type() == QAccessible::TextRemoved) {
                auto *e = static_cast<QAccessibleTextRemoveEvent *>(event);
                events << QStringLiteral("removed at %1: %2")
                              .arg(e->changePosition())
                              .arg(e->textRemoved());
            } else if (event->type() == QAccessible::TextUpdated) {
                auto *e = static_cast<QAccessibleTextUpdateEvent *>(event);
                events << QStringLiteral("updated at %1: %2 -> %3")
                              .arg(e->changePosition())
                              .arg(e->textRemoved(), e->textInserted());
            }
        });
        // Only a platform with a screen-reader bridge turns accessibility on;
        // the run under the AT-SPI bus (NORVESSA_ATSPI=1) must get there.
        QAccessible::setActive(true);
        if (m_noBridge || !QTest::qWaitFor([] { return QAccessible::isActive(); }, 3000)) {
            m_noBridge = true;
            QAccessible::installUpdateHandler(nullptr);
            QVERIFY2(qEnvironmentVariableIsEmpty("NORVESSA_ATSPI"),
                     "accessibility did not come on");
            QSKIP("no screen-reader bridge on this platform; run under the AT-SPI bus");
        }
        // Steps: "remove" and the positions of the lines a pass takes,
        // "append" of two names, and "type", a name typed at the caret.
        const QStringList words = write.split(u' ');
        for (qsizetype i = 0; i < words.size();) {
            const QString step = words.at(i++);
            if (step == "remove") {
                QList<qsizetype> positions;
                for (; i < words.size() && words.at(i).front().isDigit(); ++i)
                    positions << words.at(i).toInt();
                list.removeLines(positions);
            } else if (step == "append") {
                list.appendLines({QStringLiteral("王五"), QStringLiteral("赵六")});
            } else if (step == "type") {
                box.insertPlainText(QStringLiteral("钱七\n"));
            }
        }
        QAccessible::setActive(false);
        QAccessible::installUpdateHandler(nullptr);
        QCOMPARE(events, told);
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
