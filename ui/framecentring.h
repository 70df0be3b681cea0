// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Centres a window's frame, title bar included, in the work area of the
// screen it is nearest to, when the window first shows; a frame larger than
// the work area starts at its top-left instead (see framePosition()). A window manager
// puts its frame around the window only once the window is mapped, so the
// frame is centred again when the window is first exposed, with the frame
// then known.
class FrameCentring final : public QObject
{
    Q_OBJECT

public:
    explicit FrameCentring(QWidget &window);

    // Centres the frame as far as it is known now.
    static void centre(QWidget &window);

    // Where a frame of this size goes in the work area: centred along each
    // side where it fits, else at the work area's left or top edge, so that
    // the title bar and the window's left part can always be reached.
    static QPoint framePosition(QSize frame, const QRect &workArea);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget &m_window;
};
