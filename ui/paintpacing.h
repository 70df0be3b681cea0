// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>

class QWidget;

// While on, the widgets it paces paint at most once a frame. A chain of
// Generate can write the boxes thousands of times a second, and painting
// after every write would cost more than the writes; nobody sees more than
// one picture a frame anyway. The first change of a frame paints as usual;
// later ones in the same frame are held back (the widgets' updates are off)
// and painted at the frame's end, or as soon as pacing is turned off.
class PaintPacing final : public QObject
{
    Q_OBJECT

public:
    // `frame` defaults to the first widget's screen's refresh period when it
    // is shown, or 60 Hz's.
    explicit PaintPacing(QList<QWidget *> paced, std::chrono::milliseconds frame = {},
                         QObject *parent = nullptr);

    void setActive(bool active);
    bool isActive() const { return m_active; }

    // Before the program changes what the paced widgets show.
    void aboutToChange();

private:
    std::chrono::milliseconds frame() const;
    void setUpdatesEnabled(bool enabled);
    void endFrame();

    QList<QPointer<QWidget>> m_paced;
    std::chrono::milliseconds m_frame;
    bool m_active = false;
    // Updates are off until the frame ends.
    bool m_holding = false;
    // Runs for one frame from the last paint let through.
    QTimer m_frameEnd;
};
