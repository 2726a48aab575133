// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <algorithm>

namespace vsm {

// A window's outer rectangle (its frame included) brought inside the screen's
// available area: no larger than the area, then moved the least way that puts it
// inside, so its buttons stay within reach.
inline QRect fitWithin(const QRect& outer, const QRect& available) {
    QRect fitted(outer.topLeft(), outer.size().boundedTo(available.size()));
    fitted.moveLeft(std::clamp(fitted.left(), available.left(),
                               available.left() + available.width() - fitted.width()));
    fitted.moveTop(std::clamp(fitted.top(), available.top(),
                              available.top() + available.height() - fitted.height()));
    return fitted;
}

}  // namespace vsm
