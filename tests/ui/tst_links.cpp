// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "productfacts.h"
#include "sitesettings.h"
#include "windowtest.h"

#include <QDesktopServices>
#include <QLineEdit>
#include <QUrl>

// Stands in for the browser: Qt hands it every http address it is asked to open.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    // Addresses in the order they were opened, repeats included. It must be emptied between tests,
    // since one recorder serves the whole run.
    QStringList opened;
public slots:
    // QDesktopServices calls this by its name, so it has to stay a slot taking a QUrl.
    void open(const QUrl &url) { opened << url.toString(QUrl::FullyEncoded); }
};

class TestLinks : public WindowTest
{
    Q_OBJECT

private:
    UrlRecorder m_browser;

private slots:
    void initTestCase()
    {
#ifdef Q_OS_WIN
        // A skip raised in initTestCase skips all the test functions of the class.
        QSKIP("On Windows the pages open through ShellExecuteW, not through Qt's URL handlers "
              "this test stands in for; wine_e2e_links and wine_e2e_shell_open follow them there");
#endif
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &m_browser, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &m_browser, "open");
    }
    void cleanupTestCase()
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    }
    void init()
    {
        // This init() hides the base one, so the base has to be called by hand. Clearing comes
        // after it, so nothing opened during that setup counts in the test.
        WindowTest::init();
        m_browser.opened.clear();
    }

    void eachPressOpensItsPage_data()
    {
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QStringList>("addresses");
        // The product code and the version follow each other with no separator, so a version of
        // 2.5 makes the query end in the code and then "2.5".
        const QString query = QStringLiteral("?v=" NORVESSA_PRODUCT_CODE NORVESSA_VERSION_TEXT);
        const QString update = QStringLiteral(NORVESSA_UPDATE_SITE_URL) + query;
        const QString tools = QStringLiteral(NORVESSA_TEXT_TOOLS_SITE_URL) + query;
        QTest::newRow("software update") << QStringList{"Button2"} << QStringList{update};
        QTest::newRow("online text tools") << QStringList{"Button5"} << QStringList{tools};
        // A repeated press must open the page again, and the pages must come in the order of the
        // presses.
        QTest::newRow("each pressed twice")
            << QStringList{"Button2", "Button5", "Button2", "Button5"}
            << QStringList{update, tools, update, tools};
    }
    void eachPressOpensItsPage()
    {
        QFETCH(QStringList, buttons);
        QFETCH(QStringList, addresses);
        for (const QString &button : buttons)
            press(button.toLatin1());
        // Whole lists are compared, so an extra or a missing opening fails as well as a wrong
        // address.
        QCOMPARE(m_browser.opened, addresses);
    }

    void theVersionIsReadWhenThePageOpens()
    {
        // The field is changed after the window was made; an address built earlier would still
        // carry the old version.
        m_form->findChild<QLineEdit *>("Edit_SoftVer")->setText(QStringLiteral("2.5"));
        press("Button5");
        QCOMPARE(m_browser.opened,
                 QStringList{QStringLiteral(NORVESSA_TEXT_TOOLS_SITE_URL "?v=" NORVESSA_PRODUCT_CODE
                                                                         "2.5")});
    }
};

QTEST_MAIN(TestLinks)
#include "tst_links.moc"
