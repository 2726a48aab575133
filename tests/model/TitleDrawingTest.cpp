// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/CoverCatalogue.h"
#include "model/ImagingEngine.h"
#include "model/TitleDrawing.h"
#include "support/SessionFixture.h"
#include "support/Pictures.h"

#include <QFontMetrics>
#include <QPainter>
#include <QtMath>
#include <gtest/gtest.h>

using namespace vsm;

namespace {

QImage whitePicture(int w, int h) {
    return test::solidPicture(w, h, Qt::white);
}

// Bounding box of the pixels that are clearly coloured (the titles are red).
QRect inkBox(const QImage& image) {
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = line[x];
            if (qRed(p) - qGreen(p) > 80) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

QImage full(const ComposedPicture& p) { return p.render(QSize(p.width(), p.height())); }

}  // namespace

TEST(ImagingEngine, TextAt270ReadsDownwardsLeftOfItsAnchor) {
    ImagingEngine e;
    ASSERT_TRUE(e.loadPicture(ComposedPicture(whitePicture(400, 400))));
    e.setFontName("Liberation Sans");
    e.setFontSize(40);
    e.setTextAngle(270);
    const QString text = "HHHH";
    const int tw = e.textWidth(text), th = e.textHeight(text);
    ASSERT_TRUE(e.drawText(text, 200, 50, 0x0000FF));
    const QRect ink = inkBox(full(e.getPicture()));
    ASSERT_FALSE(ink.isNull());
    EXPECT_GE(ink.left(), 200 - th - 1);
    EXPECT_LE(ink.right(), 200 + 1);
    EXPECT_GE(ink.top(), 50 - 1);
    EXPECT_LE(ink.bottom(), 50 + tw + 1);
    EXPECT_GT(ink.height(), 3 * ink.width());  // a column, not a row

    // Reading downwards: a lone first letter lands at the top of the column.
    ImagingEngine lone;
    lone.loadPicture(ComposedPicture(whitePicture(400, 400)));
    lone.setFontName("Liberation Sans");
    lone.setFontSize(40);
    lone.setTextAngle(270);
    lone.drawText("H          ", 200, 50, 0x0000FF);
    const QRect first = inkBox(full(lone.getPicture()));
    EXPECT_LT(first.bottom(), 50 + tw / 2);
}

TEST(ImagingEngine, TextAt0HasItsTopLeftAtTheAnchorAndFailuresKeepThePicture) {
    ImagingEngine e;
    EXPECT_FALSE(e.drawText("x", 0, 0, 0xFF));  // no picture yet
    EXPECT_FALSE(e.loadPicture(ComposedPicture()));
    e.loadPicture(ComposedPicture(whitePicture(300, 100)));
    e.setFontName("Liberation Sans");
    e.setFontSize(30);
    e.drawText("Title", 20, 10, 0x0000FF);
    const QRect ink = inkBox(full(e.getPicture()));
    EXPECT_GE(ink.left(), 20);
    EXPECT_LE(ink.left(), 24);
    EXPECT_GE(ink.top(), 10);
    EXPECT_LE(ink.bottom(), 10 + e.textHeight("Title"));
    EXPECT_FALSE(e.crop(400, 0, 10, 10));
    EXPECT_EQ(e.width(), 300);
    EXPECT_TRUE(e.crop(100, 0, 50, 100));
    EXPECT_EQ(e.getPicture().crop(), QRect(100, 0, 50, 100));
}

namespace {

struct Titled : test::SessionFixture {
    Titled() {
        session.titles.coverTitleText = "COVER";
        session.titles.spineTitleText = "SPINE TITLE";
        session.titles.fontName = "Liberation Sans";
    }
    void userPicture(int slot, int w, int h) {
        session.pictureSlots.put(slot, whitePicture(w, h), dir.path("/mine.jpg"));
    }
};

}  // namespace

TEST(TitleDrawing, FullCoverSpineOnTheMiddleLineAndCoverInTheRightHalf) {
    Titled f;
    f.userPicture(1, 2740, 1830);
    const ComposedPicture& p = f.refresh(0).preview.image1.picture;
    ASSERT_EQ(p.strokes().size(), 2);
    const TitleStroke& spine = p.strokes()[0];
    const TitleStroke& cover = p.strokes()[1];
    EXPECT_EQ(spine.angle, 270);
    EXPECT_EQ(spine.pixelSize, int(1830 / 311.0 * 15.75));
    EXPECT_EQ(cover.pixelSize, int(1830 / 311.0 * 17.75));
    const QImage image = full(p);
    // Render the two titles apart to measure each.
    const QRect spineInk = inkBox(full(ComposedPicture(whitePicture(2740, 1830)).withStroke(spine)));
    const QRect coverInk = inkBox(full(ComposedPicture(whitePicture(2740, 1830)).withStroke(cover)));
    EXPECT_NEAR(spineInk.center().x(), 1370, 6);
    EXPECT_NEAR(spineInk.center().y(), 915, 12);
    EXPECT_GT(spineInk.height(), spineInk.width());
    EXPECT_GT(coverInk.left(), 1370);
    EXPECT_NEAR(coverInk.center().x(), 1370 + 685, 6);
    EXPECT_NEAR(cover.position.y(), 1830 / 7.0, 0.5);
    EXPECT_TRUE(inkBox(image).contains(spineInk.united(coverInk).adjusted(1, 1, -1, -1)));
}

TEST(TitleDrawing, GroupsDrawWhereTheirCasesNeedThem) {
    Titled f;
    for (int model : {5, 8}) {
        const ComposedPicture& p = f.refresh(model).preview.image1.picture;
        ASSERT_EQ(p.strokes().size(), 1) << model;
        EXPECT_EQ(p.strokes()[0].angle, 0);
    }
    // Front cards: the cover title at one fifth of the height.
    const ComposedPicture& front = f.refresh(4).preview.image1.picture;
    ASSERT_EQ(front.strokes().size(), 1);
    EXPECT_EQ(front.strokes()[0].position.y(), qRound(front.height() / 5.0));
    // Tray cards of models 3 and 6: slot 2 stays undrawn, the mirror zone carries
    // the spine title twice, one in each 7/151 side strip.
    for (int model : {3, 6}) {
        const PreviewControls& p = f.refresh(model).preview;
        EXPECT_TRUE(p.image2.picture.strokes().isEmpty());
        EXPECT_TRUE(p.image8.visible);
        EXPECT_EQ(p.image8.rect, p.image2.rect);
        ASSERT_EQ(p.image8.picture.strokes().size(), 2);
        const int w = p.image8.picture.width();
        const double strip = qRound(7.0 / 151.0 * w);
        const QRect left = inkBox(full(ComposedPicture(whitePicture(w, p.image8.picture.height()))
                                           .withStroke(p.image8.picture.strokes()[0])));
        const QRect right = inkBox(full(ComposedPicture(whitePicture(w, p.image8.picture.height()))
                                            .withStroke(p.image8.picture.strokes()[1])));
        EXPECT_NEAR(left.center().x(), strip / 2, 3);
        EXPECT_NEAR(right.center().x(), w - strip / 2, 3);
    }
    EXPECT_FALSE(f.refresh(4).preview.image8.visible);
    // Slim: spine title on the spine piece, cover title on the front piece.
    const PreviewControls& slim = f.refresh(20).preview;
    ASSERT_EQ(slim.image6.picture.strokes().size(), 1);
    EXPECT_EQ(slim.image6.picture.strokes()[0].angle, 270);
    ASSERT_EQ(slim.image7.picture.strokes().size(), 1);
    EXPECT_TRUE(slim.image4.picture.strokes().isEmpty());
}

TEST(TitleDrawing, FontSizeFollowsThePictureHeight) {
    Titled f;
    f.userPicture(1, 600, 311);
    const int small = f.refresh(4).preview.image1.picture.strokes()[0].pixelSize;
    f.userPicture(1, 1200, 622);
    const int large = f.refresh(4).preview.image1.picture.strokes()[0].pixelSize;
    EXPECT_EQ(small, 17);  // floor(15.75 + 2)
    EXPECT_EQ(large, 35);  // floor(2 * 17.75)
}

TEST(TitleDrawing, SwitchesOffOrEmptyTitlesLeaveThePicturesAlone) {
    Titled f;
    f.session.coverTitleOn = 0;
    f.session.spineTitleOn = 0;
    for (int model : {0, 3, 10, 20}) {
        const PreviewControls& p = f.refresh(model).preview;
        for (const ZoneControl* z : {&p.image1, &p.image2, &p.image6, &p.image7, &p.image8})
            EXPECT_TRUE(z->picture.strokes().isEmpty()) << model;
    }
    f.session.coverTitleOn = 1;
    f.session.titles.coverTitleText.clear();
    const ComposedPicture& p = f.refresh(4).preview.image1.picture;
    ASSERT_EQ(p.strokes().size(), 1);
    EXPECT_EQ(p.strokes()[0].text, " ");
    EXPECT_EQ(full(p), full(p.withoutStrokes()));  // a space draws nothing visible
}

TEST(TitleDrawing, RepeatedRefreshesDoNotDrawTitlesOverThemselves) {
    Titled f;
    for (int i = 0; i < 5; ++i) f.refresh(11);
    const PreviewControls& p = f.session.preview;
    for (const ZoneControl* z : {&p.image1, &p.image2, &p.image3})
        EXPECT_EQ(z->picture.strokes().size(), 1);
}

// A 48-megapixel photo is kept with half its pixels. Titles and slim cuts are
// placed and sized from the photo's own size, so they come out as on the whole
// photo, and a print-size render puts the ink within a pixel of it.
TEST(TitleDrawing, AReducedPhotoTakesTheTitlesAndCutsOfTheWholePhoto) {
    Titled whole, reduced;
    whole.session.pictureSlots.put(1, whitePicture(8000, 6000), "/p/photo.jpg");
    reduced.session.pictureSlots.put(1, ComposedPicture(whitePicture(4000, 3000), QSize(8000, 6000)),
                                     "/p/photo.jpg");
    for (int model : {0, 20}) {
        SCOPED_TRACE(model);
        const PreviewControls& a = whole.refresh(model).preview;
        const PreviewControls& b = reduced.refresh(model).preview;
        for (auto zone : {&PreviewControls::image1, &PreviewControls::image4,
                          &PreviewControls::image6, &PreviewControls::image7}) {
            const ComposedPicture& p = (a.*zone).picture;
            const ComposedPicture& q = (b.*zone).picture;
            EXPECT_EQ(p.crop(), q.crop());
            ASSERT_EQ(p.strokes().size(), q.strokes().size());
            for (int i = 0; i < p.strokes().size(); ++i) {
                EXPECT_EQ(p.strokes()[i].pixelSize, q.strokes()[i].pixelSize);
                EXPECT_EQ(p.strokes()[i].position, q.strokes()[i].position);
            }
            if (p.strokes().isEmpty()) continue;
            // The zone at 300 dpi: a box cover is 273 mm wide, about 3220 pixels.
            const QSize print(p.width() * 3220 / 8000, p.height() * 3220 / 8000);
            const QRect inkA = inkBox(p.render(print)), inkB = inkBox(q.render(print));
            EXPECT_LE(std::abs(inkA.left() - inkB.left()), 1);
            EXPECT_LE(std::abs(inkA.top() - inkB.top()), 1);
            EXPECT_LE(std::abs(inkA.right() - inkB.right()), 1);
            EXPECT_LE(std::abs(inkA.bottom() - inkB.bottom()), 1);
        }
    }
}

// A part of a reduced picture shows the same pixels as that part of the whole.
TEST(ComposedPicture, PartsOfAReducedPictureShowTheSamePlaces) {
    const auto halfBlue = [](int w, int h) {
        QImage image = whitePicture(w, h);
        QPainter(&image).fillRect(0, 0, w / 2, h, Qt::blue);
        return image;
    };
    const ComposedPicture whole(halfBlue(800, 600));
    const ComposedPicture reduced(halfBlue(200, 150), QSize(800, 600));
    EXPECT_EQ(reduced.width(), 800);
    for (const QRect part : {QRect(0, 0, 800, 600), QRect(300, 0, 200, 600), QRect(360, 100, 80, 50)}) {
        SCOPED_TRACE(part.x());
        const QImage a = whole.cropped(part).render(part.size());
        const QImage b = reduced.cropped(part).render(part.size());
        for (int x : {0, part.width() / 2 - 6, part.width() / 2 + 6, part.width() - 1}) {
            const bool blueA = qBlue(a.pixel(x, 10)) > 200 && qRed(a.pixel(x, 10)) < 100;
            const bool blueB = qBlue(b.pixel(x, 10)) > 200 && qRed(b.pixel(x, 10)) < 100;
            EXPECT_EQ(blueA, blueB) << x;
        }
    }
}

namespace {

constexpr double kPrintDpi = 300;
const QString kLongTitle = "Summer Holidays 2024";

// A title's ink on paper in millimetres from its picture's top left corner: the
// stroke alone, on a canvas reaching 10 mm beyond each edge of the picture,
// rendered at 300 dpi of the picture's printed size; ink past its edges shows.
QRectF inkOnPaperMm(const ComposedPicture& picture, const TitleStroke& stroke, QSizeF printedMm) {
    const double mmPerPxX = printedMm.width() / picture.width();
    const double mmPerPxY = printedMm.height() / picture.height();
    const int mx = qCeil(10 / mmPerPxX), my = qCeil(10 / mmPerPxY);
    TitleStroke shifted = stroke;
    shifted.position += QPoint(mx, my);
    const ComposedPicture canvas =
        ComposedPicture(whitePicture(picture.width() + 2 * mx, picture.height() + 2 * my))
            .withStroke(shifted);
    const double sx = kPrintDpi / 25.4 * mmPerPxX, sy = kPrintDpi / 25.4 * mmPerPxY;
    const QRect ink =
        inkBox(canvas.render(QSize(qRound(canvas.width() * sx), qRound(canvas.height() * sy))));
    if (ink.isNull()) return {};
    return QRectF((ink.left() / sx - mx) * mmPerPxX, (ink.top() / sy - my) * mmPerPxY,
                  ink.width() / sx * mmPerPxX, ink.height() / sy * mmPerPxY);
}

struct LongTitles : Titled {
    LongTitles() {
        session.titles.coverTitleText = kLongTitle;
        session.titles.spineTitleText = kLongTitle + " at Lake Garda";
        session.titles.fontSize = 28;
        for (int slot = 1; slot <= 3; ++slot) userPicture(slot, 1600, 1200);
    }
};

// One title on one printed picture and the panel it must keep to.
struct PanelRow {
    int model;
    ZoneControl PreviewControls::*picture;
    QSizeF printedMm;  // the picture's printed size
    int stroke;        // which of its titles
    bool spine;
    double leftMm, widthMm;  // the panel, from the picture's left edge
    float size = 28;
};

using P = PreviewControls;

// The cover title on the front of a box, a slim box (its front piece), a VHS
// box, a booklet, a front card and disc faces; the spine title on spines of
// 14, 7 and 25 mm and on a tray card's 7 mm side strips.
const PanelRow kPanelRows[] = {
    {0, &P::image1, {274, 183}, 1, false, 144, 130},
    {0, &P::image1, {274, 183}, 0, true, 130, 14},
    {1, &P::image7, {130, 183}, 0, false, 0, 130},
    {1, &P::image6, {7, 183}, 0, true, 0, 7},
    {9, &P::image1, {235, 190}, 1, false, 130, 105},
    {9, &P::image1, {235, 190}, 0, true, 105, 25},
    {20, &P::image7, {125.5, 148}, 0, false, 0, 125.5},
    {20, &P::image6, {7, 148}, 0, true, 0, 7},
    {3, &P::image1, {121, 120}, 0, false, 0, 121, 40},
    {3, &P::image8, {151, 118}, 0, true, 0, 7},
    {3, &P::image8, {151, 118}, 1, true, 144, 7},
    {5, &P::image1, {242, 120}, 0, false, 121, 121},
    {8, &P::image1, {244, 182}, 0, false, 122, 122},
    {12, &P::image1, {80, 80}, 0, false, 0, 80, 40},
    {14, &P::image3, {80, 80}, 0, false, 0, 80, 40},
};

}  // namespace

// "Summer Holidays 2024" at size 28 (40 on a front card or a disc) overflows
// every front it is drawn on, and a longer spine title every spine, along it or
// across. Each title is drawn smaller, just enough (a whole size larger would not
// fit): a cover title keeps 2 mm from the front's ends, a spine title stays within
// the spine's width and 2 mm from its ends.
TEST(TitlesThatFit, ALongTitleIsDrawnSmallerWithinItsPanel) {
    LongTitles f;
    for (const PanelRow& row : kPanelRows) {
        SCOPED_TRACE(testing::Message() << "model " << row.model << (row.spine ? " spine" : " cover")
                                        << " at " << row.leftMm);
        f.session.titles.fontSize = row.size;
        const ComposedPicture& p = (f.refresh(row.model).preview.*row.picture).picture;
        ASSERT_GT(p.strokes().size(), row.stroke);
        const TitleStroke& stroke = p.strokes()[row.stroke];
        EXPECT_EQ(stroke.angle, row.spine ? 270 : 0);
        const QRectF ink = inkOnPaperMm(p, stroke, row.printedMm);
        ASSERT_FALSE(ink.isEmpty());
        const double right = row.leftMm + row.widthMm;
        if (row.spine) {
            EXPECT_GE(ink.left(), row.leftMm);
            EXPECT_LE(ink.right(), right);
            EXPECT_GE(ink.top(), 1.5);
            EXPECT_LE(ink.bottom(), row.printedMm.height() - 1.5);
        } else {
            EXPECT_GE(ink.left(), row.leftMm + 1.5);
            EXPECT_LE(ink.right(), right - 1.5);
            EXPECT_GE(ink.width(), 0.85 * (row.widthMm - 4));
        }
        const auto& fit = row.spine ? f.session.titleFits.spine : f.session.titleFits.cover;
        ASSERT_TRUE(fit.has_value());
        EXPECT_TRUE(fit->fits);
        EXPECT_LT(fit->size, row.size);
        // Just enough: a whole size larger would not fit the panel less its spare.
        TitleStroke larger = stroke;
        larger.pixelSize = int(p.height() / 311.0 * (fit->size + 1 + (row.spine ? 0 : 2)));
        const QFontMetrics metrics(larger.font());
        const double pxPerMmX = p.width() / row.printedMm.width();
        const double pxPerMmY = p.height() / row.printedMm.height();
        if (row.spine)
            EXPECT_TRUE(metrics.horizontalAdvance(stroke.text) > p.height() - 4 * pxPerMmY ||
                        metrics.height() > row.widthMm * pxPerMmX + 1);
        else
            EXPECT_GT(metrics.horizontalAdvance(stroke.text), (row.widthMm - 4) * pxPerMmX);
    }
}

// Short titles fit every model: they keep their size and place, and nothing is
// said of them.
TEST(TitlesThatFit, ShortTitlesKeepTheirSizeOnEveryModel) {
    Titled f;
    f.session.titles.spineTitleText = "SPINE";
    for (int model = 0; model < CoverCatalogue::kModelRecords; ++model) {
        SCOPED_TRACE(model);
        const PreviewControls& p = f.refresh(model).preview;
        EXPECT_EQ(f.session.titleFits, TitleFits{});
        for (const ZoneControl* z : {&p.image1, &p.image2, &p.image3, &p.image6, &p.image7, &p.image8})
            for (const TitleStroke& s : z->picture.strokes()) {
                const double offset = s.angle == 270 ? 0 : 2;
                EXPECT_EQ(s.pixelSize, int(z->picture.height() / 311.0 * (15.75 + offset)));
            }
    }
}

// A cover title that fits the front's width but, centred in the right half of a
// box, would run over the spine is centred on the front at its own size instead.
TEST(TitlesThatFit, ACoverTitleOverTheSpineMovesOntoTheFront) {
    Titled f;
    f.userPicture(1, 2740, 1830);
    f.session.titles.coverTitleText = "WWWWWWWWWWWWWW";
    f.session.titles.fontSize = 14;
    const ComposedPicture& p = f.refresh(0).preview.image1.picture;
    const TitleStroke& cover = p.strokes()[1];
    EXPECT_EQ(cover.pixelSize, int(1830 / 311.0 * 16));  // its own size
    EXPECT_EQ(f.session.titleFits, TitleFits{});
    const QRectF ink = inkOnPaperMm(p, cover, {274, 183});
    EXPECT_GT(ink.width(), 130 - 14 / 2 - 4);  // too wide for the right half less the spine
    EXPECT_GE(ink.left(), 144 + 1.5);
    EXPECT_NEAR(ink.center().x(), 144 + 65, 1.5);
}

// What the title dialog asks before OK is what the refresh then draws, and asking
// draws nothing.
TEST(TitlesThatFit, TheDialogsQuestionAnswersAsTheRefreshDraws) {
    Titled f;
    const TitleSettings shortTitles = f.session.titles;
    for (int model : {0, 1, 3, 9, 12}) {
        SCOPED_TRACE(model);
        f.session.titles = shortTitles;
        f.refresh(model);
        const PreviewControls before = f.session.preview;
        Composition edited = f.session.composition();
        edited.titles.coverTitleText = kLongTitle;
        edited.titles.spineTitleText = kLongTitle + kLongTitle;
        edited.titles.fontSize = 40;
        const TitleFits asked = titleFitsWith(f.session, edited);
        EXPECT_TRUE(asked.cover.has_value());
        EXPECT_EQ(f.session.preview.image1.picture, before.image1.picture);
        EXPECT_EQ(f.session.titleFits, TitleFits{});
        f.session.composition() = edited;
        f.refresh(model);
        EXPECT_EQ(f.session.titleFits, asked);
    }
}

// A blank title shows nothing that could overflow: it is neither made smaller
// nor said to be, however large its size.
TEST(TitlesThatFit, ABlankTitleIsNeverMadeSmaller) {
    Titled f;
    f.session.titles.coverTitleText.clear();
    f.session.titles.spineTitleText = "   ";
    f.session.titles.fontSize = 200;
    for (int model : {0, 1, 3, 12}) {
        f.refresh(model);
        EXPECT_EQ(f.session.titleFits, TitleFits{}) << model;
    }
}
