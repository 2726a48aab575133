// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointF>

namespace vsm {

class PrintSurface;
class UiText;

// What the calibration page prints, in millimetres from the paper's top-left
// corner: two crosses and the start of a 100 mm ruler across and one down.
struct CalibrationLayout {
    QPointF cross1{30, 30};
    QPointF cross2{150, 230};
    QPointF rulerXStart{40, 70};
    QPointF rulerYStart{30, 90};
    double rulerLengthMm = 100;
};

// Draws the calibration page, uncorrected. printableOrigin is the printable
// area's corner on the paper, so the crosses and rulers land at the layout's
// places from the paper's edges. False when a step failed.
bool drawCalibrationPage(PrintSurface& surface, QPointF printableOrigin, const UiText& texts,
                         const CalibrationLayout& layout = {});

}  // namespace vsm
