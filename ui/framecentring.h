// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>

class QWidget;

// Centres a window's frame, title bar included, in the work area of the
// screen it is nearest to, when the window first shows. A window manager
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

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget &m_window;
};
