// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/SessionPrintValue.h"

#include "model/Session.h"
#include "common/Version.h"
#include "model/CaseKinds.h"
#include "model/CoverBackText.h"
#include "model/Zones.h"
#include "print/ApplyOutputOptions.h"

#include <algorithm>

namespace vsm {

namespace {

// A picture on its trim; the bleed, if any, comes later.
PrintPiece piece(const ComposedPicture& picture, std::optional<MmRect> rect) {
    PrintPiece p;
    p.picture = picture;
    p.rect = rect;
    return p;
}

MmRect at(QPointF topLeft, double width, double height) {
    return MmRect::of(topLeft.x(), topLeft.y(), width, height);
}

class Builder {
public:
    Builder(const Session& s, int m)
        : s_(s), m_(m), model_(s.catalogue.model(m)), zones_(zonesOf(s.catalogue, m)) {}

    PrintValue build() {
        PrintValue v;
        v.modelFound = model_ != nullptr;
        if (model_) v.orientation = pageOrientation(model_->orientation);
        const auto place1 = zones_.empty() ? std::nullopt : zones_.front().placeMm;
        v.zone1PlaceRead = place1.has_value();
        // A zone 1 whose place cannot be read prints at the corner.
        const QPointF at1 = place1.value_or(QPointF());
        PrintZone zone1 = zone(at1, s_.model.scaledZone1Width, s_.model.scaledZone1Height);
        if (caseKind(m_).slim && !zones_.empty()) {
            zone1.pieces = slimPieces(zones_.front(), at1);
            v.zones.push_back(zone1);
        } else {
            zone1.pieces = {piece(s_.preview.image1.picture, zone1.rect)};
            v.zones.push_back(zone1);
            addStandardZones(v);
        }
        addBackText(v);
        v.creditLine = s_.uiText[TextId::PrintedWith] + QLatin1Char(' ') + Version::caption() +
                       QStringLiteral(" - ") + s_.uiText[TextId::ProgramMotto];
        v.creditLineShown = model_ && !(v.orientation == PageOrientation::Landscape &&
                                        model_->zone1Height >= 181);
        return v;
    }

private:
    // Zone sizes are the scaled sizes over the scale: the catalogue sizes, unless a
    // product overflowed and kept an older size.
    std::optional<double> unscaled(std::int32_t size) const {
        if (s_.model.previewScale == 0) return std::nullopt;
        return double(size) / s_.model.previewScale;
    }

    // Every zone of a model has the same shape; a missing record prints nothing.
    OutlineShape outline() const {
        if (!s_.outlineOn) return OutlineShape::None;
        const bool disc = !zones_.empty() && zones_.front().shape.isDisc();
        return disc ? OutlineShape::Circle : OutlineShape::Rectangle;
    }

    PrintZone zone(std::optional<QPointF> topLeft, std::int32_t scaledWidth,
                   std::int32_t scaledHeight) const {
        PrintZone z;
        z.outline = outline();
        const auto w = unscaled(scaledWidth), h = unscaled(scaledHeight);
        if (topLeft && w && h) z.rect = at(*topLeft, *w, *h);
        return z;
    }

    // The back, spine and front pieces on zone 1's panels, at the catalogue's
    // height of the full cover.
    std::vector<PrintPiece> slimPieces(const Zone& zone1, QPointF at1) const {
        const PreviewControls& z = s_.preview;
        const ComposedPicture* pictures[] = {&z.image4.picture, &z.image6.picture,
                                             &z.image7.picture};
        std::vector<PrintPiece> pieces;
        for (size_t i = 0; i < std::min<size_t>(zone1.panels.size(), 3); ++i) {
            const Panel& panel = zone1.panels[i];
            pieces.push_back(piece(*pictures[i], at(at1 + QPointF(panel.leftMm, 0),
                                                   panel.widthMm, zone1.sizeMm.height())));
        }
        return pieces;
    }

    // Zones 2 and 3 at zone 2's scaled size: zone 2 on the mirror where the back
    // card carries the spine strips.
    void addStandardZones(PrintValue& v) const {
        const CurrentModelState& cm = s_.model;
        for (const Zone& z : zones_) {
            if (z.slot == 1 || (z.slot == 2 && cm.scaledZone2Width <= 0)) continue;
            const PrintZone at = zone(z.placeMm, cm.scaledZone2Width, cm.scaledZone2Height);
            v.zones.push_back(withPicture(at, shownPicture(z.slot)));
        }
    }

    const ComposedPicture& shownPicture(int slot) const {
        const PreviewControls& p = s_.preview;
        if (slot == 3) return p.image3.picture;
        return caseKind(m_).mirrorStrips ? p.image8.picture : p.image2.picture;
    }

    // The back text's runs on the page, from the place of the zone that carries it.
    void addBackText(PrintValue& v) const {
        const auto placed = coverBackText(s_, s_, m_);
        if (!placed) return;
        std::optional<QPointF> origin;
        for (const Zone& z : zones_)
            if (z.slot == placed->slot) origin = z.placeMm;
        if (!origin) return;
        const BackText& text = s_.backText;
        for (const TextRun& run : placed->layout.runs)
            v.texts.push_back({MmRect{run.boxMm.translated(*origin)}, run.text,
                               backTextStyle(text, placed->layout.pointSize, run.alignment)});
    }

    static PrintZone withPicture(PrintZone z, const ComposedPicture& picture) {
        z.pieces = {piece(picture, z.rect)};
        return z;
    }

    const Session& s_;
    int m_;
    const CoverModel* model_;
    std::vector<Zone> zones_;
};

}  // namespace

PageOrientation pageOrientation(const QString& catalogueOrientation) {
    return catalogueOrientation == kPortrait ? PageOrientation::Portrait
                                             : PageOrientation::Landscape;
}

PrintValue printValue(const Session& session, int m) {
    return withOutputOptions(Builder(session, m).build(), session.output);
}

}  // namespace vsm
