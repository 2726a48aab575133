// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPixmap>

namespace vsm {

// A clear pixmap to draw a button or icon picture on, size in the widget's
// pixels; ratio is the screen's device pixel ratio, so that it stays sharp on a
// scaled screen. Painters on it draw in the widget's pixels.
inline QPixmap transparentPixmap(QSize size, qreal ratio = 1) {
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

}  // namespace vsm
