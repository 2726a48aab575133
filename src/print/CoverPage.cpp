// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/CoverPage.h"

#include "common/Rounding.h"
#include "common/Units.h"
#include "common/Version.h"
#include "print/PainterPrintSurface.h"
#include "print/StampaCopertina.h"

#include <QPdfWriter>
#include <QSaveFile>
#include <algorithm>

namespace vsm {

namespace {

// The printable area of a sheet: the origin sits at its corner and the usable
// width and height lose what lies outside it.
class PrintableAreaSurface : public PainterPrintSurface {
public:
    // lostMm_ is the paper's size less the printable size, so it holds both margins of an axis
    // together. A 210 x 297 mm sheet with 5 mm margins loses 10 x 10 mm, so a reported width of
    // 210 mm becomes 200 mm.
    PrintableAreaSurface(QPaintDevice* device, const PaperArea& paper, std::function<bool()> finish)
        : PainterPrintSurface(device, paper.printableMm.topLeft(), std::move(finish)),
          lostMm_(paper.paperMm - paper.printableMm.size()) {}
    std::optional<double> scaleWidth() override {
        return inside(PainterPrintSurface::scaleWidth(), lostMm_.width());
    }
    std::optional<double> scaleHeight() override {
        return inside(PainterPrintSurface::scaleHeight(), lostMm_.height());
    }

private:
    // An unknown size stays unknown, and a result below zero is clamped to 0.
    static std::optional<double> inside(std::optional<double> pageMm, double lost) {
        if (!pageMm) return pageMm;
        return std::max(0.0, *pageMm - lost);
    }
    QSizeF lostMm_;
};

// Rounds half to even before converting, so 1122.52 gives 1123 and 2.5 gives 2.
int pixels(double v) { return int(roundHalfEven(v)); }

}  // namespace

PaperArea sheetPaper(const PaperSheet& sheet, bool portrait, double marginsMm) {
    // Landscape swaps the upright width and height. The printable rect is inset by marginsMm on
    // every side, so A4 portrait with 5 mm margins gives a rect at (5, 5) of 200 x 287 mm.
    const QSizeF mm = portrait ? sheet.uprightMm : sheet.uprightMm.transposed();
    return {mm, QRectF(QPointF(marginsMm, marginsMm), mm - 2 * QSizeF(marginsMm, marginsMm))};
}

PaperArea a4Paper(bool portrait, double marginsMm) {
    return sheetPaper(a4Sheet(), portrait, marginsMm);
}

int drawPage(const PaperArea& paper, QPaintDevice* device, double pictureDpi,
             const PageDrawing& draw, std::function<bool()> finish) {
    // The surface's origin and the printableOrigin handed to draw are the same printable corner,
    // so draw works in printable-area coordinates.
    PrintableAreaSurface surface(device, paper, std::move(finish));
    surface.setPictureResolutionLimit(pictureDpi);
    return draw(surface, paper.printableMm.topLeft());
}

PageDrawing coverDrawing(const PrintValue& cover) {
    // The lambda keeps a reference to cover, so the cover must outlive the returned drawing. The
    // origin argument is unused because the surface is already shifted. Each failed step adds one
    // to the returned count.
    return [&cover](PrintSurface& surface, QPointF) {
        int failures = 0;
        StampaCopertina(cover, &surface, [&] { ++failures; });
        return failures;
    };
}

int drawCover(const PrintValue& cover, const PaperArea& paper, QPaintDevice* device,
              double pictureDpi, std::function<bool()> finish) {
    return drawPage(paper, device, pictureDpi, coverDrawing(cover), std::move(finish));
}

PageWrite writeCoverPdf(const PrintValue& cover, const PaperArea& paper, double pictureDpi,
                        const QString& path) {
    return writePdf(paper, pictureDpi, path, coverDrawing(cover));
}

PageWrite writePdf(const PaperArea& paper, double pictureDpi, const QString& path,
                   const PageDrawing& draw) {
    PageWrite result;
    QSaveFile file(path);
    // When the file cannot be opened, written stays false and failedSteps stays 0, and nothing is
    // drawn.
    if (!file.open(QIODevice::WriteOnly)) {
        result.fileError = file.errorString();
        return result;
    }
    // A square sheet counts as portrait. The page size is given upright together with the
    // orientation and no margins, so the PDF page is exactly the whole sheet that drawPage
    // expects.
    const bool portrait = paper.paperMm.width() <= paper.paperMm.height();
    const QSizeF upright = portrait ? paper.paperMm : paper.paperMm.transposed();
    QPdfWriter writer(&file);
    writer.setResolution(1200);
    writer.setPageLayout(QPageLayout(QPageSize(upright, QPageSize::Millimeter),
                                     portrait ? QPageLayout::Portrait : QPageLayout::Landscape,
                                     QMarginsF()));
    writer.setCreator(Version::caption());
    result.failedSteps = drawPage(paper, &writer, pictureDpi, draw);
    // QSaveFile replaces the target only on commit, so a failed commit leaves no partial file
    // behind.
    result.written = file.commit();
    if (!result.written) result.fileError = file.errorString();
    return result;
}

QImage blankPage(const PaperArea& paper, double dpi) {
    // At 96 dpi, with 25.4 mm per inch, there are about 3.78 px per mm. A 210 x 297 mm sheet then
    // gives a 794 x 1123 image and 3780 dots per metre.
    const double pxPerMm = dpi / kMmPerInch;
    QImage page(pixels(paper.paperMm.width() * pxPerMm), pixels(paper.paperMm.height() * pxPerMm),
                QImage::Format_RGB32);
    // A null image, as when the sheet is too large, is returned unfilled so that callers can test
    // isNull().
    if (page.isNull()) return page;
    page.fill(Qt::white);
    page.setDotsPerMeterX(pixels(pxPerMm * 1000));
    page.setDotsPerMeterY(pixels(pxPerMm * 1000));
    return page;
}

QImage coverImage(const PrintValue& cover, const PaperArea& paper, double dpi, int* failedSteps) {
    QImage page = blankPage(paper, dpi);
    // On a null page nothing is drawn and *failedSteps is left untouched.
    if (page.isNull()) return page;
    const int failures = drawCover(cover, paper, &page, dpi);
    if (failedSteps) *failedSteps = failures;
    return page;
}

}  // namespace vsm
