// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/PrinterSystem.h"
#include "print/CalibrationPage.h"
#include "print/PrintValue.h"

#include <QPointF>
#include <QString>
#include <QTransform>
#include <optional>

namespace vsm {

class UiText;

// How far a printer misplaces and misscales what it prints, undone before each
// job: a rectangle at x with width w goes to x * scaleX / 100 + offsetX with width
// w * scaleX / 100, measured from the printable area's corner. Positive offsets
// move the print right and down. The default changes nothing.
struct PrinterCorrection {
    double offsetXMm = 0;
    double offsetYMm = 0;
    double scaleXPercent = 100;
    double scaleYPercent = 100;

    bool operator==(const PrinterCorrection& o) const {
        return offsetXMm == o.offsetXMm && offsetYMm == o.offsetYMm &&
               scaleXPercent == o.scaleXPercent && scaleYPercent == o.scaleYPercent;
    }
};

// Beyond these a figure is a mismeasurement, not a printer's error.
constexpr double kMaxCorrectionOffsetMm = 20;
constexpr double kMinCorrectionScalePercent = 95;
constexpr double kMaxCorrectionScalePercent = 105;

// Why a correction was refused; empty when it is usable. The reasons are in the
// interface's words with texts, and in the terminal's English without.
QString correctionProblem(const PrinterCorrection& correction, const UiText* texts = nullptr);

// The correction's four figures by number, in the order the file keeps them:
// OffsetX, OffsetY, ScaleX, ScaleY.
constexpr int kCorrectionFigures = 4;
double& correctionFigure(PrinterCorrection& correction, int figure);
// Why one figure is out of range, in the words correctionProblem uses; empty when usable.
QString correctionFigureProblem(int figure, double value, const UiText* texts = nullptr);

// What the user measured on the printed page, in millimetres: each cross's
// centre from the paper's left and top edges, and each ruler's printed length.
struct CalibrationMeasurement {
    QPointF cross1;
    QPointF cross2;
    double rulerXMm = 100;
    double rulerYMm = 100;
};

struct CorrectionResult {
    std::optional<PrinterCorrection> correction;
    QString problem;  // why there is none
};

// The correction that makes the printer put the page where it was drawn.
// printableOrigin is where the printer's printable area starts on the paper (its
// top-left margins) when the page was printed. The problem is worded as
// correctionProblem words it.
CorrectionResult correctionFromMeasurement(const CalibrationMeasurement& measured,
                                           QPointF printableOrigin,
                                           const CalibrationLayout& layout = {},
                                           const UiText* texts = nullptr);

// The print value with every rectangle, bleed and mark mapped by a transform that
// only scales and moves (millimetres from the printable area's corner). Pictures
// keep their pixels.
PrintValue transformedPrintValue(const PrintValue& value, const QTransform& transform);

// The print value as the corrected printer must be told it, for a page drawn
// upright: every rectangle scaled about the printable area's corner, then moved.
PrintValue correctedPrintValue(const PrintValue& value, const PrinterCorrection& correction);

// The correction on a page of that sheet, in millimetres from the page's printable
// corner. It was measured on the upright sheet (X across it, Y along it, scaled
// about the upright printable corner); a turned page lies on the sheet a quarter
// turn anticlockwise, its top along the sheet's left edge, so its axes swap.
QTransform correctionOnPage(const PrinterCorrection& correction, const PaperArea& page,
                            const PaperArea& upright);

}  // namespace vsm
