// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "paintpacing.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>

using namespace std::chrono_literals;

PaintPacing::PaintPacing(QWidget &window, std::chrono::milliseconds frame)
    : QObject(&window)
    , m_window(window)
    , m_frame(frame)
{
    m_frameEnd.setSingleShot(true);
    m_frameEnd.setTimerType(Qt::PreciseTimer);
    connect(&m_frameEnd, &QTimer::timeout, this, &PaintPacing::paintNow);
    // The widgets' repaint manager asks the top-level window to paint
    // everything that is dirty in it with one UpdateRequest.
    window.installEventFilter(this);
}

std::chrono::milliseconds PaintPacing::frame() const
{
    if (m_frame > 0ms)
        return m_frame;
    const QScreen *screen = m_window.screen();
    const qreal hertz = screen && screen->refreshRate() >= 1 ? screen->refreshRate() : 60.0;
    return std::chrono::milliseconds(qRound(1000.0 / hertz));
}

void PaintPacing::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    if (!active && m_paintPending) {
        m_frameEnd.stop();
        paintNow();
    }
}

void PaintPacing::paintNow()
{
    if (!std::exchange(m_paintPending, false))
        return;
    // The repaint manager posts no new request while the one it thinks is
    // on its way has not arrived, so the withheld one is delivered now.
    m_letThrough = true;
    QEvent updateRequest(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(&m_window, &updateRequest);
    m_letThrough = false;
}

bool PaintPacing::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != &m_window || event->type() != QEvent::UpdateRequest)
        return false;
    const auto sinceLastPaint = std::chrono::milliseconds(m_sinceLastPaint.elapsed());
    const bool withinFrame =
        m_active && !m_letThrough && m_sinceLastPaint.isValid() && sinceLastPaint < frame();
    if (withinFrame) {
        m_paintPending = true;
        if (!m_frameEnd.isActive())
            m_frameEnd.start(frame() - sinceLastPaint);
        return true;
    }
    m_paintPending = false;
    m_frameEnd.stop();
    m_sinceLastPaint.start();
    return false;
}
