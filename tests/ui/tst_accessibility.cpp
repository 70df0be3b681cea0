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
        QTest::newRow("Exit") << "Button1" << "退出";
        QTest::newRow("Software update") << "Button2" << "软件更新";
        QTest::newRow("Browse") << "Button3" << "浏览";
        QTest::newRow("Generate") << "Button4" << "生成";
        QTest::newRow("Online text tools") << "Button5" << "在线文本工具";
        QTest::newRow("path field") << "LabeledEdit1" << "文本文件";
        QTest::newRow("source box") << "Memo1" << "原始名单";
        QTest::newRow("target box") << "Memo2" << "排序结果";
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
