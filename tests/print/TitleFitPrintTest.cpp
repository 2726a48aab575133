// SPDX-License-Identifier: GPL-3.0-or-later
// Titles that do not fit, on paper: vessomar-render's page at 300 dpi carries a
// long cover title whole on the front and a large spine title within the spine,
// and says at what size each is drawn.
#include "model/CoverCatalogue.h"
#include "model/Zones.h"
#include "print/BatchRender.h"
#include "support/Pictures.h"
#include "support/TempAppFolder.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QRegularExpression>

using namespace vsm;

namespace {

constexpr int kDpi = 300;
constexpr double kPxPerMm = kDpi / 25.4;

// The red title's ink on the page, in millimetres from the paper's corner.
QRectF redInkMm(const QImage& page) {
    int left = page.width(), top = page.height(), right = -1, bottom = -1;
    for (int y = 0; y < page.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(page.constScanLine(y));
        for (int x = 0; x < page.width(); ++x)
            if (qRed(line[x]) - qGreen(line[x]) > 80) {
                left = std::min(left, x);
                right = std::max(right, x + 1);
                top = std::min(top, y);
                bottom = std::max(bottom, y + 1);
            }
    }
    if (right < 0) return {};
    return QRectF(QPointF(left, top) / kPxPerMm, QPointF(right, bottom) / kPxPerMm);
}

struct Page {
    QImage image;
    QStringList notes;
};

// One title on white pictures, rendered by the render job at 300 dpi.
Page render(const test::TempAppFolder& dir, int model, bool cover, const QString& title, int size) {
    const QStringList lines = {dir.path("/white.png"),
                               dir.path("/white.png"),
                               "",
                               " 0 ",
                               cover ? title : "",
                               cover ? "" : title,
                               "Liberation Sans",
                               QString::number(size),
                               " 0 ",
                               " 0 ",
                               " 0 ",
                               " 255 ",
                               cover ? " 1 " : " 0 ",
                               cover ? " 0 " : " 1 ",
                               " 0 "};
    dir.write("/titles.vsm", (lines.join("\r\n") + "\r\n").toUtf8());
    RenderRequest request;
    request.project = dir.path("/titles.vsm");
    request.output = dir.path("/titles.png");
    request.model = model;
    request.dpi = kDpi;
    QString error;
    Page page;
    EXPECT_EQ(renderCover(request, dir.path(""), &error, nullPrinterSystem(), &page.notes), 0)
        << error.toStdString();
    page.image = QImage(request.output).convertToFormat(QImage::Format_RGB32);
    return page;
}

// The panel of zone 1 on the page.
QRectF panelOnPage(const CoverCatalogue& catalogue, int model, PanelKind kind) {
    const Zone zone = zonesOf(catalogue, model).front();
    for (const Panel& p : zone.panels)
        if (p.kind == kind)
            return QRectF(zone.placeMm->x() + p.leftMm, zone.placeMm->y(), p.widthMm,
                          zone.sizeMm.height());
    return {};
}

// The size a note says a title is drawn at; 0 when none says it.
int sizeSaid(const QStringList& notes, const QString& title) {
    const QRegularExpression said("The " + title + " title is drawn at (\\d+) pt");
    for (const QString& note : notes)
        if (const auto match = said.match(note); match.hasMatch()) return match.captured(1).toInt();
    return 0;
}

struct Fixture {
    test::TempAppFolder dir;
    CoverCatalogue catalogue;
    Fixture() {
        test::solidPicture(1600, 1200, Qt::white).save(dir.path("/white.png"));
        catalogue.load(dir.folder().catalogueFile());
    }
};

}  // namespace

// "Summer Holidays 2024" at size 28 on a slim box, a VHS box and a DVD box: the
// whole title lies on the front, 2 mm from its edges, not cut and not over the
// spine; the render says the smaller size.
TEST(TitlesThatFitOnPaper, ALongCoverTitleLiesWholeOnTheFront) {
    Fixture f;
    for (int model : {1, 9, 0}) {
        SCOPED_TRACE(model);
        const Page page = render(f.dir, model, true, "Summer Holidays 2024", 28);
        const QRectF front = panelOnPage(f.catalogue, model, PanelKind::Front);
        const QRectF ink = redInkMm(page.image);
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_GE(ink.left(), front.left() + 1.5);
        EXPECT_LE(ink.right(), front.right() - 1.5);
        EXPECT_GE(ink.width(), 0.85 * (front.width() - 4));  // just enough smaller
        const int said = sizeSaid(page.notes, "cover");
        EXPECT_GT(said, 0) << page.notes.join('\n').toStdString();
        EXPECT_LT(said, 28);
    }
}

// A spine title at size 40 on the 7 mm spines of a slim box and a slim Blu-ray
// box stays within the spine, not cut by the front laid over it.
TEST(TitlesThatFitOnPaper, ALargeSpineTitleStaysWithinASevenMillimetreSpine) {
    Fixture f;
    for (int model : {1, 20}) {
        SCOPED_TRACE(model);
        const Page page = render(f.dir, model, false, "Summer Holidays 2024", 40);
        const QRectF spine = panelOnPage(f.catalogue, model, PanelKind::Spine);
        ASSERT_DOUBLE_EQ(spine.width(), 7);
        const QRectF ink = redInkMm(page.image);
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_GE(ink.left(), spine.left());
        EXPECT_LE(ink.right(), spine.right());
        // A title cut at the spine's edges fills it from edge to edge.
        EXPECT_LE(ink.width(), spine.width() - 0.5);
        EXPECT_GE(ink.top(), spine.top() + 1.5);
        EXPECT_LE(ink.bottom(), spine.bottom() - 1.5);
        const int said = sizeSaid(page.notes, "spine");
        EXPECT_GT(said, 0) << page.notes.join('\n').toStdString();
        EXPECT_LT(said, 40);
    }
}
