// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "memobox.h"

#include <QColor>
#include <QImage>
#include <QPixmap>

#include <algorithm>

// What a box looks like, read off its painting rather than the colours it
// was given: the paper in the view's bottom-right corner, where no row of
// a short text reaches, and the darkest pixel of the view (its text).
inline QImage drawnView(MemoBox &box)
{
    return box.viewport()->grab().toImage();
}

inline QColor drawnPaper(MemoBox &box)
{
    const QImage view = drawnView(box);
    return view.pixelColor(view.width() - 2, view.height() - 2);
}

inline int darkestGrey(MemoBox &box)
{
    const QImage view = drawnView(box);
    int darkest = 255;
    for (int y = 0; y < view.height(); ++y) {
        for (int x = 0; x < view.width(); ++x)
            darkest = std::min(darkest, qGray(view.pixel(x, y)));
    }
    return darkest;
}
