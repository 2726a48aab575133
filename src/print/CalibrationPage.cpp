// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/CalibrationPage.h"

#include "platform/PrintSurface.h"
#include "settings/UiText.h"

#include <QString>

namespace vsm {

namespace {

// A line is drawn as a box between its two ends. normalized() lets either end come first, and a
// horizontal or vertical line gives a box of zero height or width.
bool line(PrintSurface& s, QPointF from, QPointF to) {
    return s.lineBox(MmRect{QRectF(from, to).normalized()});
}

// Each arm reaches 8 mm on either side of the centre, and the circle has a radius of 4 mm. The &&
// chain stops at the first step that fails.
bool cross(PrintSurface& s, QPointF c) {
    constexpr double arm = 8;
    return line(s, c - QPointF(arm, 0), c + QPointF(arm, 0)) &&
           line(s, c - QPointF(0, arm), c + QPointF(0, arm)) && s.circle(c, arm / 2);
}

// Ticks every millimetre, longer every 5 and 10; along is the ruler's direction.
bool ruler(PrintSurface& s, QPointF start, QPointF along, QPointF across, double length) {
    // With length 100 this draws 101 ticks, at 0 to 100 mm: 6 mm long at 0, 10, 20 and so on, 4 mm
    // at 5, 15 and so on, and 2 mm elsewhere. The call is written before "&& ok" so each tick is
    // still drawn after an earlier failure.
    bool ok = line(s, start, start + along * length);
    for (int mm = 0; mm <= int(length); ++mm) {
        const double tick = mm % 10 == 0 ? 6 : mm % 5 == 0 ? 4 : 2;
        const QPointF at = start + along * mm;
        ok = line(s, at, at + across * tick) && ok;
    }
    return ok;
}

bool text(PrintSurface& s, QPointF at, const QString& t) {
    return s.setCurrentPosition(at) && s.print(t);
}

}  // namespace

bool drawCalibrationPage(PrintSurface& s, QPointF origin, const UiText& texts,
                         const CalibrationLayout& layout) {
    if (!s.setScaleToMillimetres()) return false;
    // Shifts paper coordinates onto the surface, whose origin is the printable corner. With that
    // corner at (4, 4), cross1 at (30, 30) is drawn at (26, 26) and lands 30 mm from both paper
    // edges.
    const auto at = [&](QPointF paper) { return paper - origin; };
    bool ok = cross(s, at(layout.cross1)) && cross(s, at(layout.cross2));
    ok = ruler(s, at(layout.rulerXStart), {1, 0}, {0, -1}, layout.rulerLengthMm) && ok;
    ok = ruler(s, at(layout.rulerYStart), {0, 1}, {1, 0}, layout.rulerLengthMm) && ok;
    // Filled as "1 30, 30 mm" for cross1.
    const QString label = QStringLiteral("%1 %2, %3 mm");
    ok = text(s, at(layout.cross1 + QPointF(6, 3)),
              label.arg(1).arg(layout.cross1.x()).arg(layout.cross1.y())) && ok;
    ok = text(s, at(layout.cross2 + QPointF(6, 3)),
              label.arg(2).arg(layout.cross2.x()).arg(layout.cross2.y())) && ok;
    ok = text(s, at(layout.rulerXStart + QPointF(0, 2)), QStringLiteral("X 100 mm")) && ok;
    ok = text(s, at(layout.rulerYStart + QPointF(8, layout.rulerLengthMm - 6)),
              QStringLiteral("Y 100 mm")) && ok;
    // The three instruction lines go at 250, 258 and 266 mm down the paper.
    double y = 250;
    for (TextId entry : {TextId::CalibrationPageHeading, TextId::CalibrationPageMeasuring,
                         TextId::CalibrationPageEntering}) {
        ok = text(s, at(QPointF(20, y)), texts[entry]) && ok;
        y += 8;
    }
    // endDoc is evaluated before ok, so the page is ended even when a step failed.
    return s.endDoc() && ok;
}

}  // namespace vsm
