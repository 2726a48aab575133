// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/ApplyOutputOptions.h"

#include "model/Zones.h"
#include "settings/OutputOptions.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vsm {

namespace {

// Tolerance for deciding that a piece edge lies on its zone's edge, so that edges differing only
// by floating-point rounding still count as the same line.
constexpr double kSameEdgeMm = 1e-6;

// Strict comparisons make ranges that only touch count as apart: [0, 10] and [10, 20] give false.
bool overlapping(double aFrom, double aTo, double bFrom, double bTo) {
    return aFrom < bTo && bFrom < aTo;
}

// How far a zone may bleed towards a neighbour whose near edge lies gap away.
double towards(double gap, double bleed) {
    // With a 3 mm bleed, a 4 mm gap gives 2 mm, a 10 mm gap gives the full 3 mm, and a negative
    // gap from overlapping zones gives 0.
    return std::clamp(gap / 2, 0.0, bleed);
}

// The bleed of trim t on each side: the full bleed, or half the way to a zone
// reaching out beyond that side. Zones are compared with their bleeds, so two
// corners that would meet diagonally count too.
QMarginsF allowance(const QRectF& t, const std::vector<QRectF>& others, double b) {
    // Each side starts at the full bleed, and every other zone can only lower it.
    QMarginsF m(b, b, b, b);
    for (const QRectF& o : others) {
        // acrossX means the two zones' vertical spans, each grown by the bleed, overlap, so o is a
        // left or right neighbour. With t from 0 to 100, o from 103 to 200 and b = 3, the spans
        // -3..103 and 100..203 overlap, so a diagonal corner still limits the bleed.
        const bool acrossX = overlapping(t.top() - b, t.bottom() + b, o.top() - b, o.bottom() + b);
        const bool acrossY = overlapping(t.left() - b, t.right() + b, o.left() - b, o.right() + b);
        // A zone that reaches past t's left side but also overlaps t gives a negative gap, and so
        // no left bleed.
        if (acrossX && o.left() < t.left())
            m.setLeft(std::min(m.left(), towards(t.left() - o.right(), b)));
        if (acrossX && o.right() > t.right())
            m.setRight(std::min(m.right(), towards(o.left() - t.right(), b)));
        if (acrossY && o.top() < t.top())
            m.setTop(std::min(m.top(), towards(t.top() - o.bottom(), b)));
        if (acrossY && o.bottom() > t.bottom())
            m.setBottom(std::min(m.bottom(), towards(o.top() - t.bottom(), b)));
    }
    return m;
}

// Only a piece's edges on the zone's outer edge bleed; slim pieces join inside.
QMarginsF pieceBleed(const QRectF& piece, const QRectF& zone, const QMarginsF& m) {
    // On the zone's edge within kSameEdgeMm; any edge inside the zone gets no bleed, so abutting
    // pieces are not grown into each other.
    const auto on = [](double a, double b) { return std::abs(a - b) < kSameEdgeMm; };
    return QMarginsF(on(piece.left(), zone.left()) ? m.left() : 0,
                     on(piece.top(), zone.top()) ? m.top() : 0,
                     on(piece.right(), zone.right()) ? m.right() : 0,
                     on(piece.bottom(), zone.bottom()) ? m.bottom() : 0);
}

void bleed(PrintPiece& piece, const QRectF& zone, const QMarginsF& m, double b) {
    // Pieces with no rect or an empty one are left as they are, with bleedMm untouched.
    if (!piece.rect || piece.rect->mm.isEmpty()) return;
    const QRectF before = piece.rect->mm;
    // The margins actually added are kept on the piece next to its grown rect.
    piece.bleedMm = pieceBleed(before, zone, m);
    piece.rect->mm = before.marginsAdded(piece.bleedMm);
    // A disc mask is regrown from the old rect to the new one, so the disc keeps its place on the
    // trim.
    if (const auto& mask = piece.picture.discMask())
        piece.picture =
            piece.picture.withDiscMask(ZoneShape::grown(*mask, before, piece.rect->mm, b));
}

// Indexes match v.zones; a zone without a rect gets an empty rect, so the indexes stay aligned,
// and withBleed skips empty ones.
std::vector<QRectF> trims(const PrintValue& v) {
    std::vector<QRectF> out;
    for (const PrintZone& z : v.zones) out.push_back(z.rect ? z.rect->mm : QRectF());
    return out;
}

bool crosses(const QLineF& mark, const QRectF& r) {
    // Marks are axis-aligned, so this box has zero width or height. Because the comparisons are
    // strict, a mark lying exactly along another picture's edge does not count as crossing it.
    const QRectF span = QRectF(mark.p1(), mark.p2()).normalized();
    return span.left() < r.right() && span.right() > r.left() && span.top() < r.bottom() &&
           span.bottom() > r.top();
}

// Only the pieces of the other zones are checked; the mark's own zone is skipped.
bool onOtherPicture(const QLineF& mark, const PrintValue& v, size_t own) {
    for (size_t i = 0; i < v.zones.size(); ++i)
        for (const PrintPiece& p : v.zones[i].pieces)
            if (i != own && p.rect && crosses(mark, p.rect->mm)) return true;
    return false;
}

// The two marks of one corner, pointing away from the zone along its trim lines.
std::array<QLineF, 2> cornerMarks(QPointF corner, QPointF outward, double b) {
    // With a 3 mm bleed, each mark runs from 5 mm to 10 mm beyond the corner.
    const double from = b + kCropMarkGapMm, to = from + kCropMarkLengthMm;
    // The outward direction is split into its horizontal and vertical part, so each mark continues
    // one trim line.
    const QPointF x(outward.x(), 0), y(0, outward.y());
    return {QLineF(corner + x * from, corner + x * to), QLineF(corner + y * from, corner + y * to)};
}

}  // namespace

PrintValue withBleed(PrintValue v, double b) {
    // A zero or negative bleed returns the value unchanged.
    if (b <= 0) return v;
    // Bleeding grows only the pieces' rects, not the zones' rects, so every zone is measured
    // against the others' trims.
    const std::vector<QRectF> all = trims(v);
    for (size_t i = 0; i < v.zones.size(); ++i) {
        PrintZone& zone = v.zones[i];
        if (!zone.rect) continue;
        std::vector<QRectF> others;
        for (size_t j = 0; j < all.size(); ++j)
            if (j != i && !all[j].isEmpty()) others.push_back(all[j]);
        // One set of margins per zone; pieceBleed then keeps only the sides that lie on the zone's
        // outline.
        const QMarginsF m = allowance(zone.rect->mm, others, b);
        for (PrintPiece& piece : zone.pieces) bleed(piece, zone.rect->mm, m, b);
    }
    return v;
}

std::vector<QLineF> cropMarks(const PrintValue& v, double b) {
    std::vector<QLineF> out;
    for (size_t i = 0; i < v.zones.size(); ++i) {
        if (!v.zones[i].rect) continue;
        const QRectF& t = v.zones[i].rect->mm;
        const std::pair<QPointF, QPointF> corners[] = {{t.topLeft(), {-1, -1}},
                                                       {t.topRight(), {1, -1}},
                                                       {t.bottomLeft(), {-1, 1}},
                                                       {t.bottomRight(), {1, 1}}};
        for (const auto& [corner, outward] : corners)
            for (const QLineF& mark : cornerMarks(corner, outward, b))
                if (!onOtherPicture(mark, v, i)) out.push_back(mark);
    }
    return out;
}

PrintValue withOutputOptions(PrintValue v, const OutputOptions& o) {
    // Marks are computed on the bled value, so a mark that would fall on a neighbour's bleed is
    // dropped too.
    v = withBleed(std::move(v), o.bleedMm);
    if (o.cropMarks) v.cropMarksMm = cropMarks(v, o.bleedMm);
    return v;
}

}  // namespace vsm
