// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/PrinterCorrection.h"
#include "print/StampaCopertina.h"

#include "support/RecordingSurface.h"
#include "support/TwoZoneCover.h"

#include <gtest/gtest.h>

using namespace vsm;
using test::twoZones;

namespace {

// A printer that misplaces by error and stretches by stretch about its printable
// corner: where a point drawn at p lands on the paper.
QPointF printed(QPointF p, QPointF origin, QPointF error, QPointF stretch) {
    return origin + error + QPointF(p.x() * stretch.x(), p.y() * stretch.y());
}

}  // namespace

// Each row is a printer's error as measured on the calibration page; the
// correction must put the page back where it was drawn, or be refused.
TEST(PrinterCalibration, MeasurementsGiveTheCorrectionThatUndoesThePrinter) {
    const CalibrationLayout layout;
    const struct {
        const char* name;
        QPointF origin, error, stretch;
        std::optional<PrinterCorrection> expected;  // empty: refused
        const char* problem;
    } cases[] = {
        {"true printer", {4, 4}, {0, 0}, {1, 1}, PrinterCorrection{0, 0, 100, 100}, ""},
        {"shifted right and down", {4, 4}, {1.5, 2}, {1, 1}, PrinterCorrection{-1.5, -2, 100, 100}, ""},
        {"shifted left and up, no margins", {0, 0}, {-3, -0.5}, {1, 1}, PrinterCorrection{3, 0.5, 100, 100}, ""},
        {"stretched across, shrunk down", {4, 4}, {0, 0}, {1.01, 0.99}, PrinterCorrection{0, 0, 99.01, 101.01}, ""},
        {"both", {6.35, 4.23}, {2, -1}, {1.02, 1}, PrinterCorrection{-1.96, 1, 98.04, 100}, ""},
        {"offset beyond 20 mm", {4, 4}, {25, 0}, {1, 1}, std::nullopt, "X offset"},
        {"scale below 95 %", {4, 4}, {0, 0}, {1, 1.10}, std::nullopt, "Y scale"},
        {"scale above 105 %", {4, 4}, {0, 0}, {0.90, 1}, std::nullopt, "X scale"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CalibrationMeasurement m;
        m.cross1 = printed(layout.cross1 - c.origin, c.origin, c.error, c.stretch);
        m.cross2 = printed(layout.cross2 - c.origin, c.origin, c.error, c.stretch);
        m.rulerXMm = 100 * c.stretch.x();
        m.rulerYMm = 100 * c.stretch.y();
        const CorrectionResult r = correctionFromMeasurement(m, c.origin, layout);
        if (!c.expected) {
            EXPECT_FALSE(r.correction);
            EXPECT_TRUE(r.problem.contains(c.problem)) << r.problem.toStdString();
            continue;
        }
        ASSERT_TRUE(r.correction) << r.problem.toStdString();
        EXPECT_NEAR(r.correction->offsetXMm, c.expected->offsetXMm, 0.005);
        EXPECT_NEAR(r.correction->offsetYMm, c.expected->offsetYMm, 0.005);
        EXPECT_NEAR(r.correction->scaleXPercent, c.expected->scaleXPercent, 0.005);
        EXPECT_NEAR(r.correction->scaleYPercent, c.expected->scaleYPercent, 0.005);
        // A zone corrected and then printed lands where it was drawn.
        const PrintValue v = correctedPrintValue(twoZones(), *r.correction);
        const QRectF drawn = twoZones().zones[0].rect->mm, corrected = v.zones[0].rect->mm;
        const QPointF landed = printed(corrected.topLeft(), c.origin, c.error, c.stretch) - c.origin;
        EXPECT_NEAR(landed.x(), drawn.x(), 0.02);
        EXPECT_NEAR(landed.y(), drawn.y(), 0.02);
        EXPECT_NEAR(corrected.width() * c.stretch.x(), drawn.width(), 0.02);
    }
    CalibrationMeasurement noRuler;
    noRuler.rulerXMm = 0;
    EXPECT_TRUE(correctionFromMeasurement(noRuler, {}).problem.contains("positive"));
}

TEST(PrinterCalibration, CorrectionScalesAboutTheCornerThenMoves) {
    const PrintValue v = twoZones();
    EXPECT_EQ(correctedPrintValue(v, {}).zones[0].rect, v.zones[0].rect);
    const PrintValue c = correctedPrintValue(v, {1, -2, 102, 98});
    EXPECT_EQ(c.zones[0].rect->mm, QRectF(10 * 1.02 + 1, 20 * 0.98 - 2, 102, 49));
    EXPECT_EQ(c.zones[0].pieces[0].rect->mm, QRectF(10 * 1.02 + 1, 20 * 0.98 - 2, 60 * 1.02, 49));
    EXPECT_EQ(c.zones[1].rect->mm, QRectF(120 * 1.02 + 1, 30 * 0.98 - 2, 40 * 1.02, 40 * 0.98));
    // The pictures go as they are; only where they are stretched to changes.
    EXPECT_EQ(c.zones[0].pieces[0].picture.source().cacheKey(),
              v.zones[0].pieces[0].picture.source().cacheKey());
    EXPECT_EQ(c.zones[1].outline, OutlineShape::Circle);

    // Scaled more across than down, a disc's cut line is stretched with its picture.
    const auto outlines = [](const PrintValue& value) {
        test::RecordingSurface surface;
        StampaCopertina(value, &surface, [] {});
        std::vector<test::RecordingSurface::Op> found;
        for (const auto& op : surface.ops)
            if (op.kind == "circle" || op.kind == "ellipse") found.push_back(op);
        return found;
    };
    const auto plain = outlines(v), stretched = outlines(c);
    ASSERT_EQ(plain.size(), 1u);
    ASSERT_EQ(stretched.size(), 1u);
    EXPECT_EQ(plain[0].kind, "circle");
    EXPECT_EQ(stretched[0].kind, "ellipse");
    EXPECT_EQ(stretched[0].rect, QRectF(120 * 1.02 + 1, 30 * 0.98 - 2, 40 * 1.02, 40 * 0.98));
}

// The correction is measured across (X) and along (Y) the upright sheet, from its
// printable corner. A turned page lies on the sheet a quarter turn anticlockwise,
// so X acts along the page's height and Y along its width, the other way round.
TEST(PrinterCalibration, OnATurnedPageTheCorrectionActsInTheUprightSheetsAxes) {
    const PaperArea upright{QSizeF(210, 297), QRectF(3, 4, 200, 285)};  // margins 3, 4, 7, 8
    // The same sheet turned: the upright bottom margin (8) is the page's left.
    const PaperArea turned{QSizeF(297, 210), QRectF(8, 3, 285, 200)};
    const PrinterCorrection c{2, -1.5, 101, 99};
    const QTransform onUpright = correctionOnPage(c, upright, upright);
    EXPECT_EQ(onUpright.map(QPointF(10, 20)), QPointF(10 * 1.01 + 2, 20 * 0.99 - 1.5));

    const QTransform onTurned = correctionOnPage(c, turned, upright);
    // A point on the turned page, in millimetres from its printable corner, and
    // where it lies on the upright sheet from the upright printable corner.
    const auto onSheet = [&](QPointF p) {
        const QPointF page = p + turned.printableMm.topLeft();
        return QPointF(page.y(), 297 - page.x()) - upright.printableMm.topLeft();
    };
    for (const QPointF p : {QPointF(0, 0), QPointF(50, 20), QPointF(274, 183)}) {
        const QPointF before = onSheet(p), after = onSheet(onTurned.map(p));
        EXPECT_NEAR(after.x(), before.x() * 1.01 + 2, 1e-9) << p.x() << "," << p.y();
        EXPECT_NEAR(after.y(), before.y() * 0.99 - 1.5, 1e-9) << p.x() << "," << p.y();
    }
    // A zone's width on the turned page lies along the sheet: it takes ScaleY.
    const PrintValue moved = transformedPrintValue(twoZones(), onTurned);
    EXPECT_NEAR(moved.zones[0].rect->mm.width(), 100 * 0.99, 1e-9);
    EXPECT_NEAR(moved.zones[0].rect->mm.height(), 50 * 1.01, 1e-9);
}
