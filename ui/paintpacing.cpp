// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "paintpacing.h"

#include <QScreen>
#include <QWidget>

using namespace std::chrono_literals;

PaintPacing::PaintPacing(QList<QWidget *> paced, std::chrono::milliseconds frame, QObject *parent)
    : QObject(parent)
    , m_frame(frame)
{
    Q_ASSERT(!paced.isEmpty());
    for (QWidget *widget : paced)
        m_paced.append(widget);
    m_frameEnd.setSingleShot(true);
    m_frameEnd.setTimerType(Qt::PreciseTimer);
    connect(&m_frameEnd, &QTimer::timeout, this, &PaintPacing::endFrame);
}

std::chrono::milliseconds PaintPacing::frame() const
{
    if (m_frame > 0ms)
        return m_frame;
    const QScreen *screen = m_paced.first() ? m_paced.first()->screen() : nullptr;
    const qreal hertz = screen && screen->refreshRate() >= 1 ? screen->refreshRate() : 60.0;
    return std::chrono::milliseconds(qRound(1000.0 / hertz));
}

void PaintPacing::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    if (!active) {
        m_frameEnd.stop();
        if (std::exchange(m_holding, false))
            setUpdatesEnabled(true);
    }
}

void PaintPacing::aboutToChange()
{
    if (!m_active || m_holding)
        return;
    if (m_frameEnd.isActive()) {
        // A paint was let through less than a frame ago: this change waits
        // for the frame's end.
        m_holding = true;
        setUpdatesEnabled(false);
        return;
    }
    // The first change of a frame paints as usual, and starts the frame.
    m_frameEnd.start(frame());
}

void PaintPacing::endFrame()
{
    Q_ASSERT(m_active);
    if (!std::exchange(m_holding, false))
        return;
    // Turning updates on again repaints the widgets whole; that paint starts
    // the next frame.
    setUpdatesEnabled(true);
    m_frameEnd.start(frame());
}

void PaintPacing::setUpdatesEnabled(bool enabled)
{
    for (const QPointer<QWidget> &widget : std::as_const(m_paced)) {
        if (widget)
            widget->setUpdatesEnabled(enabled);
    }
}
