// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "stylefixtures.h"

#include "style/stylefiles.h"
#include "style/stylelog.h"
#include "style/stylemanager.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using platform::StyleManager;
using namespace stylefixtures;

namespace {

// Drives StyleManager through TrySetStyle and checks what that leaves on the application: the
// style sheet, the palette, the base style and the error box. Most tests write style files into a
// temporary folder and hand that folder to a manager; without a folder the manager offers the
// built-in Luna. This recorder takes the place of the real message box, so a test can read what
// was reported without a window that blocks it. Style sheet, palette and default locale belong to
// the whole process, so cleanup puts them back between tests.
class RecordingErrorBox final : public platform::ErrorBox
{
public:
    struct Call
    {
        QString caption;
        QString text;
    };
    void show(const QString &caption, const QString &text) override
    {
        calls.append({caption, text});
    }
    // Calls stay in the order they came; an empty list means that nothing was reported.
    QList<Call> calls;
};

// Reads the built-in style without a StyleManager, so the expected sheet and palette do not come
// from the object under test. qFatal ends the whole run, because without this style the Luna tests
// have nothing to compare with.
platform::Style builtInLuna()
{
    const std::vector<platform::StyleFile> files = platform::programStyleFiles();
    // The exact count also covers an empty list, on which front() below would be undefined.
    if (files.size() != 1)
        qFatal("the program carries %zu style files instead of Luna alone", files.size());
    const std::optional<platform::Style> style = platform::readStyleFile(files.front().bytes);
    if (!style)
        qFatal("the Luna resource does not read");
    return *style;
}

// A newly made Fusion style gives its own palette, whatever style or palette the application has
// at the moment. The factory hands over ownership, hence the unique_ptr.
QPalette fusionPalette()
{
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    return fusion->standardPalette();
}

// Compares the colours alone, role by role in the three groups. NoRole is left out because it
// stands for no colour of its own.
bool samePalette(const QPalette &a, const QPalette &b)
{
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            if (role != QPalette::NoRole
                && a.color(group, QPalette::ColorRole(role))
                    != b.color(group, QPalette::ColorRole(role)))
                return false;
        }
    }
    return true;
}

// Everything this program's own logging categories said while it lived.
class ProgramMessages
{
public:
    // Qt takes a plain function as its handler, so the state is static and one object may live at
    // a time. A second one would save record itself as the previous handler, and record would then
    // call itself without end.
    ProgramMessages() { s_previous = qInstallMessageHandler(record); }
    ~ProgramMessages() { qInstallMessageHandler(s_previous); }
    ProgramMessages(const ProgramMessages &) = delete;
    ProgramMessages &operator=(const ProgramMessages &) = delete;

    // Outlives the object, so a test clears it before it counts on the contents.
    static inline QStringList said;

private:
    static void record(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        if (context.category && QByteArrayView(context.category).startsWith("norvessa."))
            said.append(text);
        // Passed on whether recorded or not, so QtTest still sees each message and can act on it.
        s_previous(type, context, text);
    }
    static inline QtMessageHandler s_previous = nullptr;
};

} // namespace

class TestStyleManager : public QObject
{
    Q_OBJECT

    QPalette m_startPalette;

private slots:
    // Read once, before a test applies a style; later the palette could already be a style's own.
    void initTestCase() { m_startPalette = QApplication::palette(); }

    // QtTest runs this after each data row too, and also after a failed one, so a test may return
    // early without putting things back itself. The base style is not restored: a test that
    // depends on it has to set it first.
    void cleanup()
    {
        qApp->setStyleSheet(QString());
        QApplication::setPalette(m_startPalette);
        QLocale::setDefault(QLocale::c());
    }

    void appliesTheBuiltInLuna_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("as named") << "Luna";
        QTest::newRow("lower case") << "luna";
        QTest::newRow("upper case") << "LUNA";
        QTest::newRow("mixed case") << "lUnA";
    }
    void appliesTheBuiltInLuna()
    {
        QFETCH(QString, name);
        const platform::Style luna = builtInLuna();
        QVERIFY(qApp->styleSheet().isEmpty());
        // An earlier row may have left Fusion in place. Starting from another style makes sure
        // that the Fusion found at the end was set by TrySetStyle.
        QApplication::setStyle(QStringLiteral("Windows"));

        RecordingErrorBox box;
        StyleManager manager(&box);
        QVERIFY(manager.TrySetStyle(name));

        QVERIFY(box.calls.isEmpty());
        QCOMPARE(qApp->styleSheet(), luna.styleSheet);
        // resolve keeps the colours the style sets and fills the others from Fusion, so a style
        // file may name just some of the roles.
        QVERIFY(samePalette(QApplication::palette(), luna.palette.resolve(fusionPalette())));
        // Without these two checks the palette comparison could pass with a Luna that changes
        // nothing: its window colour must differ both from Fusion's and from the one at the start.
        QVERIFY(QApplication::palette().color(QPalette::Window)
                != fusionPalette().color(QPalette::Window));
        QVERIFY(QApplication::palette().color(QPalette::Window)
                != m_startPalette.color(QPalette::Window));
        // Under a style sheet Qt wraps the base style in one of its own.
        const QStyle *base = QApplication::style()->findChild<QStyle *>();
        // Checked before use, because findChild gives null when no style is wrapped, as when the
        // sheet is empty.
        QVERIFY(base);
        QCOMPARE(base->name().toLower(), QStringLiteral("fusion"));
    }

    // The controls exist before the style is applied, so the style has to leave the font they
    // inherit from the window alone, as well as the places they were given.
    void keepsTheWindowFont()
    {
        QWidget window;
        // The family need not be installed: QFont::family() returns the name that was asked for,
        // not the font found for it.
        QFont font(QStringLiteral("宋体"));
        font.setPixelSize(12);
        window.setFont(font);
        window.setFixedSize(506, 508);
        auto *button = new QPushButton(QStringLiteral("OK"), &window);
        button->setGeometry(10, 10, 75, 25);
        auto *edit = new QLineEdit(&window);
        edit->setGeometry(10, 40, 200, 21);
        auto *memo = new QPlainTextEdit(&window);
        memo->setGeometry(10, 70, 200, 150);
        auto *tabs = new QTabWidget(&window);
        tabs->addTab(new QWidget, QStringLiteral("One"));
        tabs->setGeometry(220, 10, 200, 100);
        auto *label = new QLabel(QStringLiteral("Count"), &window);
        label->setGeometry(10, 230, 100, 16);
        auto *status = new QStatusBar(&window);
        status->addWidget(new QLabel(QStringLiteral("0")));
        status->setGeometry(0, 488, 506, 20);

        RecordingErrorBox box;
        StyleManager manager(&box);
        QVERIFY(manager.TrySetStyle(QStringLiteral("Luna")));
        window.show();
        // Waiting until the window is exposed lets Qt polish the widgets and lay them out under
        // the new style first; fonts and places read earlier could still change.
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // The search goes down the whole tree, so it also covers parts Qt builds itself, such as
        // the tab bar. The six controls placed on the window are the least it must find; an empty
        // list would pass the loop unseen.
        const QList<QWidget *> widgets = window.findChildren<QWidget *>();
        QVERIFY(widgets.size() >= 6);
        for (QWidget *widget : widgets) {
            const QByteArray what = widget->metaObject()->className();
            QVERIFY2(widget->font().pixelSize() == 12, what.constData());
            QVERIFY2(widget->font().family() == QStringLiteral("宋体"), what.constData());
        }
        // Placed controls keep their places and sizes.
        QCOMPARE(button->geometry(), QRect(10, 10, 75, 25));
        QCOMPARE(memo->geometry(), QRect(10, 70, 200, 150));
        QCOMPARE(window.size(), QSize(506, 508));
    }

    void reportsAStyleItDoesNotKnow_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("showErrorDialog");
        QTest::addColumn<QString>("text");

        QTest::newRow("reported") << "Nope" << true << "Style 'Nope' not found";
        // The text is not looked at in this row, since no box may be shown.
        QTest::newRow("quietly") << "Nope" << false << "";
        QTest::newRow("empty name") << "" << true << "Style '' not found";
        // The name must reach the text as it is. Another round of arg() over the finished message
        // would replace the markers inside it.
        QTest::newRow("name with a place marker")
            << "%1 and %2" << true << "Style '%1 and %2' not found";
        // Luna is known to this manager, so this row and the next are near misses: neither a
        // prefix nor a name with a trailing space may match.
        QTest::newRow("only part of a name") << "Lun" << true << "Style 'Lun' not found";
        QTest::newRow("name with a space") << "Luna " << true << "Style 'Luna ' not found";
    }
    void reportsAStyleItDoesNotKnow()
    {
        QFETCH(QString, name);
        QFETCH(bool, showErrorDialog);
        QFETCH(QString, text);

        RecordingErrorBox box;
        StyleManager manager(&box);
        // Taken right before the call, so the last check compares with the state the failed
        // request found and not with a fixed palette.
        const QPalette before = QApplication::palette();
        QVERIFY(!manager.TrySetStyle(name, showErrorDialog));
        if (showErrorDialog) {
            QCOMPARE(box.calls.size(), 1);
            QCOMPARE(box.calls.at(0).caption, QStringLiteral("Error"));
            QCOMPARE(box.calls.at(0).text, text);
        } else {
            QVERIFY(box.calls.isEmpty());
        }
        QVERIFY(qApp->styleSheet().isEmpty());
        QVERIFY(samePalette(QApplication::palette(), before));
    }

    void failingLeavesTheCurrentStyle()
    {
        RecordingErrorBox box;
        StyleManager manager(&box);
        QVERIFY(manager.TrySetStyle(QStringLiteral("Luna")));
        const QString sheet = qApp->styleSheet();
        const QPalette palette = QApplication::palette();
        QVERIFY(!manager.TrySetStyle(QStringLiteral("Nope")));
        QCOMPARE(qApp->styleSheet(), sheet);
        QVERIFY(samePalette(QApplication::palette(), palette));
        // One call for two requests: the successful one reported nothing.
        QCOMPARE(box.calls.size(), 1);
    }

    // The rows come from the shared fixtures; each supplies the bytes of one file that must be
    // refused.
    void passesOverBrokenFiles_data() { addBrokenFileRows(); }
    void passesOverBrokenFiles()
    {
        QFETCH(QByteArray, file);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The broken file comes first in name order.
        writeFile(QDir(dir.path()), QStringLiteral("A_BROKEN"), file);
        writeFile(QDir(dir.path()), QStringLiteral("B_GOOD"),
                  styleFile(styleData("Good", "QLabel { color: #123456; }")));

        RecordingErrorBox box;
        StyleManager manager(&box, dir.path());
        // The first request already takes the manager through the folder, past the broken file.
        // The second shows that reading went on to B_GOOD and that the earlier miss did no harm.
        QVERIFY(!manager.TrySetStyle(QStringLiteral("Bad"), false));
        QVERIFY(manager.TrySetStyle(QStringLiteral("Good"), false));
        QCOMPARE(qApp->styleSheet(), QStringLiteral("QLabel { color: #123456; }"));
        QVERIFY(box.calls.isEmpty());
    }

    // Passed over without a word by default; with the category switched on,
    // each file says what was wrong with it.
    void saysNothingAboutRefusedFilesByDefault()
    {
        QVERIFY(!platform::lcStyle().isDebugEnabled());
        QVERIFY(!platform::lcStyle().isInfoEnabled());
        QVERIFY(!platform::lcStyle().isWarningEnabled());
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        writeFile(QDir(dir.path()), QStringLiteral("BROKEN"), kHeader + "not zlib");
        ProgramMessages messages;
        // The list is static and may still hold messages of an earlier object.
        messages.said.clear();
        RecordingErrorBox box;
        StyleManager manager(&box, dir.path());
        // Luna is not found although the program carries it: a manager given a folder looks there
        // instead. The request matters because it is what makes the manager read the broken file.
        QVERIFY(!manager.TrySetStyle(QStringLiteral("Luna"), false));
        QCOMPARE(messages.said, QStringList());
    }

    void explainsARefusedFile_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("reason");
        // A sound stream that several rows damage in one way each, so the reason can only come
        // from that damage.
        const QByteArray stream = zlibStream(styleData("Bad"));
        const qsizetype cap = qsizetype(platform::kMaxStyleDataBytes);
        QTest::newRow("no header") << stream << "does not start with \"VCL_STYLE 2\\.0\"";
        QTest::newRow("header only") << kHeader << "nothing follows the header";
        QTest::newRow("truncated stream")
            << kHeader + stream.left(stream.size() / 2) << "cut short";
        QTest::newRow("trailing bytes") << kHeader + stream + "xy"
                                        << "2 bytes follow the end of the zlib stream";
        QTest::newRow("corrupt stream")
            << kHeader + QByteArray("\x78\x9c\xff\xff\xff") << "broken zlib stream \\(.+\\)";
        // Zeros four times the cap shrink to a small body, so it is the inflated size and not the
        // size of the file that breaks the limit.
        QTest::newRow("zip bomb") << kHeader + zlibStream(QByteArray(4 * cap, '\0'))
                                  << QStringLiteral("inflates to more than %1 bytes").arg(cap);
        QTest::newRow("bad colour")
            << styleFile("[Style]\nName = Bad\n[Palette]\nWindow = #12345\n")
            << "line 4: not a colour";
        QTest::newRow("unknown role")
            << styleFile("[Style]\nName = Bad\n[Palette]\nShade = #123456\n")
            << "line 4: unknown colour role";
        QTest::newRow("unknown section")
            << styleFile("[Style]\nName = Bad\n\n[Fonts]\n") << "line 4: an unknown";
        QTest::newRow("no name") << styleFile("[Palette]\nWindow = #ffffff\n")
                                 << "the style has no name";
        // The byte E4 would open a longer UTF-8 sequence, but a plain "d" follows. The literal is
        // split because "d" is a hex digit and would otherwise become part of the escape.
        QTest::newRow("not UTF-8") << styleFile("[Style]\nName = B\xe4"
                                                "d\n")
                                   << "not UTF-8";
    }
    void explainsARefusedFile()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        writeFile(QDir(dir.path()), QStringLiteral("BROKEN"), file);
        // The path goes into a regular expression, where a dot or, on Windows, a backslash would
        // have a meaning of its own.
        const QString path =
            QRegularExpression::escape(QDir(dir.path()).filePath(QStringLiteral("BROKEN")));

        QLoggingCategory::setFilterRules(QStringLiteral("norvessa.*=true"));
        // Two messages are required: the reason for this file, then the failed search, whose list
        // of known styles is "none". If either stays away, QtTest fails the test.
        QTest::ignoreMessage(
            QtDebugMsg,
            QRegularExpression(
                QStringLiteral("^style file %1 passed over: .*%2").arg(path, reason)));
        QTest::ignoreMessage(
            QtDebugMsg, QRegularExpression(QStringLiteral("^no style named \"Bad\" in .*: none$")));
        RecordingErrorBox box;
        StyleManager manager(&box, dir.path());
        // The result is kept until the rules are reset; a failing QVERIFY returns at once and
        // would leave the category switched on for later tests.
        const bool found = manager.TrySetStyle(QStringLiteral("Bad"), false);
        QLoggingCategory::setFilterRules(QString());
        QVERIFY(!found);
        QVERIFY(box.calls.isEmpty());
    }

    void knowsStylesByTheNameInside()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The file name says LUNA and the style inside says Harbour. Only the inner name may
        // answer, here in another case.
        writeFile(QDir(dir.path()), QStringLiteral("LUNA"), styleFile(styleData("Harbour")));

        RecordingErrorBox box;
        StyleManager manager(&box, dir.path());
        QVERIFY(!manager.TrySetStyle(QStringLiteral("LUNA"), false));
        QVERIFY(manager.TrySetStyle(QStringLiteral("harbour"), false));
    }

    void firstFileWinsASharedName()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // B is written first, so the order of creation cannot explain why A wins; the order of
        // names does. TWIN and Twin differ in case alone and so count as one name.
        writeFile(QDir(dir.path()), QStringLiteral("B"), styleFile(styleData("TWIN", "/* b */")));
        writeFile(QDir(dir.path()), QStringLiteral("A"), styleFile(styleData("Twin", "/* a */")));

        RecordingErrorBox box;
        StyleManager manager(&box, dir.path());
        QVERIFY(manager.TrySetStyle(QStringLiteral("twin")));
        QCOMPARE(qApp->styleSheet(), QStringLiteral("/* a */"));
    }

    void readsTheFolderOnceOnFirstUse()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QDir folder(dir.path());

        RecordingErrorBox box;
        StyleManager manager(&box, dir.path());
        // Nothing is read before the first request.
        writeFile(folder, QStringLiteral("GOOD"), styleFile(styleData("Good")));
        // The file was written after the manager was made, so finding it shows that the
        // constructor had not read the folder yet.
        QVERIFY(manager.TrySetStyle(QStringLiteral("Good"), false));

        writeFile(folder, QStringLiteral("LATER"), styleFile(styleData("Later")));
        QVERIFY(QFile::remove(folder.filePath(QStringLiteral("GOOD"))));
        QVERIFY(!manager.TrySetStyle(QStringLiteral("Later"), false));
        // The file is gone by now; the style comes from what the manager kept in memory at its
        // first request.
        QVERIFY(manager.TrySetStyle(QStringLiteral("Good"), false));

        // A new manager reads the folder as it is now.
        StyleManager fresh(&box, dir.path());
        QVERIFY(fresh.TrySetStyle(QStringLiteral("Later"), false));
        QVERIFY(!fresh.TrySetStyle(QStringLiteral("Good"), false));
        QVERIFY(box.calls.isEmpty());
    }

    void knowsNoStyleInAMissingFolder()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        RecordingErrorBox box;
        // A folder that does not exist counts as one without styles, and the manager does not fall
        // back on the built-in Luna.
        StyleManager manager(&box, dir.filePath(QStringLiteral("missing")));
        QVERIFY(!manager.TrySetStyle(QStringLiteral("Luna")));
        QCOMPARE(box.calls.size(), 1);
        QCOMPARE(box.calls.at(0).text, QStringLiteral("Style 'Luna' not found"));
    }

    // Case is folded the way the user's language folds it.
    void comparesNamesUnderTheUserLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("styleName");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<bool>("found");

        QTest::newRow("Turkish dotted capital I") << "tr_TR"
                                                  << "\u0130nce"
                                                  << "ince" << true;
        QTest::newRow("Turkish dotless capital I") << "tr_TR"
                                                   << "Ince"
                                                   << "ince" << false;
        QTest::newRow("Turkish dotless capital I, dotless small i") << "tr_TR"
                                                                    << "Ince"
                                                                    << "\u0131nce" << true;
        QTest::newRow("English capital I") << "en_US"
                                           << "Ince"
                                           << "ince" << true;
        // In capitals "Straße" becomes "STRASSE", in small letters it keeps its ß. The expected
        // miss rules out a comparison by capitals.
        QTest::newRow("German sharp s") << "de_DE"
                                        << "Stra\u00dfe"
                                        << "STRASSE" << false;
    }
    void comparesNamesUnderTheUserLocale()
    {
        QFETCH(QString, locale);
        QFETCH(QString, styleName);
        QFETCH(QString, asked);
        QFETCH(bool, found);

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        writeFile(QDir(dir.path()), QStringLiteral("STYLE"),
                  styleFile(styleData(styleName.toUtf8())));

        // Set before the manager is made and asked, so the names are compared under this locale;
        // cleanup returns to the C locale.
        QLocale::setDefault(QLocale(locale));
        RecordingErrorBox box;
        StyleManager manager(&box, dir.path());
        QCOMPARE(manager.TrySetStyle(asked, false), found);
    }

    void realBoxReportsAndCloses()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // With no box given, the manager has to show a real one.
        StyleManager manager(nullptr, dir.path());

        QString title;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString text;
        QStringList buttons;
        bool sawBox = false;

        // TrySetStyle does not return while the modal box is open, so the timer has to find and
        // close it from within the box's own event loop. At 20 ms a try, 500 tries give up after
        // about 10 seconds.
        QTimer poll;
        int tries = 0;
        poll.setInterval(20);
        connect(&poll, &QTimer::timeout, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box) {
                if (++tries > 500)
                    poll.stop(); // the test fails on its own: nothing was shown
                return;
            }
            poll.stop();
            sawBox = true;
            // Copied out now, because the box is closed and may be gone by the time the values are
            // compared.
            title = box->windowTitle();
            icon = box->icon();
            text = box->text();
            const QList<QAbstractButton *> all = box->buttons();
            for (QAbstractButton *button : all)
                buttons.append(button->text());
            // A single button is clicked as a user would click it. With another number of buttons
            // the box is closed directly, so the test goes on to fail at the comparison below
            // instead of hanging.
            if (all.size() == 1)
                QTest::mouseClick(all.first(), Qt::LeftButton);
            else
                box->done(0);
        });
        poll.start();

        const bool applied = manager.TrySetStyle(QStringLiteral("Luna"));

        QVERIFY(sawBox);
        QVERIFY(!applied);
        QCOMPARE(title, QStringLiteral("Error"));
        QCOMPARE(icon, QMessageBox::Critical);
        QCOMPARE(text, QStringLiteral("Style 'Luna' not found"));
        QCOMPARE(buttons, QStringList{QStringLiteral("&Close")});
        // The click must really have closed the box, so no modal window may be left.
        QVERIFY(!QApplication::activeModalWidget());
    }
};

QTEST_MAIN(TestStyleManager)
#include "tst_stylemanager.moc"
