// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes where the end-to-end tests click and look, as a shell file of
// variables in the window's client coordinates: the centre of each button
// and of the About page's tab, a point in each text box and in the path
// field, the text areas of the boxes and of the status bar, where the boxes' rows start, and the
// maker's address on the About page. They are read off the window itself,
// laid out as the program lays it out (its style and font substitutes), so
// no test keeps a copy of the layout. Fails when a point does not land on
// its control.
//
//   e2e_controlpoints OUTPUT

#include "Unit1.h"
#include "fonts/fontsubstitutes.h"
#include "memobox.h"
#include "style/stylemanager.h"
#include "threads/handoffthreads.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextStream>

#include <cstdio>

namespace {

class PointWriter
{
public:
    explicit PointWriter(QWidget &window)
        : m_window(window)
    {
    }

    template<typename T>
    T *control(const char *name)
    {
        T *found = m_window.findChild<T *>(QString::fromLatin1(name));
        if (!found)
            fail(QStringLiteral("no control %1").arg(QLatin1String(name)));
        return found;
    }

    // PREFIX_X and PREFIX_Y: the centre of `area` of `widget`, which must
    // land on `target` (or a part of it).
    void point(const char *prefix, QWidget *widget, QRect area, QWidget *target)
    {
        const QPoint at = widget->mapTo(&m_window, area.center());
        QWidget *hit = m_window.childAt(at);
        if (hit != target && !target->isAncestorOf(hit))
            fail(QStringLiteral("%1 at %2,%3 lands on %4, not on %5")
                     .arg(QLatin1String(prefix))
                     .arg(at.x())
                     .arg(at.y())
                     .arg(hit ? hit->objectName() : QStringLiteral("nothing"),
                          target->objectName()));
        m_out << prefix << "_X=" << at.x() << '\n' << prefix << "_Y=" << at.y() << '\n';
    }

    // NAME=WxH+X+Y: `area` of `widget` in the window, as ImageMagick crops.
    void region(const char *name, QWidget *widget, QRect area)
    {
        const QPoint origin = widget->mapTo(&m_window, area.topLeft());
        if (!m_window.rect().contains(QRect(origin, area.size())))
            fail(QStringLiteral("%1 reaches outside the window").arg(QLatin1String(name)));
        m_out << name << '=' << area.width() << 'x' << area.height() << '+' << origin.x() << '+'
              << origin.y() << '\n';
    }

    void value(const char *name, int number) { m_out << name << '=' << number << '\n'; }

    bool save(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        file.write(m_text.toUtf8());
        return file.error() == QFile::NoError;
    }

    bool failed = false;

private:
    void fail(const QString &why)
    {
        std::fprintf(stderr, "FAIL: %s\n", qPrintable(why));
        failed = true;
    }

    QWidget &m_window;
    QString m_text;
    QTextStream m_out{&m_text};
};

// A box's text area and where its rows of text start and how tall they are.
void writeBox(PointWriter &points, MemoBox *box, const char *prefix)
{
    QWidget *view = box->viewport();
    const QByteArray name(prefix);
    points.point(name + "_CLICK", view, view->rect(), box);
    // Clear of the frame's inner edge.
    points.region(name + "_TEXT", view, view->rect().adjusted(2, 2, -2, -2));
    const QPoint textOrigin = view->mapTo(box->window(), QPoint(0, 0));
    points.value(name + "_TEXT_X", textOrigin.x());
    points.value(name + "_TEXT_Y", textOrigin.y());
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT\n", argv[0]);
        return 2;
    }
    platform::installFontSubstitutes();
    if (!platform::StyleManager().TrySetStyle(QStringLiteral("Luna"), false)) {
        std::fprintf(stderr, "FAIL: the Luna style is missing\n");
        return 1;
    }
    platform::HandOffThreads threads;
    TForm1 window(threads);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "FAIL: the window was not shown\n");
        return 1;
    }

    PointWriter points(window);
    const struct
    {
        const char *prefix;
        const char *control;
    } buttons[] = {{"EXIT", "Button1"},
                   {"UPDATE", "Button2"},
                   {"BROWSE", "Button3"},
                   {"GENERATE", "Button4"},
                   {"TEXTTOOLS", "Button5"}};
    for (const auto &button : buttons) {
        auto *widget = points.control<QAbstractButton>(button.control);
        if (widget)
            points.point(button.prefix, widget, widget->rect(), widget);
    }

    if (auto *path = points.control<QWidget>("LabeledEdit1"))
        points.point("PATH_FIELD", path, path->rect(), path);

    auto *source = points.control<MemoBox>("Memo1");
    auto *target = points.control<MemoBox>("Memo2");
    if (source && target) {
        writeBox(points, source, "MEMO1");
        writeBox(points, target, "MEMO2");
        // Rows of text, the same in both boxes: where the first one starts
        // inside the text area, and how far apart they are.
        const long firstRow = source->SendScintilla(
            QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL,
            source->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, 0L));
        const long secondRow = source->SendScintilla(
            QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL,
            source->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, 1L));
        points.value("ROW_TOP", int(firstRow));
        points.value("ROW_HEIGHT", int(secondRow - firstRow));
    }

    // The About page's tab button, and the maker's address on that page.
    auto *pages = points.control<QTabWidget>("PageControl1");
    auto *aboutPage = points.control<QWidget>("TabSheet2");
    if (pages && aboutPage) {
        QTabBar *bar = pages->tabBar();
        points.point("ABOUT_TAB", bar, bar->tabRect(pages->indexOf(aboutPage)), bar);
    }
    if (auto *address = points.control<QLabel>("Label1"))
        points.region("LABEL1_BOX", address, address->rect());

    if (auto *status = points.control<QStatusBar>("StatusBar1"))
        points.region("STATUS_TEXT", status, status->rect().adjusted(3, 2, -3, -2));

    if (points.failed || !points.save(QString::fromLocal8Bit(argv[1])))
        return 1;
    return 0;
}
