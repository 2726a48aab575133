// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/PrinterCorrection.h"

#include "model/Zones.h"
#include "settings/UiText.h"

#include <QLocale>
#include <QStringList>
#include <cmath>

namespace vsm {

namespace {

// A refusal's words: the interface text entry, and the terminal's English, which
// Printers.ini's warnings use.
struct Words {
    TextId entry;
    const char* english;
};
constexpr Words kOffsetWords{TextId::OffsetBeyondLimit, "the %1 offset %2 mm is beyond ±%3 mm"};
constexpr Words kScaleWords{TextId::ScaleOutsideRange, "the %1 scale %2 % is outside %3–%4 %"};
constexpr Words kRulerWords{TextId::RulerNotPositive,
                            "a ruler's length must be a positive number of millimetres, not %1"};

// A null texts pointer gives the English; otherwise the interface entry is looked up.
QString words(const Words& w, const UiText* texts) {
    return texts ? (*texts)[w.entry] : QString::fromUtf8(w.english);
}

// C locale with two decimals: 0.5 shows as "0.50" in either language.
QString number(double v) { return QLocale::c().toString(v, 'f', 2); }

// Empty for a finite offset within ±20 mm inclusive; NaN, infinities and 20.01 are reported.
QString offsetProblem(const char* axis, double mm, const UiText* texts) {
    if (std::isfinite(mm) && std::abs(mm) <= kMaxCorrectionOffsetMm) return {};
    return words(kOffsetWords, texts)
        .arg(QLatin1String(axis), number(mm), number(kMaxCorrectionOffsetMm));
}

// Empty for a finite scale from 95 to 105 percent, both ends included.
QString scaleProblem(const char* axis, double percent, const UiText* texts) {
    if (std::isfinite(percent) && percent >= kMinCorrectionScalePercent &&
        percent <= kMaxCorrectionScalePercent)
        return {};
    return words(kScaleWords, texts)
        .arg(QLatin1String(axis), number(percent), number(kMinCorrectionScalePercent),
             number(kMaxCorrectionScalePercent));
}

// Only scales and moves: what is left of a quarter turn there and back is rounding.
QTransform scaleAndMove(const QTransform& t) {
    // Keeps only the diagonal and the move; the constructor leaves the projective terms at
    // identity.
    return QTransform(t.m11(), 0, 0, t.m22(), t.dx(), t.dy());
}

void transform(std::optional<MmRect>& rect, const QTransform& t) {
    if (rect) rect->mm = t.mapRect(rect->mm);
}

// A piece's bleed scales with it, so that its trim lands where the zone's does.
void transform(PrintPiece& piece, const QTransform& t) {
    transform(piece.rect, t);
    const QMarginsF& b = piece.bleedMm;
    // Absolute scales keep the bleed margins non-negative when an axis is mirrored.
    const double sx = std::abs(t.m11()), sy = std::abs(t.m22());
    piece.bleedMm = QMarginsF(b.left() * sx, b.top() * sy, b.right() * sx, b.bottom() * sy);
}

}  // namespace

// Returns a reference so callers can read or set a figure by number; any figure past 2 reaches the
// Y scale.
double& correctionFigure(PrinterCorrection& c, int figure) {
    switch (figure) {
        case 0: return c.offsetXMm;
        case 1: return c.offsetYMm;
        case 2: return c.scaleXPercent;
        default: return c.scaleYPercent;
    }
}

// Figures 0 and 1 are checked as offsets and all others as scales, matching correctionFigure.
QString correctionFigureProblem(int figure, double v, const UiText* texts) {
    switch (figure) {
        case 0: return offsetProblem("X", v, texts);
        case 1: return offsetProblem("Y", v, texts);
        case 2: return scaleProblem("X", v, texts);
        default: return scaleProblem("Y", v, texts);
    }
}

QString correctionProblem(const PrinterCorrection& c, const UiText* texts) {
    QStringList problems;
    for (int key = 0; key < kCorrectionFigures; ++key) {
        // correctionFigure needs a non-const correction, so each figure is read from a copy; all
        // reasons are joined with "; ".
        PrinterCorrection copy = c;
        const QString p = correctionFigureProblem(key, correctionFigure(copy, key), texts);
        if (!p.isEmpty()) problems << p;
    }
    return problems.join(QStringLiteral("; "));
}

CorrectionResult correctionFromMeasurement(const CalibrationMeasurement& m, QPointF origin,
                                           const CalibrationLayout& layout, const UiText* texts) {
    const double rulers[] = {m.rulerXMm, m.rulerYMm};
    // Both rulers divide the layout length below, so zero, negative or non-finite lengths are
    // refused first.
    for (const double r : rulers)
        if (!std::isfinite(r) || r <= 0)
            return {std::nullopt, words(kRulerWords, texts).arg(number(r))};
    // The printer puts a point drawn at p (from the printable corner) at
    // origin + error + p * stretch on the paper; each cross gives the error.
    const double sx = m.rulerXMm / layout.rulerLengthMm, sy = m.rulerYMm / layout.rulerLengthMm;
    const auto error = [&](QPointF measured, QPointF nominal) {
        const QPointF drawn = nominal - origin;
        return measured - origin - QPointF(drawn.x() * sx, drawn.y() * sy);
    };
    // Example: origin (4, 5), rulers at 101 mm, and cross 1 at (30, 30) measured at (31, 30.5)
    // gives (0.74, 0.25); the mean over both crosses becomes e.
    const QPointF e = (error(m.cross1, layout.cross1) + error(m.cross2, layout.cross2)) / 2;
    // Drawing at p / stretch - error / stretch undoes both.
    PrinterCorrection c{-e.x() / sx, -e.y() / sy, 100 / sx, 100 / sy};
    // Rounded as the file keeps them, so what is shown is what is stored.
    for (int key = 0; key < kCorrectionFigures; ++key) {
        double& v = correctionFigure(c, key);
        // Rounded to hundredths before the range check, 100 / 1.01 = 99.0099 becomes 99.01; adding
        // 0.0 turns -0 into 0.
        v = std::round(v * 100) / 100 + 0.0;
    }
    const QString problem = correctionProblem(c, texts);
    if (!problem.isEmpty()) return {std::nullopt, problem};
    return {c, {}};
}

PrintValue transformedPrintValue(const PrintValue& value, const QTransform& t) {
    // The identity returns the value unchanged.
    if (t.isIdentity()) return value;
    PrintValue out = value;
    for (PrintZone& zone : out.zones) {
        transform(zone.rect, t);
        // The circle stretch is multiplied by what ZoneShape::stretchUnder gives for the
        // transform.
        zone.circleStretch *= ZoneShape::stretchUnder(t);
        for (PrintPiece& piece : zone.pieces) transform(piece, t);
    }
    for (QLineF& mark : out.cropMarksMm) mark = t.map(mark);
    // Text boxes are mapped with the same transform as the zones' rectangles.
    for (PrintText& text : out.texts) text.box.mm = t.mapRect(text.box.mm);
    return out;
}

PrintValue correctedPrintValue(const PrintValue& value, const PrinterCorrection& c) {
    // Scale first, then offset: x * scaleX / 100 + offsetX.
    return transformedPrintValue(
        value, QTransform(c.scaleXPercent / 100, 0, 0, c.scaleYPercent / 100, c.offsetXMm,
                          c.offsetYMm));
}

QTransform correctionOnPage(const PrinterCorrection& c, const PaperArea& page,
                            const PaperArea& upright) {
    const QPointF corner = upright.printableMm.topLeft();
    const QTransform onSheet = QTransform::fromTranslate(-corner.x(), -corner.y()) *
                               QTransform::fromScale(c.scaleXPercent / 100, c.scaleYPercent / 100) *
                               QTransform::fromTranslate(corner.x() + c.offsetXMm,
                                                         corner.y() + c.offsetYMm);
    // A page wider than tall counts as turned; its point (x, y) goes to the sheet's (y, W - x), W
    // being the page width.
    const bool turned = page.paperMm.width() > page.paperMm.height();
    const QTransform pageToSheet =
        turned ? QTransform(0, -1, 1, 0, 0, page.paperMm.width()) : QTransform();
    const QPointF origin = page.printableMm.topLeft();
    const QTransform fromCorner = QTransform::fromTranslate(origin.x(), origin.y());
    // Qt applies the factors left to right: page corner to page, to sheet, correction, and back;
    // on a turned page the sheet's Y scale becomes the page's X scale, and scaleAndMove drops the
    // rounding-sized shears.
    return scaleAndMove(fromCorner * pageToSheet * onSheet * pageToSheet.inverted() *
                        fromCorner.inverted());
}

}  // namespace vsm
