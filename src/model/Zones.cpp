// SPDX-License-Identifier: GPL-3.0-or-later
// Every fact of what a zone is (its slot, size, place, shape and panels) comes
// from here; fitting, clipping, the print value and the preview ask for it.
#include "model/Zones.h"

#include "common/LeadingNumber.h"
#include "common/Rounding.h"
#include "model/CaseKinds.h"
#include "model/CoverCatalogue.h"

#include <algorithm>
#include <cmath>

namespace vsm {

namespace {

// Nothing when either side is zero or negative.
std::optional<QSizeF> positiveSize(double width, double height) {
    if (width <= 0 || height <= 0) return std::nullopt;
    return QSizeF(width, height);
}

// The text's leading number, rounded half to even to whole millimetres; nothing when
// toIntegerHalfEven gives nothing.
std::optional<double> position(const QString& text) {
    const auto mm = toIntegerHalfEven<std::int32_t>(leadingNumber(text));
    return mm ? std::optional<double>(*mm) : std::nullopt;
}

// Expresses mm as fractions of `of`: (10, 20, 50, 50) in (0, 0, 100, 200) becomes (0.1, 0.1, 0.5,
// 0.25).
QRectF fraction(const QRectF& mm, const QRectF& of) {
    return QRectF((mm.x() - of.x()) / of.width(), (mm.y() - of.y()) / of.height(),
                  mm.width() / of.width(), mm.height() / of.height());
}

// The slim model's picture is the reference box's full cover, at the slim
// model's own height, with the back taking the slim cover's back width.
std::optional<QSizeF> slimPictureSize(const CoverCatalogue& c, const CoverModel& slim,
                                      const SlimCut& cut) {
    const CoverModel* box = referenceBox(c);
    if (!box) return std::nullopt;
    // The slim back is its full width less the front offset; the box's width is scaled by that
    // back over kSlimPieceMm. Nothing without a reference box or when a side is not positive.
    const double back = slim.zone1Width - cut.frontOffset;
    return positiveSize(box->zone1Width * back / kSlimPieceMm, slim.zone1Height);
}

// As printed: the back as wide as the front, the spine strip from spineStart
// and the front from the front offset, which on the catalogue's sizes meet.
std::vector<Panel> slimPanels(const SlimCut& cut, double width) {
    const double face = width - cut.frontOffset;
    return {{PanelKind::Back, 0, face},
            {PanelKind::Spine, cut.spineStart, width - cut.spineStripLess},
            {PanelKind::Front, cut.frontOffset, face}};
}

// With a 14 mm spine on 274 mm, each face is 130: back 0 to 130, spine 130 to 144, front 144 to
// 274. There are no panels without a spine or when the spine fills the width.
std::vector<Panel> fullCoverPanels(double spine, double width) {
    if (spine <= 0 || width <= spine) return {};
    const double face = (width - spine) / 2;
    return {{PanelKind::Back, 0, face},
            {PanelKind::Spine, face, spine},
            {PanelKind::Front, face + spine, face}};
}

// A booklet's outside, folded in the middle: the inside page and the front.
std::vector<Panel> bookletPanels(double width) {
    if (width <= 0) return {};
    return {{PanelKind::Back, 0, width / 2}, {PanelKind::Front, width / 2, width / 2}};
}

// A tray card's side strips fold into the case's spines, each 7/151 of its width.
std::vector<Panel> trayCardPanels(double width) {
    if (width <= 0) return {};
    // A strip of kSideStripFraction of the width sits on each edge, and the back fills what lies
    // between them.
    const double strip = kSideStripFraction * width;
    return {{PanelKind::Spine, 0, strip},
            {PanelKind::Back, strip, width - 2 * strip},
            {PanelKind::Spine, width - strip, strip}};
}

Zone zone(int slot, double width, double height, std::optional<QPointF> place, ZoneShape shape) {
    Zone z;
    z.slot = slot;
    z.sizeMm = QSizeF(width, height);
    z.placeMm = place;
    z.pictureMm = positiveSize(width, height);
    z.shape = shape;
    return z;
}

Zone firstZone(const CoverCatalogue& c, const CoverModel& m, const CaseKind& kind,
               ZoneShape shape) {
    Zone z = zone(1, m.zone1Width, m.zone1Height, placeOf(m.zone1Left, m.zone1Top), shape);
    // The slim case is tested before the booklet, so a kind marked as both takes slim panels.
    if (kind.slim) {
        z.pictureMm = slimPictureSize(c, m, *kind.slim);
        z.panels = slimPanels(*kind.slim, m.zone1Width);
    } else if (kind.booklet) {
        z.panels = bookletPanels(m.zone1Width);
    } else {
        z.panels = fullCoverPanels(kind.spineMm, m.zone1Width);
    }
    return z;
}

}  // namespace

// The disc is given in fractions of the zone's width: a 120 by 120 mm zone with a 15 mm hole gives
// disc (0, 0, 1, 1) and hole 0.125.
std::optional<DiscMask> ZoneShape::clip(QSizeF zoneMm, double holeMm) const {
    if (!isDisc() || zoneMm.width() <= 0 || zoneMm.height() <= 0) return std::nullopt;
    return DiscMask{QRectF(0, 0, 1, zoneMm.width() / zoneMm.height()), holeMm / zoneMm.width()};
}

// The mask goes back to millimetres in `before` and grows by b on every side, while the hole
// shrinks by 2b but never below zero; then it is measured against `after`. A 120 mm disc with hole
// 0.125 and b = 3 becomes a 126 mm disc with a 9 mm hole.
DiscMask ZoneShape::grown(const DiscMask& m, const QRectF& before, const QRectF& after, double b) {
    const QRectF disc(before.x() + m.disc.x() * before.width(),
                      before.y() + m.disc.y() * before.height(), m.disc.width() * before.width(),
                      m.disc.height() * before.height());
    const QRectF grownDisc = disc.adjusted(-b, -b, b, b);
    const double hole = std::max(0.0, m.hole * disc.width() - 2 * b);
    return DiscMask{fraction(grownDisc, after), hole / grownDisc.width()};
}

// Only an exact, case-sensitive match with kCircle gives a disc; any other name gives a rectangle.
ZoneShape zoneShapeNamed(const QString& shape) {
    return ZoneShape(shape == kCircle ? ZoneShape::Form::Disc : ZoneShape::Form::Rectangle);
}

QRectF ZoneShape::discOutline(const QRectF& zoneMm, double stretch) {
    return QRectF(zoneMm.x(), zoneMm.y(), zoneMm.width(), zoneMm.width() * stretch);
}

// The ratio of the vertical to the horizontal scale, taken from the diagonal terms only. Its sign
// is dropped, so a flipped axis still gives a positive stretch.
double ZoneShape::stretchUnder(const QTransform& t) { return std::abs(t.m22() / t.m11()); }

QRectF ZoneShape::outlineBounds(const QRectF& zone) const {
    return isDisc() ? discOutline(zone, 1) : zone;
}

std::optional<QRectF> Zone::rectMm() const {
    if (!placeMm) return std::nullopt;
    return QRectF(*placeMm, sizeMm);
}

namespace {

// The widest rectangle-by-area that fits in a disc of radius r below a line
// `below` under its centre, centred across: the band a disc face's text takes.
QRectF bandBelow(QPointF centre, double r, double below) {
    // bestTop holds the band's lower line, measured down from the centre; the rectangle spans the
    // disc's chord there. Lines between below and r are tried and the first largest area is kept.
    // With r 50 and below 10, a line at 30 gives 20 × 80 = 1600 and one at 40 gives 30 × 60 =
    // 1800.
    double bestTop = 0, bestArea = -1;
    constexpr int kSteps = 400;
    for (int i = 1; i < kSteps; ++i) {
        const double bottom = below + (r - below) * i / kSteps;
        const double area = (bottom - below) * 2 * std::sqrt(r * r - bottom * bottom);
        if (area > bestArea) {
            bestArea = area;
            bestTop = bottom;
        }
    }
    // The width is the chord at the lower line, the narrower end of the band, so the rectangle
    // stays inside the disc.
    const double half = std::sqrt(r * r - bestTop * bestTop);
    return QRectF(centre.x() - half, centre.y() + below, 2 * half, bestTop - below);
}

QRectF panelOf(const std::vector<Panel>& panels, PanelKind kind, double height) {
    for (const Panel& p : panels)
        if (p.kind == kind) return QRectF(p.leftMm, 0, p.widthMm, height);
    // No panel of the kind gives an empty rectangle, which after a margin of zero or more has no
    // positive width and so yields nothing.
    return {};
}

}  // namespace

std::optional<QRectF> Zone::backTextAreaMm(double holeMm) const {
    const double w = sizeMm.width(), h = sizeMm.height(), m = kBackTextMarginMm;
    QRectF area;
    switch (backText) {
        case BackTextPlace::None: return std::nullopt;
        case BackTextPlace::BackPanel: area = panelOf(panels, PanelKind::Back, h); break;
        case BackTextPlace::WholeZone: area = QRectF(0, 0, w, h); break;
        case BackTextPlace::DiscBand: {
            // The disc is taken as round, as wide as the zone and centred half its width down. The
            // band lies below the hole's radius plus the margin and inside the radius less the
            // margin, and it takes no further margin.
            const double r = w / 2 - m, below = holeMm / 2 + m;
            if (r <= below) return std::nullopt;
            return bandBelow(QPointF(w / 2, w / 2), r, below);
        }
    }
    area = area.adjusted(m, m, -m, -m);
    if (area.width() <= 0 || area.height() <= 0) return std::nullopt;
    return area;
}

std::optional<QPointF> placeOf(const QString& left, const QString& top) {
    const auto l = position(left), t = position(top);
    if (!l || !t) return std::nullopt;
    return QPointF(*l, *t);
}

std::vector<Zone> zonesOf(const CoverCatalogue& c, int model) {
    const CoverModel* m = model < 0 ? nullptr : c.model(model);
    if (!m) return {};
    const CaseKind& kind = caseKind(model);
    const ZoneShape shape = zoneShapeNamed(m->shape);
    std::vector<Zone> zones{firstZone(c, *m, kind, shape)};
    // A slim model has only zone 1; zone 2 needs a positive width, and a mirror-strip kind's zone
    // 2 gets the side strips.
    if (!kind.slim && m->zone2Width > 0) {
        zones.push_back(
            zone(2, m->zone2Width, m->zone2Height, placeOf(m->zone2Left, m->zone2Top), shape));
        if (kind.mirrorStrips) zones.back().panels = trayCardPanels(m->zone2Width);
    }
    // Zone 3 takes zone 2's size but the catalogue's own place, and it is added even when zone 2
    // is not.
    if (!kind.slim && kind.thirdZone)
        zones.push_back(
            zone(3, m->zone2Width, m->zone2Height, placeOf(c.zone3Left, c.zone3Top), shape));
    for (Zone& z : zones)
        if (z.slot == kind.backTextSlot) z.backText = kind.backText;
    return zones;
}

std::optional<Zone> zoneOfSlot(const CoverCatalogue& c, int model, int slot) {
    for (Zone& z : zonesOf(c, model))
        if (z.slot == slot) return std::move(z);
    return std::nullopt;
}

const CoverModel* referenceBox(const CoverCatalogue& c) {
    return c.model(referenceBoxRecord());
}

std::optional<SlimPiecesOnBox> slimPiecesOnBox(const CoverCatalogue& c) {
    const CoverModel* box = referenceBox(c);
    // A zero width is refused because cutSlimPieces divides by boxWidthMm; only that width is set,
    // and the other fields keep their defaults.
    if (!box || box->zone1Width == 0) return std::nullopt;
    SlimPiecesOnBox on;
    on.boxWidthMm = box->zone1Width;
    return on;
}

}  // namespace vsm
