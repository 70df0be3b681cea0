// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "framecentring.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

FrameCentring::FrameCentring(QWidget &window)
    : QObject(&window)
    , m_window(window)
{
    window.installEventFilter(this);
}

void FrameCentring::centre(QWidget &window)
{
    // The native window knows the frame as soon as the window manager has
    // drawn it; the widget learns it only from a later move.
    QWindow *handle = window.windowHandle();
    QRect frame = handle ? handle->frameGeometry() : window.frameGeometry();
    const QScreen *nearest = QGuiApplication::screenAt(frame.center());
    if (!nearest)
        nearest = window.screen();
    if (!nearest)
        return;
    frame.moveTopLeft(framePosition(frame.size(), nearest->availableGeometry()));
    if (handle)
        handle->setFramePosition(frame.topLeft());
    else
        window.move(frame.topLeft());
}

QPoint FrameCentring::framePosition(QSize frame, const QRect &workArea)
{
    // Centres round as QRect::moveCenter() rounds them: scaled by 1.5 on a
    // 144-DPI screen, half a pixel here becomes one and a half there.
    const auto along = [](int start, int room, int length) {
        return length <= room ? start + (room - 1) / 2 - (length - 1) / 2 : start;
    };
    return {along(workArea.x(), workArea.width(), frame.width()),
            along(workArea.y(), workArea.height(), frame.height())};
}

bool FrameCentring::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &m_window && event->type() == QEvent::Show) {
        m_window.removeEventFilter(this);
        centre(m_window);
        if (QWindow *handle = m_window.windowHandle())
            handle->installEventFilter(this);
    } else if (watched == m_window.windowHandle() && event->type() == QEvent::Expose
               && m_window.windowHandle()->isExposed()) {
        watched->removeEventFilter(this);
        centre(m_window);
    }
    return QObject::eventFilter(watched, event);
}
