// SPDX-License-Identifier: GPL-3.0-or-later
// Framing a picture in its zone: the gestures' rule, the cut it makes, quarter
// turns of the slot's pixels, and a slim cover's pieces cut from the framed picture.
#include "model/FramingEdit.h"
#include "model/PictureFit.h"
#include "model/Zones.h"
#include "support/Pictures.h"
#include "support/SessionFixture.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace vsm;

namespace {

// A 400 x 300 picture on a square zone: the Fill cut is 300 x 300 at 100 %,
// 150 x 150 at 200 %.
const FramingEdit kSquareZone(QSize(400, 300), QSizeF(120, 120));

Framing at(double x, double y, double zoom = 1) { return {QPointF(x, y), zoom, 0}; }

// White, with a black square of 10 pixels centred on the mark.
QImage markedPicture(QSize size, QPoint mark) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter(&image).fillRect(QRect(mark - QPoint(5, 5), QSize(10, 10)), Qt::black);
    return image;
}

}  // namespace

// A press that moves less than the drag distance is a click; dragging moves the
// picture with the mouse and stops at the picture's edges; zooming keeps within
// 100 % and 400 %; a double-click recentres and keeps the turns.
TEST(FramingEdit, GesturesMoveZoomAndRecentreWithoutAGap) {
    EXPECT_FALSE(FramingEdit::isDrag(QPoint(2, 3), 10));
    EXPECT_TRUE(FramingEdit::isDrag(QPoint(6, -4), 10));
    EXPECT_TRUE(FramingEdit::isDrag(QPoint(1, 0), 0));
    EXPECT_FALSE(FramingEdit::isDrag(QPoint(0, 0), 0));

    const QSizeF onePerPixel(1, 1);
    const struct {
        const char* name;
        Framing from;
        QPointF moved;
        Framing to;
    } drags[] = {
        // 100 slack pixels across, none down: 25 pixels right shows 25 more on the left.
        {"right", at(0, 0), QPointF(25, 0), at(-0.5, 0)},
        {"left", at(0, 0), QPointF(-50, 0), at(1, 0)},
        {"past the edge", at(-0.5, 0), QPointF(500, 0), at(-1, 0)},
        {"down, no room", at(0, 0), QPointF(0, 40), at(0, 0)},
        // At 200 % the room is 250 across and 150 down.
        {"zoomed", at(0, 0, 2), QPointF(-25, 15), at(0.2, -0.2, 2)},
    };
    for (const auto& d : drags)
        EXPECT_EQ(kSquareZone.dragged(d.from, d.moved, onePerPixel), d.to) << d.name;
    // Display pixels count as the zone shows the picture: two picture pixels each.
    EXPECT_EQ(kSquareZone.dragged(at(0, 0), QPointF(25, 0), QSizeF(2, 2)), at(-1, 0));

    EXPECT_NEAR(kSquareZone.zoomed(at(0, 0), 1).zoom, 1.1, 1e-12);
    EXPECT_EQ(kSquareZone.zoomed(at(0, 0), -3).zoom, Framing::kLeastZoom);
    EXPECT_EQ(kSquareZone.zoomed(at(0, 0), 40).zoom, Framing::kMostZoom);
    // Zooming keeps the point at the centre: at the left edge at 100 % (slack 100,
    // centre at x 150), 200 % has slack 250, so that point is at pan -0.4.
    const Framing in = kSquareZone.zoomed(at(-1, 0), 7);  // 1.1^7 = 1.95
    const Framing twice = kSquareZone.zoomed(at(-1, 0, 2), 0);
    EXPECT_EQ(twice.pan, QPointF(-1, 0)) << "no zoom step keeps the pan";
    EXPECT_LT(in.pan.x(), -0.3);
    EXPECT_GT(in.pan.x(), -0.5);
    // Zooming out to 100 % brings the cut back within the picture.
    // Zooming out keeps the centre too, within the room that is left: from 400 %
    // (room 325 by 225) to 100 % (100 by none).
    const Framing out = kSquareZone.zoomed(at(0.2, -0.9, 4), -20);
    EXPECT_EQ(out.zoom, 1);
    EXPECT_NEAR(out.pan.x(), 0.65, 1e-12);
    EXPECT_EQ(out.pan.y(), 0);

    const Framing turnedAndMoved{QPointF(0.3, -1), 3, 2};
    EXPECT_EQ(FramingEdit::recentred(turnedAndMoved), (Framing{QPointF(), 1, 2}));
}

// The cut at a pan and zoom: the part of the picture the framing names, in the
// picture's pixels, never leaving it.
TEST(FittedPicture, FillCutsWhereThePanAndZoomPutIt) {
    const ComposedPicture picture(test::solidPicture(400, 300, Qt::gray));
    const QSizeF square(120, 120), wide(240, 60);
    const struct {
        Framing framing;
        QSizeF zone;
        QRect cut;
    } cases[] = {
        {at(0, 0), square, QRect(50, 0, 300, 300)},
        {at(-1, 0), square, QRect(0, 0, 300, 300)},
        {at(1, 1), square, QRect(100, 0, 300, 300)},
        {at(0, 0, 2), square, QRect(125, 75, 150, 150)},
        {at(1, -1, 2), square, QRect(250, 0, 150, 150)},
        {at(0.5, 0.5, 4), square, QRect(244, 169, 75, 75)},
        {at(0, -1), wide, QRect(0, 0, 400, 100)},
        {at(0, 1), wide, QRect(0, 200, 400, 100)},
        {at(-1, 0, 2), wide, QRect(0, 125, 200, 50)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.framing.pan.x() << "," << c.framing.pan.y() << " x"
                                        << c.framing.zoom);
        EXPECT_EQ(fittedPicture(picture, FitMode::Fill, c.zone, c.framing).crop(), c.cut);
    }
    // Stretch and Fit ignore the pan and zoom.
    const Framing moved = at(1, 1, 3);
    EXPECT_EQ(fittedPicture(picture, FitMode::Stretch, square, moved), picture);
    EXPECT_EQ(fittedPicture(picture, FitMode::Fit, square, moved).crop(), QRect(0, -50, 400, 400));
    // A zoomed picture prints with fewer of its pixels to the inch.
    const QSizeF cd(120.65, 120.65);  // 4.75 inches
    EXPECT_NEAR(printedPixelsPerInch(picture, FitMode::Fill, cd, at(0, 0, 2)), 150 / 4.75, 0.5);
}

// Turns go into the slot's pixels once, on top of what the picture was; putting
// another file in starts upright, the same file again keeps its turns.
TEST(PictureSlots, TurnsTurnThePixelsOnceAndAnotherFileStartsUpright) {
    const QImage marked = markedPicture(QSize(40, 20), QPoint(5, 5));  // top left
    PictureSlots held;
    held.put(1, marked, "/p/a.png");
    held.turnTo(1, 1);
    const ComposedPicture& once = held[1].picture;
    ASSERT_EQ(QSize(once.width(), once.height()), QSize(20, 40));
    EXPECT_EQ(test::inkCentre(once.render(QSize(20, 40))), QPointF(15, 5));  // top right
    EXPECT_EQ(held.master, once) << "slot 1's master turns along";
    const qint64 turnedKey = once.source().cacheKey();
    held.turnTo(1, 5);  // the same as one turn: nothing to do
    EXPECT_EQ(held[1].picture.source().cacheKey(), turnedKey);
    held.turnTo(1, -1);  // three turns: the mark at the bottom left
    EXPECT_EQ(test::inkCentre(held[1].picture.render(QSize(20, 40))), QPointF(5, 35));
    EXPECT_EQ(held[1].framing.turns, 3);

    held[1].framing.zoom = 2;
    held.put(1, marked, "/p/a.png");
    EXPECT_EQ(held[1].framing.turns, 3);
    EXPECT_EQ(held[1].framing.zoom, 2);
    EXPECT_EQ(held[1].picture.width(), 20);
    held.put(1, marked, "/p/b.png");
    EXPECT_TRUE(held[1].framing.isPlain());
    EXPECT_EQ(held[1].picture.width(), 40);
}

// A slim cover's back, spine and front are cut from the framed picture: panned
// to the right, the spine shows the picture's right-hand part that the panned
// front cover's middle shows.
TEST(SlimPieces, AreCutFromTheFramedPicture) {
    test::SessionFixture f;
    constexpr int kSlim = 1;
    Session& s = f.session;
    s.pictureSlots.put(1, test::solidPicture(3000, 1000, Qt::gray), "/p/wide.png");
    s.pictureSlots[1].mode = FitMode::Fill;
    f.refresh(kSlim);
    const QRect centredSpine = s.preview.image6.picture.crop();
    const QRect centredCut = s.preview.image1.picture.crop();
    s.pictureSlots[1].framing = at(1, 0);
    f.refresh(kSlim);
    const QRect cut = s.preview.image1.picture.crop();
    const QRect spine = s.preview.image6.picture.crop();
    EXPECT_EQ(cut.right(), 2999);
    EXPECT_EQ(cut.size(), centredCut.size());
    EXPECT_EQ(spine.size(), centredSpine.size());
    EXPECT_EQ(spine.x() - centredSpine.x(), cut.x() - centredCut.x()) << "the spine moves along";
    EXPECT_NEAR(spine.center().x(), cut.center().x(), 1) << "and stays in the middle";
    EXPECT_TRUE(cut.contains(s.preview.image4.picture.crop()));
    EXPECT_TRUE(cut.contains(s.preview.image7.picture.crop()));
}
