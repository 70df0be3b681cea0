// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "paintpacing.h"

#include <QPaintEvent>
#include <QTest>
#include <QWidget>

using namespace std::chrono_literals;

namespace {

// A window that remembers what it painted last and how often it painted.
class Canvas final : public QWidget
{
public:
    int state = 0;
    int paintedState = -1;
    int paints = 0;

    void change()
    {
        ++state;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        ++paints;
        paintedState = state;
    }
};

bool shown(Canvas &canvas)
{
    canvas.resize(100, 100);
    canvas.show();
    return QTest::qWaitForWindowExposed(&canvas);
}

// One change, told to the pacing first as the chain tells it of each write,
// and everything the event loop has for it.
void changeAndSettle(Canvas &canvas, PaintPacing &pacing)
{
    pacing.aboutToChange();
    canvas.change();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

} // namespace

class TestPaintPacing : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Changes in quick succession: each painted when pacing is off; with it
    // on, one paint per frame (a frame of an hour: the first change only).
    void paintsOncePerFrame_data()
    {
        QTest::addColumn<bool>("active");
        QTest::addColumn<int>("changes");
        QTest::addColumn<int>("expectedPaints");
        QTest::addColumn<int>("expectedState");
        QTest::newRow("off: every change painted") << false << 5 << 5 << 5;
        QTest::newRow("on: the frame's first change only") << true << 5 << 1 << 1;
        QTest::newRow("on, one change") << true << 1 << 1 << 1;
    }
    void paintsOncePerFrame()
    {
        QFETCH(bool, active);
        QFETCH(int, changes);
        QFETCH(int, expectedPaints);
        QFETCH(int, expectedState);
        Canvas canvas;
        QVERIFY(shown(canvas));
        PaintPacing pacing({&canvas}, 1h);
        pacing.setActive(active);
        canvas.paints = 0;

        for (int i = 0; i < changes; ++i)
            changeAndSettle(canvas, pacing);

        QCOMPARE(canvas.paints, expectedPaints);
        QCOMPARE(canvas.paintedState - (canvas.state - changes), expectedState);
    }

    // Whatever a skipped frame left unpainted is painted: at the end of the
    // frame, or at once when pacing ends, and never twice.
    void theLastChangeIsPainted_data()
    {
        QTest::addColumn<int>("frameMs");
        QTest::addColumn<bool>("turnedOff");
        QTest::newRow("pacing turned off") << 3600 * 1000 << true;
        QTest::newRow("frame ends") << 30 << false;
    }
    void theLastChangeIsPainted()
    {
        QFETCH(int, frameMs);
        QFETCH(bool, turnedOff);
        Canvas canvas;
        QVERIFY(shown(canvas));
        PaintPacing pacing({&canvas}, std::chrono::milliseconds(frameMs));
        pacing.setActive(true);
        for (int i = 0; i < 4; ++i)
            changeAndSettle(canvas, pacing);

        if (turnedOff) {
            QVERIFY(canvas.paintedState != canvas.state);
            pacing.setActive(false);
            // At the event loop's next turn, not a frame later.
            QCoreApplication::processEvents();
            QCOMPARE(canvas.paintedState, canvas.state);
        } else {
            QTRY_COMPARE(canvas.paintedState, canvas.state);
        }
        const int paints = canvas.paints;
        QTest::qWait(2 * frameMs > 200 ? 200 : 2 * frameMs);
        QCOMPARE(canvas.paints, paints);
    }

    // Off again, every change is painted as it comes.
    void offAgainPaintsEveryChange()
    {
        Canvas canvas;
        QVERIFY(shown(canvas));
        PaintPacing pacing({&canvas}, 1h);
        pacing.setActive(true);
        changeAndSettle(canvas, pacing);
        changeAndSettle(canvas, pacing);
        pacing.setActive(false);
        canvas.paints = 0;

        for (int i = 0; i < 3; ++i) {
            changeAndSettle(canvas, pacing);
            QCOMPARE(canvas.paintedState, canvas.state);
        }
        QCOMPARE(canvas.paints, 3);
    }
};

QTEST_MAIN(TestPaintPacing)
#include "tst_paintpacing.moc"
