// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/StampaCopertina.h"

#include "model/Zones.h"
#include "platform/PrintSurface.h"
#include "print/ApplyOutputOptions.h"

#include <functional>
#include <stdexcept>

namespace vsm {

namespace {

// Paints one PrintValue onto a PrintSurface in a fixed order and reports each failed step through
// fail_. A failed step does not stop the ones after it.
class Composition {
public:
    Composition(const PrintValue& value, PrintSurface* surface, std::function<void()> fail)
        : v_(value), surface_(surface), fail_(std::move(fail)) {}

    // The scale is set first so every later rectangle is read in millimetres. The zone1PlaceRead
    // step only reports: zone 1 still prints at the corner. endDoc runs even after earlier
    // failures.
    void run() {
        step([&] { return surface_->setScaleToMillimetres(); });
        step([&] { return v_.zone1PlaceRead; });
        if (!v_.zones.empty()) {
            const PrintZone& zone1 = v_.zones.front();
            // Each piece of zone 1 is its own step, so one missing piece does not hide the others.
            for (const PrintPiece& piece : zone1.pieces) step([&] { return paint(piece); });
            for (size_t i = 1; i < v_.zones.size(); ++i)
                step([&] { return paintWithOutline(v_.zones[i]); });
            // Zone 1's outline goes last, one around the whole cover.
            step([&] { return outline(zone1); });
        }
        if (!v_.texts.empty()) step([&] { return printTexts(); });
        if (!v_.cropMarksMm.empty()) step([&] { return drawCropMarks(); });
        step([&] { return printCreditLine(); });
        step([&] { return surface_->endDoc(); });
    }

private:
    // One guarded step: a failure, an unusable surface or a missing model
    // reports once and the composition goes on.
    void step(const std::function<bool()>& body) {
        bool done = false;
        try {
            // With no surface or no model the body is never called, so every step calls fail_ and
            // one run can report many times.
            done = surface_ && v_.modelFound && body();
        } catch (const std::exception&) {
            done = false;
        }
        if (!done) fail_();
    }

    bool paint(const PrintPiece& piece) {
        // A piece without a rectangle counts as a failure rather than being painted at some
        // default place.
        return piece.rect && surface_->paintPicture(piece.picture, *piece.rect);
    }

    bool paintWithOutline(const PrintZone& zone) {
        if (!zone.rect) return false;
        for (const PrintPiece& piece : zone.pieces)
            if (!paint(piece)) return false;
        // The outline is drawn only after every piece of the zone has painted; the first failed
        // piece ends the zone.
        return outline(zone);
    }

    bool outline(const PrintZone& zone) {
        if (!zone.rect) return false;
        switch (zone.outline) {
            case OutlineShape::None: return true;
            case OutlineShape::Circle: {
                const QRectF d = ZoneShape::discOutline(zone.rect->mm, zone.circleStretch);
                // A stretch other than 1 turns the disc outline into an ellipse. Otherwise it is a
                // circle whose radius is half the outline's width.
                if (zone.circleStretch != 1)
                    return surface_->ellipse(MmRect::of(d.x(), d.y(), d.width(), d.height()));
                return surface_->circle(d.center(), d.width() / 2);
            }
            case OutlineShape::Rectangle: return surface_->lineBox(*zone.rect);
        }
        // Reached only for a value outside the three listed shapes.
        return false;
    }

    bool printTexts() {
        bool ok = true;
        // The call comes before "&& ok" so every text is still attempted after one fails.
        for (const PrintText& t : v_.texts) ok = surface_->text(t.box, t.text, t.style) && ok;
        return ok;
    }
    // A mark the page cannot hold whole is left out: half a mark misleads the cut.
    bool drawCropMarks() {
        const auto pageW = surface_->scaleWidth(), pageH = surface_->scaleHeight();
        // Without a known page size no mark can be checked against the page, so the step fails.
        if (!pageW || !pageH) return false;
        const QRectF page(0, 0, *pageW, *pageH);  // its edges count as on the page
        bool ok = true;
        for (const QLineF& mark : v_.cropMarksMm)
            if (page.contains(mark.p1()) && page.contains(mark.p2()))
                ok = surface_->line(mark.p1(), mark.p2(), kCropMarkWidthMm) && ok;
        return ok;
    }

    bool printCreditLine() {
        const QString& line = v_.creditLine;
        const auto pageW = surface_->scaleWidth(), pageH = surface_->scaleHeight();
        const auto textW = surface_->textWidth(line), textH = surface_->textHeight(line);
        if (!pageW || !pageH || !textW || !textH) return false;
        // The line is centred across the page with its bottom 5 units above the page's lower edge:
        // page 210 wide, text 80 wide gives x = 65. The position is set even when the line is
        // hidden, and then the step succeeds without printing.
        surface_->setCurrentPosition(QPointF((*pageW - *textW) / 2, *pageH - *textH - 5));
        if (!v_.creditLineShown) return true;
        return surface_->print(line);
    }

    const PrintValue& v_;
    PrintSurface* surface_;
    std::function<void()> fail_;
};

}  // namespace

QString printFailureTitle() { return QStringLiteral("Errore in fase di stampa"); }

QString printFailureText() {
    return QStringLiteral("Si è verificato un errore durante la stampa!\n\n"
                          "Se il problema persiste contattare il programmatore (scrivigli una Mail)");
}

void StampaCopertina(const PrintValue& cover, PrintSurface* surface,
                     const std::function<void()>& reportFailure) {
    Composition(cover, surface, reportFailure).run();
}

}  // namespace vsm
