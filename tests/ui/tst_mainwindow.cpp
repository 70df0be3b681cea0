// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Unit1.h"
#include "controltexts.h"
#include "fonts/fontsubstitutes.h"
#include "framecentring.h"
#include "productfacts.h"
#include "sitesettings.h"
#include "style/stylemanager.h"
#include "windowtest.h"

#include "memobox.h"
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRawFont>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextLayout>

namespace {

// Pixels of `text` drawn the way `label` draws its own text: its font, its
// alignment and wrapping, into its contents box. With `clipped` the drawing
// is cut at the box, as on screen; without, whatever spills over (a second
// line, a descender below the box, a word wider than the box) is drawn
// too, so the two counts differ exactly when part of the text is not seen.
int inkOf(const QLabel &label, const QString &text, bool clipped)
{
    const QSize box = label.contentsRect().size();
    // Margin on all four sides for text that spills over. The 152 x 16 box of Label1 gets 4 * 16 +
    // 152 = 216 pixels a side, which makes a 584 x 448 image; clipped, the image is exactly the
    // box.
    const int room = clipped ? 0 : 4 * box.height() + box.width();
    QImage image(box + QSize(2 * room, 2 * room), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The block ends the painter before the pixels are read.
        QPainter painter(&image);
        painter.setFont(label.font());
        painter.setPen(Qt::black);
        // Without TextDontClip, drawText cuts at the rectangle it is given. The rectangle and the
        // wrapping are the same in both modes, so the lines break at the same places and the
        // counts can be compared.
        const int flags = int(label.alignment()) | (label.wordWrap() ? Qt::TextWordWrap : 0)
            | (clipped ? 0 : Qt::TextDontClip);
        painter.drawText(QRect(QPoint(room, room), box), flags, text);
    }
    int ink = 0;
    // Anything darker than grey 250 counts as ink, so the pale edges of smoothed glyphs are
    // counted too, while the white ground at 255 is not.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += qGray(image.pixel(x, y)) < 250 ? 1 : 0;
    return ink;
}

} // namespace

// Checks the main window against fixed texts, places, colours and fonts. Tests reach the controls
// of m_form by object name through child(), and the _data functions supply the rows for the test
// that shares their name.
class TestMainWindow : public WindowTest
{
    Q_OBJECT

private:
    // Finds a control by object name and type; a control of another type under that name counts as
    // missing. QVERIFY cannot be used in a function that returns a value, so a missing control
    // ends the whole run through qFatal and callers never get null.
    template<typename T>
    T *child(const char *name)
    {
        T *found = m_form->findChild<T *>(QString::fromLatin1(name));
        if (!found)
            qFatal("no child %s", name);
        return found;
    }

private slots:
    void initTestCase()
    {
        // As the program starts: the style must not undo the window's font.
        platform::installFontSubstitutes();
        QVERIFY(platform::StyleManager().TrySetStyle(QStringLiteral("Luna"), false));
    }

    void init()
    {
        // The base init() is hidden by this one and has to be called first. Waiting for exposure
        // matters to the tests that look at visibility, focus or the frame's place on the screen.
        WindowTest::init();
        QVERIFY(QTest::qWaitForWindowExposed(m_form));
    }

    void identityAndTitle()
    {
        QCOMPARE(SoftCode, QStringLiteral(NORVESSA_PRODUCT_CODE));
        QCOMPARE(SoftTitle, QStringLiteral(NORVESSA_TITLE));
        QCOMPARE(m_form->windowTitle(), QStringLiteral(NORVESSA_WINDOW_TITLE));
        auto *version = child<QLineEdit>("Edit_SoftVer");
        QCOMPARE(version->text(), QStringLiteral(NORVESSA_VERSION_TEXT));
        QVERIFY(!version->isVisible());
    }

    void titleReadsTheVersionField()
    {
        // The title is made from the hidden field, not from a copy of the version.
        platform::HandOffThreads threads;
        // A second form, built on the spot. The threads are declared before it and so outlive it,
        // and findChild is called directly because child() searches m_form.
        TForm1 form(threads);
        QCOMPARE(form.windowTitle(),
                 SoftTitle + form.findChild<QLineEdit *>("Edit_SoftVer")->text());
    }

    void captions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        for (const ControlText &entry : kControlTexts) {
            // Entries that are not buttons must be left out: captions() looks for a QPushButton,
            // and child() would abort the run on anything else.
            if (entry.isButton)
                QTest::newRow(entry.row)
                    << QString::fromLatin1(entry.control) << QString::fromUtf8(entry.text);
        }
    }
    void captions()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QCOMPARE(child<QPushButton>(name.toLatin1())->text(), caption);
    }

    void pagesAndContents()
    {
        auto *pages = child<QTabWidget>("PageControl1");
        QCOMPARE(pages->count(), 2);
        // Compared by page widget as well as by index below, so swapping the pages fails even if
        // their titles are swapped too.
        QCOMPARE(pages->currentWidget(), child<QWidget>("TabSheet1"));
        QCOMPARE(pages->tabText(0), QStringLiteral(NORVESSA_TITLE));
        QCOMPARE(pages->tabText(1), QStringLiteral("关于"));
        QCOMPARE(child<MemoBox>("Memo1")->toPlainText(), QStringLiteral("张三\n李四\n王五"));
        QVERIFY(child<MemoBox>("Memo2")->toPlainText().isEmpty());
        QVERIFY(child<QLineEdit>("LabeledEdit1")->text().isEmpty());
        QCOMPARE(child<QLabel>("LabeledEdit1Label")->text(), QStringLiteral("文本文件"));
        // The buddy link ties the label to its edit, so a mnemonic in the label would move the
        // focus there.
        QCOMPARE(child<QLabel>("LabeledEdit1Label")->buddy(), child<QLineEdit>("LabeledEdit1"));
        QCOMPARE(child<QLabel>("Label1")->text(), QStringLiteral(NORVESSA_MAKER_WEB_ADDRESS));
        QVERIFY(child<QLabel>("Label1")->wordWrap());
        QVERIFY(child<QStatusBar>("StatusBar1")->currentMessage().isEmpty());
    }

    // Places are relative to the parent widget, not to the window. Neighbours have to agree: Memo1
    // starts at 2 and is 185 wide, so Memo2 starts at 187. A control that moves usually means
    // changing more than one row.
    void geometry_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        QTest::newRow("StatusBar1") << "StatusBar1" << QRect(0, 489, 506, 19);
        QTest::newRow("Button1") << "Button1" << QRect(407, 458, 75, 25);
        QTest::newRow("Button2") << "Button2" << QRect(317, 458, 75, 25);
        QTest::newRow("Button5") << "Button5" << QRect(191, 458, 108, 25);
        QTest::newRow("PageControl1") << "PageControl1" << QRect(0, 0, 506, 452);
        QTest::newRow("GroupBox1") << "GroupBox1" << QRect(0, 0, 498, 57);
        QTest::newRow("Button3") << "Button3" << QRect(255, 19, 75, 25);
        QTest::newRow("Button4") << "Button4" << QRect(352, 19, 75, 25);
        QTest::newRow("LabeledEdit1") << "LabeledEdit1" << QRect(16, 21, 233, 20);
        // The label ends at 6 + 12 = 18 and the edit begins at 21, which leaves the 3 pixels.
        QTest::newRow("label 3 px above its edit") << "LabeledEdit1Label" << QRect(16, 6, 48, 12);
        QTest::newRow("GroupBox2") << "GroupBox2" << QRect(0, 57, 498, 364);
        QTest::newRow("Memo1") << "Memo1" << QRect(2, 14, 185, 348);
        QTest::newRow("Memo2") << "Memo2" << QRect(187, 14, 309, 348);
        QTest::newRow("Label1") << "Label1" << QRect(160, 176, 152, 16);
    }
    void geometry()
    {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        QCOMPARE(child<QWidget>(name.toLatin1())->geometry(), place);
    }

    // The maker's address must be readable whole in its 152 x 16 box with the
    // label's 16-pixel font: a build configured with a longer address fails
    // here instead of showing a stub.
    void makerAddressShowsWhole_data()
    {
        // An empty address means that the label keeps the text it was built with. The two rows
        // expecting false prove that the measurement notices text cut off at the side or bottom of
        // the box.
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("whole");
        QTest::newRow("the configured address") << QString() << true;
        QTest::newRow("too long: wraps under the box") << "http://www.norvessa.example/" << false;
        QTest::newRow("a descender below the box") << "norvessa.example" << false;
    }
    void makerAddressShowsWhole()
    {
        QFETCH(QString, address);
        QFETCH(bool, whole);
        auto *label = child<QLabel>("Label1");
        if (!address.isEmpty())
            label->setText(address);
        // The same text is drawn twice, first cut at the box and then with room around it. Equal
        // counts mean that nothing fell outside.
        const int shown = inkOf(*label, label->text(), true);
        const int drawn = inkOf(*label, label->text(), false);
        // Without this a label that draws nothing would pass as whole, since 0 equals 0.
        QVERIFY(drawn > 0);
        QVERIFY2((shown == drawn) == whole,
                 qPrintable(QStringLiteral("\"%1\": %2 of %3 pixels inside the box")
                                .arg(label->text())
                                .arg(shown)
                                .arg(drawn)));
    }

    // A page is as large as what its aligned children fill: GroupBox1 along
    // the top and GroupBox2 filling the rest make it 498 x 421. The page
    // control is 506 x 452 with its tab buttons above, so the margins left,
    // right and below the page are equal.
    void pageAreaIsWhatItsChildrenFill_data()
    {
        QTest::addColumn<QString>("page");
        QTest::newRow("TabSheet1") << "TabSheet1";
        QTest::newRow("TabSheet2") << "TabSheet2";
    }
    void pageAreaIsWhatItsChildrenFill()
    {
        QFETCH(QString, page);
        auto *pages = child<QTabWidget>("PageControl1");
        // The page has to be the current one to become visible; the wait below gives the switch
        // time to take effect.
        pages->setCurrentWidget(child<QWidget>(page.toLatin1()));
        auto *sheet = child<QWidget>(page.toLatin1());
        QTRY_VERIFY(sheet->isVisible());

        const auto *top = child<QGroupBox>("GroupBox1");
        const auto *rest = child<QGroupBox>("GroupBox2");
        // Both group boxes are measured against whichever page is shown, so the second page must
        // have the very size that the groups give the first.
        QCOMPARE(top->geometry(), QRect(0, 0, sheet->width(), top->height()));
        QCOMPARE(rest->geometry(),
                 QRect(0, top->height(), sheet->width(), sheet->height() - top->height()));
        QCOMPARE(sheet->size(), QSize(top->width(), top->height() + rest->height()));
        // The height is 57 + 364 = 421, the sum of the two groups in geometry_data().
        QCOMPARE(sheet->size(), QSize(498, 421));

        // The page's rectangle in the page control's own coordinates, the same ones that the tab
        // bar's geometry uses below.
        const QRect area(sheet->mapTo(pages, QPoint(0, 0)), sheet->size());
        const int left = area.left();
        // QRect::right() and bottom() name the last pixel inside, hence the 1 taken off. With a
        // 498-wide page in 506, equal margins are 4: the page spans 4 to 501, and 506 - 1 - 501 =
        // 4.
        const int right = pages->width() - 1 - area.right();
        const int bottom = pages->height() - 1 - area.bottom();
        QCOMPARE(right, left);
        QCOMPARE(bottom, left);
        const QTabBar *tabs = pages->tabBar();
        // With 4 pixels below it, a 421-high page in 452 starts at 27, so the tab buttons must end
        // above that.
        QVERIFY2(tabs->geometry().bottom() < area.top(), "the page lies under the tab buttons");
        pages->setCurrentIndex(0);
    }

    void fixedSizeWithoutMaximize()
    {
        // Equal minimum and maximum sizes are what keep the user from resizing the window; the
        // current size alone would not show that.
        QCOMPARE(m_form->size(), QSize(NORVESSA_WINDOW_WIDTH, NORVESSA_WINDOW_HEIGHT));
        QCOMPARE(m_form->minimumSize(), QSize(NORVESSA_WINDOW_WIDTH, NORVESSA_WINDOW_HEIGHT));
        QCOMPARE(m_form->maximumSize(), QSize(NORVESSA_WINDOW_WIDTH, NORVESSA_WINDOW_HEIGHT));
        QVERIFY(!(m_form->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(m_form->windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(m_form->windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(!child<QStatusBar>("StatusBar1")->isSizeGripEnabled());
    }

    void centredInTheWorkArea()
    {
        const QRect area = m_form->screen()->availableGeometry();
        // The frame is measured with its title bar and borders, against the screen without its
        // panels. Centres are whole pixels, so an odd difference in size can leave them one pixel
        // apart.
        const QPoint offset = m_form->frameGeometry().center() - area.center();
        QVERIFY2(qAbs(offset.x()) <= 1 && qAbs(offset.y()) <= 1,
                 qPrintable(QString("off by %1,%2").arg(offset.x()).arg(offset.y())));
    }

    // The frame is centred where it fits; on a screen too small for it, its
    // title bar still starts inside the work area, clear of any panel.
    void framePlacedInsideTheWorkArea_data()
    {
        QTest::addColumn<QRect>("workArea");
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QPoint>("placed");
        const QSize window(514, 537); // 506 x 508 with a 25-pixel title bar and borders
        // Centres are halved before they are subtracted: 1279 / 2 = 639 and 513 / 2 = 256 give x =
        // 383, and 1023 / 2 = 511 and 536 / 2 = 268 give y = 243.
        QTest::newRow("fits: centred") << QRect(0, 0, 1280, 1024) << window << QPoint(383, 243);
        QTest::newRow("fits under a top panel: centred below it")
            << QRect(0, 60, 1024, 540) << window << QPoint(255, 61);
        // A negative origin only shifts the result: -1280 + 383 = -897, the same distance from the
        // edge as in the first row.
        QTest::newRow("screen to the left of the main one")
            << QRect(-1280, 0, 1280, 1024) << window << QPoint(-897, 243);
        // The two directions are decided apart: 514 fits in 640 and is centred at 319 - 256 = 63,
        // while 537 does not fit in 480 and goes to the top edge.
        QTest::newRow("640x480: too low, so at the top, centred across")
            << QRect(0, 0, 640, 480) << window << QPoint(63, 0);
        QTest::newRow("1366x768 at 1.5 times: at the top")
            << QRect(0, 0, 911, 512) << window << QPoint(199, 0);
        // The fallback is the work area's own top, 30, not 0; a frame at 0 would have its title
        // bar under the panel. Across, 70 + 284 - 256 = 98.
        QTest::newRow("too low under a top panel: just below it")
            << QRect(70, 30, 570, 340) << window << QPoint(98, 30);
        QTest::newRow("larger than the screen both ways: top-left")
            << QRect(0, 0, 400, 300) << window << QPoint(0, 0);
        // A frame that just fits gives the same answer by centring as by the fallback, so the
        // boundary has no jump.
        QTest::newRow("exactly the work area")
            << QRect(10, 20, 514, 537) << window << QPoint(10, 20);
        // Halving the difference would give (853 - 510) / 2 = 171. Halving the centres first gives
        // 852 / 2 - 509 / 2 = 426 - 254 = 172, and that is the value expected.
        QTest::newRow("144 DPI: centres rounded as QRect rounds them")
            << QRect(0, 0, 853, 683) << QSize(510, 531) << QPoint(172, 76);
    }
    void framePlacedInsideTheWorkArea()
    {
        QFETCH(QRect, workArea);
        QFETCH(QSize, frame);
        QFETCH(QPoint, placed);
        // The calculation takes plain sizes and rectangles, so screens that the test machine does
        // not have can be tried. The frame goes first, then the work area.
        QCOMPARE(FrameCentring::framePosition(frame, workArea), placed);
    }

    void scrollBarsAndNoWrapping_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("Memo1") << "Memo1";
        QTest::newRow("Memo2") << "Memo2";
    }
    void scrollBarsAndNoWrapping()
    {
        QFETCH(QString, name);
        auto *memo = child<MemoBox>(name.toLatin1());
        // With wrapping off, a long line can run past the right edge, where the horizontal bar is
        // needed to reach it.
        QCOMPARE(memo->wrapMode(), QsciScintilla::WrapNone);
        QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    }

    // The boxes draw with colours and a font of their own: the window's style
    // and font must reach what is drawn, selection and caret included.
    void boxesDrawInTheStylesColoursAndTheWindowsFont_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("Memo1") << "Memo1";
        QTest::newRow("Memo2") << "Memo2";
    }
    void boxesDrawInTheStylesColoursAndTheWindowsFont()
    {
        QFETCH(QString, name);
        auto *memo = child<MemoBox>(name.toLatin1());
        // These values are written out rather than read from the palette, so a change to the
        // style's colours has to be repeated here.
        const QColor text(0x1c, 0x2a, 0x3a), paper(Qt::white), selection(0x3b, 0x6e, 0xa8);
        QCOMPARE(memo->color(), text);
        QCOMPARE(memo->paper(), paper);
        // Scintilla packs a colour with red in the lowest byte, the reverse of QRgb. The text
        // colour 1c2a3a therefore comes back as 3a2a1c, and the expected side swaps red and blue
        // to match. The mask drops the alpha byte, which the caret colour does not carry.
        QCOMPARE(QColor(QRgb(memo->SendScintilla(QsciScintillaBase::SCI_GETCARETFORE))).rgb()
                     & 0xffffff,
                 qRgb(text.blue(), text.green(), text.red()) & 0xffffff);

        char family[64] = {};
        // Scintilla writes the name of style 0's font into the buffer as UTF-8, with a closing
        // NUL.
        memo->SendScintilla(QsciScintillaBase::SCI_STYLEGETFONT, uintptr_t(0), family);
        QCOMPARE(QString::fromUtf8(family), QStringLiteral("宋体"));
        const long hundredthsOfPoints =
            memo->SendScintilla(QsciScintillaBase::SCI_STYLEGETSIZEFRACTIONAL, 0UL);
        // Scintilla keeps the size in hundredths of a point, 72 points to the inch. At 96 DPI a
        // value of 900 is 9 points, and 9 * 96 / 72 = 12 pixels; rounding takes up the fractions
        // that other resolutions leave.
        QCOMPARE(qRound(hundredthsOfPoints / 100.0 * memo->logicalDpiY() / 72.0), 12);

        // What is drawn: white paper, dark text, and the style's selection.
        memo->setPlainText(QStringLiteral("张三\n李四\n王五"));
        memo->selectAll();
        // The viewport alone is grabbed, so the scroll bars, which are always shown, do not enter
        // the counts.
        const QImage drawn = memo->viewport()->grab().toImage();
        int paperPixels = 0, selectionPixels = 0;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                const QColor pixel = drawn.pixelColor(x, y);
                // Exact matches only: smoothed glyph edges count as neither colour. Three short
                // names leave well over half of the box as bare paper even when selected.
                paperPixels += pixel == paper;
                selectionPixels += pixel == selection;
            }
        }
        QVERIFY2(paperPixels > drawn.width() * drawn.height() / 2, "the paper is not white");
        QVERIFY2(selectionPixels > 100, "no selection colour drawn");
        // Moving the cursor drops the selection, so the second picture shows the text in its
        // ordinary colours.
        memo->setCursorPosition(0, 0);
        const QImage unselected = memo->viewport()->grab().toImage();
        int dark = 0;
        for (int y = 0; y < unselected.height(); ++y)
            for (int x = 0; x < unselected.width(); ++x)
                dark += unselected.pixelColor(x, y).lightness() < 100;
        QVERIFY2(dark > 20, "no dark text drawn");
    }

    void fonts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("pixels");
        QTest::newRow("window") << "TForm1" << 12;
        QTest::newRow("Generate") << "Button4" << 12;
        QTest::newRow("source box") << "Memo1" << 12;
        QTest::newRow("path label") << "LabeledEdit1Label" << 12;
        QTest::newRow("maker's address") << "Label1" << 16;
    }
    void fonts()
    {
        QFETCH(QString, name);
        QFETCH(int, pixels);
        // findChild looks below the form and never returns the form itself, so the window needs a
        // case of its own.
        QWidget *widget = name == "TForm1" ? m_form : child<QWidget>(name.toLatin1());
        // What is drawn, after any style has had its say.
        const QFontInfo drawn(widget->font());
        // QFontInfo reports the font that was really matched, whereas the family checked next is
        // the one asked for. The two may differ where a substitute stands behind the name.
        QCOMPARE(drawn.pixelSize(), pixels);
        QCOMPARE(widget->font().family(), QStringLiteral("宋体"));
    }

    void captionGlyphsComeFromASimplifiedChineseSerifFace()
    {
        QTextLayout layout(QStringLiteral("在线文本工具"), child<QPushButton>("Button5")->font());
        // glyphRuns() has nothing to return until a line has been laid out between beginLayout()
        // and endLayout().
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        const QList<QGlyphRun> runs = layout.glyphRuns();
        QVERIFY(!runs.isEmpty());
        // Text that needs several fonts is split into a run for each, so looking at the first run
        // alone could miss a character taken from a fallback font. Glyph 0 is the font's mark for
        // a missing character.
        for (const QGlyphRun &run : runs) {
            for (quint32 glyph : run.glyphIndexes())
                QVERIFY2(glyph != 0, "a caption character has no glyph");
        }
#ifdef Q_OS_WIN
        // The skip comes after the glyph check, so that part still runs on Windows; the face names
        // below are tested on the other platforms.
        QSKIP("Every caption character has a glyph; the face behind 宋体 is the system's own "
              "(SimSun on Windows, under Wine whichever CJK face Wine picks)");
#endif
        for (const QGlyphRun &run : runs) {
            const QString family = run.rawFont().familyName();
            QVERIFY2(family.contains(QStringLiteral("Serif CJK SC"), Qt::CaseInsensitive),
                     qPrintable(family));
        }
    }

    void focusStartsOnExitAndFollowsTheTabOrder()
    {
        QApplication::setActiveWindow(m_form);
        // Activation may reach the window late, so the focus is polled. The walk below counts from
        // Button1 and would be off by a step if it began too early.
        QTRY_COMPARE(QApplication::focusWidget(), child<QWidget>("Button1"));
        // The order after Button1, ending with Button1 again: nine presses of Tab must lead round
        // the full circle. A memo that took Tab as text would hold the focus and show up twice in
        // a row.
        const QStringList expected{"Button2", "PageControl1", "Button3", "Button4", "LabeledEdit1",
                                   "Memo1",   "Memo2",        "Button5", "Button1"};
        QStringList seen;
        for (int i = 0; i < expected.size(); ++i) {
            // The key goes to whichever widget has the focus at that moment, as a real key press
            // would.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget *focused = QApplication::focusWidget();
            // The page control takes focus on its tab bar.
            if (qobject_cast<QTabBar *>(focused))
                focused = focused->parentWidget();
            seen << focused->objectName();
        }
        QCOMPARE(seen, expected);
    }

    void exitClosesTheWindow()
    {
        // A real click is sent, so the button's connection to closing the window is tested along
        // with the closing.
        QTest::mouseClick(child<QPushButton>("Button1"), Qt::LeftButton);
        QVERIFY(!m_form->isVisible());
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
