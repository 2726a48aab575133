// SPDX-License-Identifier: GPL-3.0-or-later
// What each case model's zones are on the shipped catalogue: the slots that fill
// them, their printed rectangles, their shapes and their panels.
#include "model/CaseKinds.h"
#include "model/CoverCatalogue.h"
#include "model/Zones.h"
#include "support/SessionFixture.h"

#include <gtest/gtest.h>

using namespace vsm;

namespace {

using F = ZoneShape::Form;

struct ZoneRow {
    double left, top, width, height;
};

struct PanelRow {
    double back, spine, front;  // zone 1's panel widths; 0: no such panel
};

struct Row {
    F form;
    std::vector<ZoneRow> zones;  // zone i is fed by slot i + 1
    PanelRow panels;
    double strips = 0;  // zone 2's side strips, a spine at each edge; 0: none
};

// Per record: shape, zones (place and size in mm), zone 1's panel widths, zone 2's
// side strips.
const Row kRows[] = {
    /*  0 */ {F::Rectangle, {{8, 10, 274, 183}}, {130, 14, 130}},
    /*  1 */ {F::Rectangle, {{11, 10, 267, 183}}, {130, 7, 130}},
    /*  2 */ {F::Rectangle, {{10, 10, 269, 183}}, {130, 9, 130}},
    /*  3 */ {F::Rectangle, {{40, 10, 121, 120}, {26, 145, 151, 118}}, {0, 0, 0}, 7},
    /*  4 */ {F::Rectangle, {{40, 10, 121, 120}, {32, 145, 138, 118}}, {0, 0, 0}},
    /*  5 */ {F::Rectangle, {{24, 41, 242, 120}}, {121, 0, 121}},
    /*  6 */ {F::Rectangle, {{41, 10, 120, 120}, {26, 145, 150, 117}}, {0, 0, 0}, 7.0 / 151 * 150},
    /*  7 */ {F::Rectangle, {{41, 10, 120, 120}, {33, 145, 137, 117}}, {0, 0, 0}},
    /*  8 */ {F::Rectangle, {{22, 10, 244, 182}}, {122, 0, 122}},
    /*  9 */ {F::Rectangle, {{27, 6, 235, 190}}, {105, 25, 105}},
    /* 10 */ {F::Disc, {{42, 10, 117, 117}}, {0, 0, 0}},
    /* 11 */ {F::Disc, {{42, 10, 117, 117}, {42, 147, 117, 117}}, {0, 0, 0}},
    /* 12 */ {F::Disc, {{61, 10, 80, 80}}, {0, 0, 0}},
    /* 13 */ {F::Disc, {{61, 10, 80, 80}, {61, 100, 80, 80}}, {0, 0, 0}},
    /* 14 */ {F::Disc, {{61, 10, 80, 80}, {61, 100, 80, 80}, {61, 190, 80, 80}}, {0, 0, 0}},
    /* 15 */ {F::Rectangle, {{10, 27, 270, 148}}, {128, 14, 128}},
    /* 16 */ {F::Rectangle, {{4, 10, 282, 183}}, {130, 22, 130}},
    /* 17 */ {F::Rectangle, {{1, 10, 287, 183}}, {130, 27, 130}},
    /* 18 */ {F::Rectangle, {{39, 14, 211, 173}}, {98.5, 14, 98.5}},
    /* 19 */ {F::Rectangle, {{14, 10, 261, 183}}, {128, 5, 128}},
    /* 20 */ {F::Rectangle, {{16, 27, 258, 148}}, {125.5, 7, 125.5}},
    /* 21 */ {F::Rectangle, {{14, 27, 260, 148}}, {125.5, 9, 125.5}},
};

// The panels side by side fill the zone, with the kinds and widths expected.
void expectPanels(const Zone& zone, const std::vector<std::pair<PanelKind, double>>& expected) {
    if (expected.empty()) {
        EXPECT_TRUE(zone.panels.empty());
        return;
    }
    ASSERT_EQ(zone.panels.size(), expected.size());
    double left = 0;
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(zone.panels[i].kind, expected[i].first);
        EXPECT_DOUBLE_EQ(zone.panels[i].leftMm, left);
        EXPECT_DOUBLE_EQ(zone.panels[i].widthMm, expected[i].second);
        left += zone.panels[i].widthMm;
    }
    EXPECT_DOUBLE_EQ(left, zone.sizeMm.width());
}

class ZonesOf : public ::testing::TestWithParam<int> {
protected:
    test::SessionFixture fixture;
    const CoverCatalogue& catalogue() const { return fixture.session.catalogue; }
};

}  // namespace

TEST_P(ZonesOf, GivesEachModelsSlotsRectanglesShapeAndPanels) {
    const int model = GetParam();
    const Row& row = kRows[model];
    const std::vector<Zone> zones = zonesOf(catalogue(), model);
    ASSERT_EQ(zones.size(), row.zones.size());
    for (size_t i = 0; i < zones.size(); ++i) {
        SCOPED_TRACE(i);
        const ZoneRow& z = row.zones[i];
        EXPECT_EQ(zones[i].slot, int(i) + 1);
        EXPECT_EQ(zones[i].rectMm(), QRectF(z.left, z.top, z.width, z.height));
        EXPECT_EQ(zones[i].shape.form(), row.form);
        if (i > 1) EXPECT_TRUE(zones[i].panels.empty());
    }
    std::vector<std::pair<PanelKind, double>> first;
    for (auto [kind, width] : {std::pair{PanelKind::Back, row.panels.back},
                               {PanelKind::Spine, row.panels.spine},
                               {PanelKind::Front, row.panels.front}})
        if (width > 0) first.emplace_back(kind, width);
    expectPanels(zones.front(), first);
    if (zones.size() < 2) return;
    const double w = zones[1].sizeMm.width();
    if (row.strips == 0) expectPanels(zones[1], {});
    else
        expectPanels(zones[1], {{PanelKind::Spine, row.strips},
                                {PanelKind::Back, w - 2 * row.strips},
                                {PanelKind::Spine, row.strips}});
}

INSTANTIATE_TEST_SUITE_P(EveryModel, ZonesOf, ::testing::Range(0, CoverCatalogue::kModelRecords));

// A zone's picture is fitted to its own size; a slim cover's to the reference
// box's full cover, of which its back is a share, at its own height.
TEST(ZonePicture, IsTheZonesOwnOrForASlimCoverTheReferenceBoxes) {
    test::SessionFixture fixture;
    const CoverCatalogue& c = fixture.session.catalogue;
    ASSERT_EQ(referenceBox(c), c.model(0));
    EXPECT_EQ(zonesOf(c, 4)[1].pictureMm, QSizeF(138, 118));
    EXPECT_EQ(zonesOf(c, 1)[0].pictureMm, QSizeF(274 * 130 / 129.8, 183));
    EXPECT_EQ(zonesOf(c, 20)[0].pictureMm, QSizeF(274 * 125.5 / 129.8, 148));
    EXPECT_TRUE(zonesOf(c, -1).empty());
    EXPECT_TRUE(zonesOf(c, CoverCatalogue::kCapacity).empty());
    EXPECT_FALSE(zoneOfSlot(c, 1, 2).has_value());
    EXPECT_EQ(zoneOfSlot(c, 14, 3)->rectMm(), QRectF(61, 190, 80, 80));
}

// A record whose place text cannot be read has a zone with no printed rectangle;
// an empty size has no picture size.
TEST(ZonePlace, UnreadableOrEmptyIsNothing) {
    CoverCatalogue c;
    c.models[0].zone1Left = QStringLiteral("1e20");
    c.models[0].zone1Top = QStringLiteral("10");
    EXPECT_FALSE(zonesOf(c, 0)[0].rectMm().has_value());
    EXPECT_FALSE(zonesOf(c, 0)[0].pictureMm.has_value());
    EXPECT_EQ(placeOf(QStringLiteral("12.5mm"), QStringLiteral("13.5")), QPointF(12, 14));
}

// The disc is as wide as its zone and at its top, its hole a share of its width;
// a bleed grows the disc and shrinks the hole by the same millimetres.
TEST(ZoneShapeClip, DiscAtTheTopWithItsHoleAndGrownByTheBleed) {
    const ZoneShape disc(F::Disc);
    EXPECT_EQ(disc.clip(QSizeF(117, 117), 15), (DiscMask{QRectF(0, 0, 1, 1), 15.0 / 117}));
    EXPECT_EQ(disc.clip(QSizeF(100, 125), 20), (DiscMask{QRectF(0, 0, 1, 0.8), 0.2}));
    EXPECT_FALSE(disc.clip(QSizeF(0, 117), 15).has_value());
    EXPECT_FALSE(ZoneShape(F::Rectangle).clip(QSizeF(117, 117), 15).has_value());
    EXPECT_EQ(ZoneShape::discOutline(QRectF(42, 10, 117, 130), 1), QRectF(42, 10, 117, 117));
    EXPECT_EQ(ZoneShape::discOutline(QRectF(42, 10, 100, 100), 1.5), QRectF(42, 10, 100, 150));
    EXPECT_EQ(zoneShapeNamed(kCircle), disc);
    EXPECT_EQ(zoneShapeNamed(QStringLiteral("Rettangolo")), ZoneShape(F::Rectangle));

    const DiscMask grown = ZoneShape::grown(DiscMask{QRectF(0, 0, 1, 1), 0.2},
                                            QRectF(0, 0, 100, 100), QRectF(-3, -3, 106, 106), 3);
    EXPECT_EQ(grown.disc, QRectF(0, 0, 1, 1));
    EXPECT_DOUBLE_EQ(grown.hole, 14.0 / 106);
    EXPECT_EQ(ZoneShape::grown(DiscMask{QRectF(0, 0, 1, 1), 0.02}, QRectF(0, 0, 100, 100),
                               QRectF(-3, -3, 106, 106), 3)
                  .hole,
              0);
}

// A disc's outline is drawn in the disc's rectangle, a rectangle's in its own;
// a correction that scales the axes apart stretches the disc's outline.
TEST(ZoneShapeOutline, BoundsAndStretch) {
    const struct {
        F form;
        QRectF zone, bounds;
    } rows[] = {
        {F::Disc, QRectF(42, 10, 117, 117), QRectF(42, 10, 117, 117)},
        {F::Disc, QRectF(840, 200, 2340, 2600), QRectF(840, 200, 2340, 2340)},
        {F::Rectangle, QRectF(8, 10, 274, 183), QRectF(8, 10, 274, 183)},
    };
    for (const auto& r : rows) EXPECT_EQ(ZoneShape(r.form).outlineBounds(r.zone), r.bounds);
    EXPECT_DOUBLE_EQ(ZoneShape::stretchUnder(QTransform()), 1);
    EXPECT_DOUBLE_EQ(ZoneShape::stretchUnder(QTransform(1.01, 0, 0, 0.99, 2, -1.5)), 0.99 / 1.01);
    EXPECT_DOUBLE_EQ(ZoneShape::stretchUnder(QTransform(-2, 0, 0, 1, 0, 0)), 0.5);
}

// The slim pieces are cut from the reference box's full cover: two faces and
// the middle strip; without a box of some width there is nothing to cut.
TEST(SlimPiecesOnBox, MeasuredOnTheReferenceBox) {
    test::SessionFixture fixture;
    CoverCatalogue& c = fixture.session.catalogue;
    const auto on = slimPiecesOnBox(c);
    ASSERT_TRUE(on.has_value());
    EXPECT_EQ(on->boxWidthMm, 274);
    EXPECT_EQ(on->pieceMm, 129.8);
    EXPECT_EQ(on->spineMm, 14);
    c.model(referenceBoxRecord())->zone1Width = 0;
    EXPECT_FALSE(slimPiecesOnBox(c).has_value());
}

// One zone of every model carries the back text, inside its place less the
// margin: a wrap cover's back panel, the tray card between its side strips, a
// whole inlay, a booklet's inside page, the band of a disc below its hole.
TEST_P(ZonesOf, GiveTheBackTextItsPlace) {
    const int model = GetParam();
    const std::vector<Zone> zones = zonesOf(catalogue(), model);
    constexpr double hole = 41, m = kBackTextMarginMm;
    int carriers = 0;
    for (const Zone& z : zones) {
        const auto area = z.backTextAreaMm(hole);
        if (!area) continue;
        ++carriers;
        const QRectF zone(QPointF(), z.sizeMm);
        EXPECT_TRUE(zone.adjusted(m, m, -m, -m).contains(*area));
        switch (z.backText) {
            case BackTextPlace::BackPanel: {
                // Its back panel: before a spine, between a tray card's strips, a
                // booklet's inside page.
                const Panel* back = nullptr;
                for (const Panel& p : z.panels)
                    if (p.kind == PanelKind::Back) back = &p;
                ASSERT_TRUE(back);
                EXPECT_NEAR(area->left(), back->leftMm + m, 1e-9);
                EXPECT_NEAR(area->right(), back->leftMm + back->widthMm - m, 1e-9);
                EXPECT_EQ(area->height(), z.sizeMm.height() - 2 * m);
                for (const Panel& p : z.panels)
                    if (p.kind != PanelKind::Back)
                        EXPECT_FALSE(area->intersects(QRectF(p.leftMm, 0, p.widthMm, 1000)));
                break;
            }
            case BackTextPlace::WholeZone:
                EXPECT_EQ(z.slot, 2);
                EXPECT_EQ(*area, zone.adjusted(m, m, -m, -m));
                break;
            case BackTextPlace::DiscBand: {
                EXPECT_EQ(z.slot, 1);
                const double r = z.sizeMm.width() / 2;
                const QPointF centre(r, r);
                EXPECT_NEAR(area->top() - centre.y(), hole / 2 + m, 1e-9);
                for (const QPointF& corner : {area->bottomLeft(), area->bottomRight()})
                    EXPECT_LE(QLineF(centre, corner).length(), r - m + 1e-9);
                EXPECT_GT(area->width(), area->height());
                break;
            }
            case BackTextPlace::None: ADD_FAILURE(); break;
        }
    }
    EXPECT_EQ(carriers, 1);
}

TEST(BackTextArea, ExactPlacesOnTheShippedCatalogue) {
    test::SessionFixture f;
    const auto areaOf = [&](int model) {
        for (const Zone& z : zonesOf(f.session.catalogue, model))
            if (auto area = z.backTextAreaMm(41)) return *area;
        return QRectF();
    };
    EXPECT_EQ(areaOf(0), QRectF(6, 6, 118, 171));   // the DVD box's back
    EXPECT_EQ(areaOf(3), QRectF(13, 6, 125, 106));  // the tray card, 7 mm strips
    EXPECT_EQ(areaOf(4), QRectF(6, 6, 126, 106));   // the back inlay
    EXPECT_EQ(areaOf(5), QRectF(6, 6, 109, 108));   // the booklet's inside page
    const QRectF band = areaOf(10);                 // a 117 mm disc
    EXPECT_NEAR(band.top(), 58.5 + 26.5, 1e-9);
    EXPECT_NEAR(band.width(), 55, 3);
    EXPECT_NEAR(band.height(), 18, 3);
}
