// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <chrono>

class QWidget;

// While on, a window paints at most once a frame. A chain of Generate can
// write the boxes thousands of times a second, and painting the window after
// every write would cost more than the writes; nobody sees more than one
// picture a frame anyway. What is left to paint when a frame is skipped is
// painted at the frame's end, and at once when pacing is turned off.
class PaintPacing final : public QObject
{
    Q_OBJECT

public:
    // `frame` defaults to the window's screen's refresh period when it is
    // shown, or 60 Hz's.
    explicit PaintPacing(QWidget &window, std::chrono::milliseconds frame = {});

    void setActive(bool active);
    bool isActive() const { return m_active; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::chrono::milliseconds frame() const;
    void paintNow();

    QWidget &m_window;
    std::chrono::milliseconds m_frame;
    bool m_active = false;
    bool m_paintPending = false;
    bool m_letThrough = false;
    QElapsedTimer m_sinceLastPaint;
    QTimer m_frameEnd;
};
