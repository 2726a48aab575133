// SPDX-License-Identifier: GPL-3.0-or-later
// The preview: an A4 sheet drawn to scale in the middle of the window, the model's
// zones on it with their outlines, and for the slim models the back, spine and
// front pieces side by side with a narrower spine.
#include "model/PreviewLayout.h"

#include "model/Session.h"
#include "common/Rounding.h"
#include "model/CaseKinds.h"
#include "model/CoverBackText.h"
#include "model/Zones.h"

#include <algorithm>

namespace vsm {

namespace {

// Outlines are black while outlineOn is set, otherwise light grey.
QColor outlineColour(const Session& s) { return s.outlineOn ? kDarkOutline : kLightOutline; }

// Zones 1 to 4, 6 and 7, the outlines and the sheet start hidden; image8 keeps its visibility,
// which the end of layOutPreview reads.
void hideAll(PreviewControls& p) {
    for (OutlineControl* o : {&p.shape1, &p.shape2, &p.shape3}) o->visible = false;
    for (ZoneControl* z : {&p.image1, &p.image2, &p.image3, &p.image4, &p.image6, &p.image7})
        z->visible = false;
    p.label3Visible = false;
}

// The outlines take the zones' shape; with no record they keep theirs.
void setOutlineForms(Session& s, const std::vector<Zone>& zones) {
    if (zones.empty()) return;
    // The first zone's shape decides the form of all three outlines.
    const auto form = zones.front().shape.isDisc() ? OutlineControl::Form::Circle
                                                   : OutlineControl::Form::Rectangle;
    for (OutlineControl* o : {&s.preview.shape1, &s.preview.shape2, &s.preview.shape3})
        o->form = form;
}

ZoneShape shapeOf(const std::vector<Zone>& zones) {
    return zones.empty() ? ZoneShape() : zones.front().shape;
}

bool hasSlot(const std::vector<Zone>& zones, int slot) {
    return std::any_of(zones.begin(), zones.end(), [slot](const Zone& z) { return z.slot == slot; });
}

// The sheet's size; a product beyond 16 bits keeps the previous size.
void sizeSheet(Session& s) {
    const bool landscape = s.model.currentOrientation == kLandscape;
    // Landscape swaps the A4 sides; at scale 20 a portrait sheet is 4200 by 5940 twips, while
    // scale 111 gives 111 × 297 = 32967, past 32767, so that side keeps its old size.
    const auto w = checkedProduct<std::int16_t>(s.model.previewScale, landscape ? 297 : 210);
    const auto h = checkedProduct<std::int16_t>(s.model.previewScale, landscape ? 210 : 297);
    if (w) s.preview.label3.twips.setWidth(*w);
    if (h) s.preview.label3.twips.setHeight(*h);
}

void placeSheet(PreviewControls& p, InnerSize inner, double y0) {
    // The sheet is centred across the window; its top comes from the caller.
    p.label3.twips.moveTopLeft(QPointF((inner.width - p.label3.twips.width()) / 2.0, y0));
    p.label3Visible = true;
    // The frame shares the sheet's top left and is 10 twips larger each way.
    p.bordo.twips = QRectF(p.label3.twips.topLeft(), p.label3.twips.size() + QSizeF(10, 10));
    p.bordoVisible = true;
}

// A disc's outline is drawn in the disc's own rectangle.
void showOutline(const Session& s, OutlineControl& o, const TwipsRect& rect, ZoneShape shape) {
    o.rect = TwipsRect{shape.outlineBounds(rect.twips)};
    o.colour = outlineColour(s);
    o.visible = true;
}

void layOutStandard(Session& s, InnerSize inner, double y1, const std::vector<Zone>& zones) {
    PreviewControls& p = s.preview;
    const CurrentModelState& m = s.model;
    // A slim layout leaves outline 2 dotted and grey, so the standard one resets it each time.
    p.shape2.style = OutlineControl::Style::Solid;
    p.shape2.colour = kDarkOutline;
    p.image1.visible = true;
    // Zone 2 shows at its kept scaled size, which outlives a missing record.
    if (m.scaledZone2Width > 0) {
        // Zone 2 is centred on its own width, 200 twips below the bottom of zone 1.
        p.image2.rect = TwipsRect::of((inner.width - m.scaledZone2Width) / 2.0,
                                      y1 + m.scaledZone1Height + 200, m.scaledZone2Width,
                                      m.scaledZone2Height);
        p.image2.visible = true;
        showOutline(s, p.shape2, p.image2.rect, shapeOf(zones));
    }
    if (hasSlot(zones, 3)) {
        // Zone 3 takes zone 1's size at zone 2's left edge, its top one zone 1 height plus 200
        // twips below zone 2's top.
        p.image3.rect = TwipsRect::of((inner.width - m.scaledZone2Width) / 2.0,
                                      y1 + 2.0 * m.scaledZone1Height + 400, m.scaledZone1Width,
                                      m.scaledZone1Height);
        p.image3.visible = true;
        showOutline(s, p.shape3, p.image3.rect, shapeOf(zones));
    }
}

void layOutSlim(Session& s, const SlimCut& cut) {
    PreviewControls& p = s.preview;
    const std::int32_t box = referenceBox(s.catalogue)->zone1Width;
    // The back piece is the reference box's zone 1 width less the cut's previewBackLess, in
    // millimetres, before scaling.
    const std::int32_t backMm = box - cut.previewBackLess;
    if (const auto w = checkedProduct<std::int32_t>(backMm, s.model.previewScale))
        p.image4.rect.twips.setWidth(*w);
    if (const auto w = checkedProduct<std::int16_t>(cut.visibleSpine, s.model.previewScale))
        p.image6.rect.twips.setWidth(*w);
    // The front piece is as wide as the back piece.
    p.image7.rect.twips.setWidth(p.image4.rect.twips.width());
    // All three pieces share zone 1's top and height.
    for (ZoneControl* z : {&p.image4, &p.image6, &p.image7}) {
        z->rect.twips.moveTop(p.image1.rect.twips.top());
        z->rect.twips.setHeight(p.image1.rect.twips.height());
    }
    // Each piece overlaps its left neighbour by 15 twips.
    p.image4.rect.twips.moveLeft(p.image1.rect.twips.left());
    // With the back at left L and width W, the spine starts at L + W − 15, and the front likewise
    // 15 twips before the spine's right edge.
    p.image6.rect.twips.moveLeft(p.image4.rect.twips.right() - 15);
    p.image7.rect.twips.moveLeft(p.image6.rect.twips.right() - 15);
    for (ZoneControl* z : {&p.image4, &p.image6, &p.image7}) z->visible = true;
    for (ZoneControl* z : {&p.image1, &p.image2, &p.image3}) z->visible = false;
    p.shape2.style = OutlineControl::Style::Dotted;
    p.shape2.colour = kLightOutline;
    // Outline 2 becomes a dotted grey frame round the spine piece.
    p.shape2.rect = p.image6.rect;
    p.shape2.visible = true;
    p.shape3.visible = false;
    // Outline 1 keeps the left, top and height it took from zone 1 and widens to span from the
    // back's left to the front's right.
    p.shape1.rect.twips.setWidth(p.image7.rect.twips.right() - p.image4.rect.twips.left());
}

// The back text over its zone: a slim cover's zone 1 shows as its pieces, which
// its outline spans.
void placeBackText(Session& s, const std::vector<Zone>& zones) {
    PreviewControls& p = s.preview;
    // Cleared first so no text from an earlier model lingers when this one has none.
    p.backText = BackTextControl{};
    // The session serves as both the composition and the workspace.
    const auto placed = coverBackText(s, s, s.currentModel);
    if (!placed) return;
    const bool slim = caseKind(s.currentModel).slim.has_value();
    const ZoneControl* shown[] = {&p.image1, &p.image2, &p.image3};
    for (const Zone& z : zones) {
        // The slot range check keeps the index into shown within its three controls.
        if (z.slot != placed->slot || z.slot < 1 || z.slot > 3) continue;
        p.backText.zone = z.slot == 1 && slim ? p.shape1.rect : shown[z.slot - 1]->rect;
        p.backText.zoneMm = z.sizeMm;
    }
    p.backText.text = s.backText;
    p.backText.layout = placed->layout;
    // A placed slot with no matching zone leaves zoneMm empty, which keeps the text hidden.
    p.backText.visible = !p.backText.zoneMm.isEmpty();
}

}  // namespace

void layOutPreview(Session& s, InnerSize inner) {
    PreviewControls& p = s.preview;
    // The order matters: the sheet is sized before y0 is taken from its height, and the back text
    // comes last because it reads the zone and outline rectangles set before it.
    hideAll(p);
    const std::vector<Zone> zones = zonesOf(s.catalogue, s.currentModel);
    setOutlineForms(s, zones);
    sizeSheet(s);
    // Zone 1 is centred across the window, the half twip rounded to even.
    const double x0 = roundHalfEven((inner.width - double(s.model.scaledZone1Width)) / 2);
    const double y0 = roundHalfEven((inner.height - p.label3.twips.height()) / 2);
    placeSheet(p, inner, y0);
    const CaseKind& kind = caseKind(s.currentModel);
    // Zones start a case-kind gap below the sheet's top.
    const double y1 = y0 + kind.zoneTopGap;
    p.image1.rect = TwipsRect::of(x0, y1, s.model.scaledZone1Width, s.model.scaledZone1Height);
    showOutline(s, p.shape1, p.image1.rect, shapeOf(zones));
    if (kind.slim)
        layOutSlim(s, *kind.slim);
    else
        layOutStandard(s, inner, y1, zones);
    // The mirror follows zone 2's final rectangle, so it is set after both layouts.
    if (p.image8.visible) p.image8.rect = p.image2.rect;  // the mirror lies over zone 2
    placeBackText(s, zones);
}

}  // namespace vsm
