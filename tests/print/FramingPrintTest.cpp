// SPDX-License-Identifier: GPL-3.0-or-later
// Framing as vessomar-render prints it: a project with a marked picture, panned,
// zoomed or turned, rendered to a PDF and rasterised; the mark is found on the page.
#include "model/CoverCatalogue.h"
#include "model/Zones.h"
#include "support/PageMeasure.h"
#include "support/Pictures.h"
#include "support/TempAppFolder.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

using namespace vsm;

namespace {

constexpr double kDpi = 150;
constexpr double kPxPerMm = kDpi / 25.4;
constexpr int kCdTray = 3;

// White, with a black square of 24 pixels centred on the mark.
QImage marked(QSize size, QPoint mark) {
    QImage image = test::solidPicture(size.width(), size.height(), Qt::white);
    QPainter(&image).fillRect(QRect(mark - QPoint(12, 12), QSize(24, 24)), Qt::black);
    return image;
}

// The centre of the ink within an area of the page, in millimetres from the
// page's corner, a little inside the area so that no neighbour's edge counts.
std::optional<QPointF> darkCentreMm(const QImage& page, const QRectF& areaMm) {
    const QRect area(QPoint(qRound(areaMm.left() * kPxPerMm), qRound(areaMm.top() * kPxPerMm)),
                     QPoint(qRound(areaMm.right() * kPxPerMm), qRound(areaMm.bottom() * kPxPerMm)));
    const QPointF centre = test::inkCentre(page, area.adjusted(2, 2, -3, -3));
    if (centre.x() < 0) return std::nullopt;
    return centre / kPxPerMm;
}

class FramingRender {
public:
    FramingRender() {
        program_ = dir_.path("/vessomar-render");
        QFile::copy(test::buildFolder() + "/vessomar-render", program_);
        QFile::setPermissions(program_, QFile::permissions(program_) | QFile::ExeOwner);
        catalogue_.load(dir_.path("/Files/Covers.ini"));
    }

    // Zone 1 of the CD tray on the page, and the size its picture prints at.
    QRectF zoneMm() const { return test::expectedOutlines(catalogue_, kCdTray).front().mm; }
    QSizeF pictureMm() const { return *zoneOfSlot(catalogue_, kCdTray, 1)->pictureMm; }

    // The picture file in slot 1 with its mode and framing line, as a PDF page.
    QImage render(const QString& picture, int mode, const QString& framing) {
        const QStringList lines = {picture, "", "", " 0 ", "", "", "Liberation Sans", "16",
                                   " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 ",
                                   QStringLiteral(" %1 ").arg(kCdTray),
                                   QStringLiteral(" %1 ").arg(mode), " 0 ", " 0 ",
                                   // no back text, then the framing of slots 1 to 3
                                   "Liberation Sans", "10", " 0 ", " 0 ", " 0 ", " 0 ", " 0 ",
                                   " 1 ", " 0 ", " 0 ", framing, "0 0 1 0", "0 0 1 0"};
        dir_.write("/p.vsm", (lines.join("\r\n") + "\r\n").toUtf8());
        QProcess p;
        p.start(program_, {dir_.path("/p.vsm"), dir_.path("/p.pdf"), "--dpi", "200"});
        p.waitForFinished(120000);
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return test::rasterisePdf(dir_.path("/p.pdf"), kDpi);
    }

    QString save(const QString& name, const QImage& image) {
        image.save(dir_.path("/" + name));
        return dir_.path("/" + name);
    }
    void write(const QString& name, const QByteArray& bytes) { dir_.write("/" + name, bytes); }
    QString path(const QString& name) const { return dir_.path("/" + name); }

private:
    test::TempAppFolder dir_;
    QString program_;
    CoverCatalogue catalogue_;
};

// Where a mark lands in a zone printed at zoneMm, as fractions of the zone: the
// Fill cut of a picture of that size shrunk by the zoom, moved by the pan through
// the room left in each axis.
QPointF expectedFraction(QSizeF picture, QSizeF zoneMm, QPointF mark, QPointF pan, double zoom) {
    const double shape = zoneMm.width() / zoneMm.height();
    QSizeF cut = picture.width() / picture.height() > shape
                     ? QSizeF(picture.height() * shape, picture.height())
                     : QSizeF(picture.width(), picture.width() / shape);
    cut /= zoom;
    const QPointF corner((picture.width() - cut.width()) * (1 + pan.x()) / 2,
                         (picture.height() - cut.height()) * (1 + pan.y()) / 2);
    return {(mark.x() - corner.x()) / cut.width(), (mark.y() - corner.y()) / cut.height()};
}

}  // namespace

// A filled picture with a stored pan and zoom: the mark lands where the framing
// puts it, within half a millimetre.
TEST(FramingPrint, TheMarkLandsWhereThePanAndZoomPutIt) {
    FramingRender r;
    const QSize size(1600, 1200);
    const struct {
        QPoint mark;
        QPointF pan;
        double zoom;
        const char* line;
    } cases[] = {
        {{800, 600}, {0, 0}, 1, "0 0 1 0"},
        {{1100, 400}, {0.5, -0.5}, 2, "0.5 -0.5 2 0"},
        {{300, 1000}, {-1, 1}, 3, "-1 1 3 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const QString picture = r.save("mark.png", marked(size, c.mark));
        const QImage page = r.render(picture, 1, c.line);
        ASSERT_FALSE(page.isNull());
        const QRectF zone = r.zoneMm();
        const QPointF f = expectedFraction(size, r.pictureMm(), c.mark, c.pan, c.zoom);
        const QPointF expected(zone.left() + f.x() * zone.width(), zone.top() + f.y() * zone.height());
        const auto found = darkCentreMm(page, zone);
        ASSERT_TRUE(found.has_value());
        std::printf("[ mark ] %s: off by %.2f mm across, %.2f mm down\n", c.line,
                    found->x() - expected.x(), found->y() - expected.y());
        EXPECT_NEAR(found->x(), expected.x(), 0.5);
        EXPECT_NEAR(found->y(), expected.y(), 0.5);
    }
}

// Turns print: a picture turned right shows its top left at the top right; a
// phone photo stored on its side (EXIF orientation 6) and turned right prints
// upside down against its stored pixels.
TEST(FramingPrint, TurnedPicturesPrintTurned) {
    FramingRender r;
    const QImage sensor = marked(QSize(400, 300), QPoint(100, 75));  // mark at the top left
    r.save("plain.png", sensor);
    r.write("phone.jpg", test::phoneJpeg(sensor, 6));
    const struct {
        const char* file;
        const char* line;
        QPointF fraction;
    } cases[] = {
        {"plain.png", "0 0 1 0", {0.25, 0.25}},
        {"plain.png", "0 0 1 1", {0.75, 0.25}},
        {"plain.png", "0 0 1 2", {0.75, 0.75}},
        {"plain.png", "0 0 1 3", {0.25, 0.75}},
        {"phone.jpg", "0 0 1 0", {0.75, 0.25}},
        {"phone.jpg", "0 0 1 1", {0.75, 0.75}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.line);
        const QImage page = r.render(r.path(c.file), 0, c.line);  // stretched
        ASSERT_FALSE(page.isNull());
        const QRectF zone = r.zoneMm();
        const auto found = darkCentreMm(page, zone);
        ASSERT_TRUE(found.has_value());
        EXPECT_NEAR(found->x(), zone.left() + c.fraction.x() * zone.width(), 1);
        EXPECT_NEAR(found->y(), zone.top() + c.fraction.y() * zone.height(), 1);
    }
}
