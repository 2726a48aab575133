// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/PrintableAreaCheck.h"

#include "settings/UiText.h"
#include "support/TwoZoneCover.h"

#include <gtest/gtest.h>

using namespace vsm;
using test::twoZones;

TEST(PrinterCalibration, ZonesOutsideThePrintableAreaAreListedWithTheirOverrun) {
    PrintValue v = twoZones();
    const QSizeF area(200, 287);
    EXPECT_TRUE(zonesOutside(v, area).empty());
    // The disc zone moved 3 mm past the right edge; a cover piece 3 mm above the top.
    v.zones[1].rect = MmRect::of(163, 30, 40, 40);
    v.zones[0].pieces[0].rect = MmRect::of(10, -3, 60, 50);
    const auto outside = zonesOutside(v, area);
    ASSERT_EQ(outside.size(), 2u);
    EXPECT_EQ(outside[0].zone, 1);
    EXPECT_NEAR(outside[0].mm, 3, 1e-9);
    EXPECT_EQ(outside[1].zone, 2);
    EXPECT_NEAR(outside[1].mm, 3, 1e-9);
    EXPECT_EQ(outside[0].beyondMm, QMarginsF(0, 3, 0, 0));
    EXPECT_EQ(outside[1].beyondMm, QMarginsF(0, 0, 3, 0));
    UiText texts;
    texts.set(116, "Outside:");
    texts.set(118, "Print anyway?");
    texts.set(147, "Zone %1: %2 mm past left");
    texts.set(148, "Zone %1: %2 mm past right");
    texts.set(149, "Zone %1: %2 mm past top");
    texts.set(150, "Zone %1: %2 mm past bottom");
    texts.set(151, "%1 would hold it.");
    EXPECT_EQ(overrunWarning(outside, texts),
              "Outside:\nZone 1: 3.0 mm past top\nZone 2: 3.0 mm past right\n\nPrint anyway?");
    // A zone past two edges names both; a paper that holds the cover is named.
    v.zones[1].rect = MmRect::of(-1.26, 30, 202.5, 40);
    EXPECT_EQ(overrunWarning(zonesOutside(v, area), texts, "Legal"),
              "Outside:\nZone 1: 3.0 mm past top\nZone 2: 1.3 mm past left\n"
              "Zone 2: 1.2 mm past right\nLegal would hold it.\n\nPrint anyway?");
}

// Papers as a Letter printer lists them, upright, with 4.23 mm margins.
std::vector<NamedPaper> letterPrinterPapers() {
    const auto paper = [](const char* name, double w, double h) {
        return NamedPaper{name, PaperArea{QSizeF(w, h), QRectF(4.23, 4.23, w - 8.46, h - 8.46)}};
    };
    return {paper("Tabloid", 279.4, 431.8), paper("US Letter", 215.9, 279.4),
            paper("US Legal", 215.9, 355.6), paper("A5", 148, 210)};
}

TEST(PrinterCalibration, TheSmallestPaperThatHoldsTheCoverCentredIsNamed) {
    const struct {
        QSizeF cover;
        bool turned;
        const char* paper;
    } cases[] = {
        {{274, 183}, true, "US Legal"},     // a DVD box, landscape
        {{183, 274}, false, "US Legal"},    // the same upright
        {{274, 183}, false, ""},            // upright, none is wide enough
        {{120, 120}, false, "A5"},          // a CD card fits them all
        {{207.4, 120}, false, "US Letter"}, // just inside Letter's margins
        {{207.5, 120}, false, "Tabloid"},   // just beyond them
        {{300, 500}, false, ""},            // nothing holds it
    };
    for (const auto& c : cases)
        EXPECT_EQ(paperThatHolds(c.cover, c.turned, letterPrinterPapers()), c.paper)
            << c.cover.width() << "x" << c.cover.height() << " turned " << c.turned;
}

// Someone printing on Letter is told of Legal before A4, though A4 is smaller;
// on a millimetre paper the A series comes first.
TEST(PrinterCalibration, ThePaperNamedIsMeasuredAsTheOneInThePrinter) {
    std::vector<NamedPaper> papers = letterPrinterPapers();
    papers.push_back({"A4", PaperArea{QSizeF(210, 297), QRectF(4.23, 4.23, 201.54, 288.54)}});
    papers.push_back({"A3", PaperArea{QSizeF(297, 420), QRectF(4.23, 4.23, 288.54, 411.54)}});
    const struct {
        QSizeF printingOn;
        QSizeF cover;
        const char* paper;
    } cases[] = {
        {{215.9, 279.4}, {183, 274}, "US Legal"},  // a DVD box on Letter
        {{279.4, 215.9}, {183, 274}, "US Legal"},  // the same, the page turned
        {{148, 210}, {183, 274}, "A4"},            // on A5
        {{215.9, 279.4}, {230, 300}, "Tabloid"},   // too wide for Legal
        {{148, 210}, {230, 300}, "A3"},
        {{148, 210}, {270, 420}, "Tabloid"},       // no millimetre paper holds it
    };
    for (const auto& c : cases)
        EXPECT_EQ(paperThatHolds(c.cover, false, papers, c.printingOn), c.paper)
            << c.printingOn.width() << " " << c.cover.width() << "x" << c.cover.height();
    for (const QSizeF inch : {QSizeF(215.9, 279.4), QSizeF(215.9, 355.6), QSizeF(279.4, 431.8),
                              QSizeF(184.15, 266.7)})
        EXPECT_TRUE(isInchPaper(inch)) << inch.width();
    for (const QSizeF mm : {QSizeF(210, 297), QSizeF(297, 420), QSizeF(148, 210), QSizeF(176, 250)})
        EXPECT_FALSE(isInchPaper(mm)) << mm.width();
}

TEST(PrinterCalibration, CentringPutsTheTrimInTheSheetsMiddle) {
    PrintValue v = twoZones();
    v.zones[0].pieces[0].bleedMm = QMarginsF(3, 3, 0, 3);
    v.zones[0].pieces[0].rect = MmRect::of(7, 17, 63, 56);  // trim 10, 20, 60 x 50
    const PaperArea letter{QSizeF(279.4, 215.9), QRectF(4.23, 4.23, 270.94, 207.44)};
    const PrintValue centred = centredOnSheet(v, letter);
    // The trim spans 10..160 across and 20..70 down: 150 x 50.
    const QRectF trim = coverTrim(centred).translated(letter.printableMm.topLeft());
    EXPECT_NEAR(trim.center().x(), 279.4 / 2, 1e-9);
    EXPECT_NEAR(trim.center().y(), 215.9 / 2, 1e-9);
    EXPECT_EQ(coverTrim(centred).size(), QSizeF(150, 50));
    const QPointF shift = centred.zones[1].rect->mm.topLeft() - v.zones[1].rect->mm.topLeft();
    EXPECT_EQ(centred.zones[0].pieces[0].rect->mm, v.zones[0].pieces[0].rect->mm.translated(shift));
}
