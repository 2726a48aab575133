// SPDX-License-Identifier: GPL-3.0-or-later
// Covers rendered on each sheet: on A4 where the catalogue places them, on any
// other paper centred, measured on the rasterised page.
#include "print/BatchRender.h"
#include "support/OutlineExpectations.h"
#include "support/PageMeasure.h"
#include "support/Pictures.h"
#include "support/TempAppFolder.h"

#include <QFile>
#include <QImageReader>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace vsm;

namespace {

constexpr double kDpi = 300;

struct PaperRender : ::testing::Test {
    test::TempAppFolder dir;
    CoverCatalogue catalogue;

    void SetUp() override {
        QImageReader::setAllocationLimit(1024);
        test::solidPicture(1200, 900, Qt::white).save(dir.path("/white.png"));
        catalogue.load(dir.folder().catalogueFile());
        const QStringList lines = {dir.path("/white.png"), dir.path("/white.png"),
                                   dir.path("/white.png"), " 1 ", "", "", "Liberation Sans", "12",
                                   " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 "};
        dir.write("/cover.vsm", (lines.join("\r\n") + "\r\n").toUtf8());
    }

    // Renders the model on the paper (none: no choice) into out; 0 when done.
    int render(int model, const PaperSheet* paper, const QString& out) {
        RenderRequest r;
        r.project = dir.path("/cover.vsm");
        r.model = model;
        r.output = out;
        r.dpi = int(kDpi);
        r.outline = true;
        if (paper) r.paper = *paper;
        QString error;
        const int exit = renderCover(r, dir.path(""), &error);
        EXPECT_EQ(exit, 0) << error.toStdString();
        return exit;
    }

    QImage page(const QString& file) {
        return file.endsWith(".png") ? QImage(file) : test::rasterisePdf(file, kDpi);
    }
};

// A file's bytes, the PDF's creation time (to the second) taken out.
QByteArray withoutCreationTime(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QString text = QString::fromLatin1(file.readAll());
    text.replace(QRegularExpression(QStringLiteral("/CreationDate \\(D:[0-9]+Z?\\)")), QString());
    return text.toLatin1();
}

}  // namespace

// Each model on each paper other than A4, as a PDF and as a picture: the page is
// the sheet, turned as the model lies, and the cover's trim is centred on it
// with every zone in place and size within 0.1 mm.
TEST_F(PaperRender, OnASheetOtherThanA4TheCoverIsCentred) {
    for (int model : {0, 3, 11}) {
        for (const char* key : {"letter", "legal", "a3", "tabloid"}) {
            for (const char* kind : {".pdf", ".png"}) {
                if (QString(kind) == ".png" && model != 3) continue;  // one picture is enough
                SCOPED_TRACE(QStringLiteral("model %1 on %2%3").arg(model).arg(key, kind).toStdString());
                const PaperSheet* sheet = paperSheetNamed(key);
                ASSERT_NE(sheet, nullptr);
                const QString out = dir.path(QStringLiteral("/m%1-%2%3").arg(model).arg(key, kind));
                ASSERT_EQ(render(model, sheet, out), 0);
                const QImage shown = page(out);
                ASSERT_FALSE(shown.isNull());
                const bool portrait = catalogue.model(model)->orientation == kPortrait;
                const QSizeF sheetMm = portrait ? sheet->uprightMm : sheet->uprightMm.transposed();
                EXPECT_NEAR(shown.width() * 25.4 / kDpi, sheetMm.width(), 0.25);
                EXPECT_NEAR(shown.height() * 25.4 / kDpi, sheetMm.height(), 0.25);
                const auto expected = test::centredOnSheet(test::expectedOutlines(catalogue, model), sheetMm);
                test::expectOutlinesAt(shown, kDpi, expected, QPointF());
                QRectF measured, wanted;
                for (const test::ExpectedOutline& e : expected) {
                    const auto m = test::measureOutline(shown, kDpi, e, QPointF());
                    if (!m) continue;
                    measured = measured.isNull() ? *m : measured.united(*m);
                    wanted = wanted.isNull() ? e.mm : wanted.united(e.mm);
                }
                const QPointF off = measured.center() - QPointF(sheetMm.width(), sheetMm.height()) / 2;
                std::printf("model %d on %s%s: trim centre off the sheet's by %.3f, %.3f mm\n",
                            model, key, kind, off.x(), off.y());
                EXPECT_LE(std::abs(off.x()), 0.1);
                EXPECT_LE(std::abs(off.y()), 0.1);
            }
        }
    }
}

// A4 asked for by name is no choice at all: the file is today's, byte for byte,
// with every zone at the catalogue's place.
TEST_F(PaperRender, A4ByNameIsTheCataloguesPageByteForByte) {
    for (int model : {0, 3, 11}) {
        SCOPED_TRACE(model);
        for (const char* kind : {".pdf", ".png"}) {
            const QString plain = dir.path(QStringLiteral("/plain%1%2").arg(model).arg(kind));
            const QString a4 = dir.path(QStringLiteral("/a4-%1%2").arg(model).arg(kind));
            ASSERT_EQ(render(model, nullptr, plain), 0);
            ASSERT_EQ(render(model, paperSheetNamed("A4"), a4), 0);
            EXPECT_TRUE(withoutCreationTime(plain) == withoutCreationTime(a4)) << kind;
        }
        const QImage shown = page(dir.path(QStringLiteral("/a4-%1.pdf").arg(model)));
        test::expectOutlinesAt(shown, kDpi, test::expectedOutlines(catalogue, model), QPointF());
    }
}
