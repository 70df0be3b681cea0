// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Unit1.h"
#include "productfacts.h"
#include "shownform.h"
#include "translations/qttranslations.h"

#include "memobox.h"
#include <QAction>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

namespace {

bool hasChinese(const QString &text)
{
    for (QChar c : text) {
        if (c.unicode() >= 0x4e00 && c.unicode() <= 0x9fff)
            return true;
    }
    return false;
}

// What a user meets of Qt's own texts: the file dialog's title, file-name
// label and Cancel button, and the text boxes' right-click menu.
QStringList qtTextsOf(QWidget *window)
{
    QStringList texts;
    QFileDialog dialog(window);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    texts << dialog.windowTitle();
    if (auto *label = dialog.findChild<QLabel *>("fileNameLabel"))
        texts << label->text();
    if (auto *buttons = dialog.findChild<QDialogButtonBox *>("buttonBox"))
        texts << buttons->button(QDialogButtonBox::Cancel)->text();

    auto *memo = window->findChild<MemoBox *>("Memo1");
    std::unique_ptr<QMenu> menu(memo->createContextMenu());
    for (const char *name : {"edit-undo", "edit-copy", "edit-paste", "select-all"}) {
        if (auto *action = menu->findChild<QAction *>(QLatin1String(name)))
            texts << action->text();
    }
    return texts;
}

} // namespace

// Run with LANG=zh_CN.UTF-8: Qt's own texts come in Chinese once the
// program has loaded Qt's translations for the user's locale.
class TestTranslations : public QObject
{
    Q_OBJECT

private:
    QTranslator *m_installed = nullptr;

private Q_SLOTS:
    void initTestCase() { QCOMPARE(QLocale::system().name(), QStringLiteral("zh_CN")); }
    void cleanup()
    {
        if (m_installed) {
            QCoreApplication::removeTranslator(m_installed);
            delete m_installed;
            m_installed = nullptr;
        }
    }

    void qtTextsFollowTheLocale_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("chinese");
        QTest::newRow("from Qt's translations folder") << "qt" << true;
        QTest::newRow("from translations beside the program") << "beside" << true;
        QTest::newRow("no translations found") << "none" << false;
    }
    void qtTextsFollowTheLocale()
    {
        QFETCH(QString, where);
        QFETCH(bool, chinese);

        QTemporaryDir empty;
        QTemporaryDir program;
        QVERIFY(empty.isValid() && program.isValid());
        QStringList folders;
        if (where == "qt") {
            folders = platform::qtTranslationFolders();
        } else if (where == "beside") {
            // As a build that carries its own Qt lays them out.
            const QString beside = program.filePath("translations");
            QVERIFY(QDir().mkpath(beside));
            const QString qm = QStringLiteral("qtbase_zh_CN.qm");
            QVERIFY(QFile::copy(QDir(platform::qtTranslationFolders().first()).filePath(qm),
                                QDir(beside).filePath(qm)));
            folders = QStringList{empty.path(), beside};
        } else {
            folders = QStringList{empty.path()};
        }

        m_installed = platform::installQtTranslations(QLocale(), folders);
        QCOMPARE(m_installed != nullptr, chinese);

        ShownForm shown;
        const QStringList texts = qtTextsOf(shown.form());
        QCOMPARE(texts.size(), 7);
        for (const QString &text : texts)
            QVERIFY2(hasChinese(text) == chinese, qPrintable(texts.join(QStringLiteral(" | "))));
        if (!chinese)
            QVERIFY(texts.contains(QStringLiteral("Cancel")));

        // The window's own captions stay as they are.
        QCOMPARE(shown.form()->windowTitle(), QStringLiteral(NORVESSA_WINDOW_TITLE));
        QCOMPARE(shown.form()->findChild<QPushButton *>("Button1")->text(), QStringLiteral("退出"));
        QCOMPARE(shown.form()->findChild<QPushButton *>("Button3")->text(), QStringLiteral("浏览"));
    }

    // Arabic and Hebrew translations of Qt turn the application right to
    // left; the window's fixed layout stays left to right, with the tabs in
    // their order and each box's scroll bar on its right.
    void rightToLeftLocalesKeepTheWindowsLayout_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::newRow("Arabic") << "ar_EG";
        QTest::newRow("Hebrew") << "he_IL";
    }
    void rightToLeftLocalesKeepTheWindowsLayout()
    {
        QFETCH(QString, locale);
        m_installed =
            platform::installQtTranslations(QLocale(locale), platform::qtTranslationFolders());
        QVERIFY(m_installed);
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::RightToLeft);

        ShownForm shown;
        TForm1 *form = shown.form();
        auto *tabs = form->findChild<QTabWidget *>("PageControl1");
        QVERIFY(tabs->tabBar()->tabRect(0).x() < tabs->tabBar()->tabRect(1).x());
        for (const char *name : {"Memo1", "Memo2"}) {
            auto *memo = form->findChild<MemoBox *>(QLatin1String(name));
            const int barLeft = memo->verticalScrollBar()->mapTo(memo, QPoint(0, 0)).x();
            QVERIFY2(barLeft > memo->viewport()->geometry().right(), name);
        }
        QCOMPARE(form->layoutDirection(), Qt::LeftToRight);
        // Qt's own texts are still translated.
        std::unique_ptr<QMenu> menu(form->findChild<MemoBox *>("Memo1")->createContextMenu());
        QVERIFY(menu->actions().first()->text() != QStringLiteral("&Undo"));
    }
};

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
