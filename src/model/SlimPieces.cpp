// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/SlimPieces.h"

#include "model/Session.h"
#include "common/Rounding.h"
#include "model/Zones.h"

#include <functional>

namespace vsm {

namespace {

// Cuts one piece of zone 1's picture; the piece keeps its old picture when the
// cut fails.
void cutPiece(Session& s, ZoneControl& zone, const std::function<QRect(int, int)>& part) {
    ImagingEngine& e = s.cutEngine;
    if (!e.loadPicture(s.preview.image1.picture)) return;
    const QRect r = part(e.width(), e.height());
    if (e.crop(r.x(), r.y(), r.width(), r.height())) zone.picture = e.getPicture();
}

}  // namespace

// Each piece keeps to its edge of the picture in whole pixels: the back to the
// left, the spine to the middle, the front to the right.
void cutSlimPieces(Session& s) {
    const auto on = slimPiecesOnBox(s.catalogue);
    if (!on) return;  // no reference box to measure the pieces with
    const double b = on->boxWidthMm;
    const auto pixels = [b](int w, double mm) {
        return toIntegerHalfEven<int>(w / b * mm).value_or(0);
    };
    cutPiece(s, s.preview.image4,
             [&](int w, int h) { return QRect(0, 0, pixels(w, on->pieceMm), h); });
    cutPiece(s, s.preview.image6, [&](int w, int h) {
        const int u = pixels(w, on->spineMm);
        return QRect(toIntegerHalfEven<int>((w - u) / 2.0).value_or(0), 0, u, h);
    });
    cutPiece(s, s.preview.image7, [&](int w, int h) {
        const int t = pixels(w, on->pieceMm);
        return QRect(w - t, 0, t, h);
    });
}

}  // namespace vsm
