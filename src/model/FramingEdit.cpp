// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/FramingEdit.h"

#include "model/PictureFit.h"
#include "model/Session.h"
#include "model/Zones.h"

#include <cmath>

namespace vsm {

namespace {

// The pan that keeps the same picture point at the zone's centre when the room
// to move in changes from `from` to `to` pixels; centred when there is none.
double panForSlack(double pan, int from, int to) {
    if (to <= 0) return 0;
    return std::clamp(pan * from / to, -1.0, 1.0);
}

// A pan moved by that many picture pixels within that much room.
double panMoved(double pan, double pixels, int slack) {
    if (slack <= 0) return 0;
    return std::clamp(pan + 2 * pixels / slack, -1.0, 1.0);
}

}  // namespace

bool FramingEdit::isDrag(QPoint moved, int dragDistance) {
    return moved.manhattanLength() >= std::max(1, dragDistance);
}

// The picture follows the mouse, so the cut moves the other way.
Framing FramingEdit::dragged(const Framing& framing, QPointF moved,
                             QSizeF picturePerDisplay) const {
    Framing f = clamped(framing);
    const QSize slack = fillSlack(picture_, printedMm_, f.zoom);
    f.pan = QPointF(panMoved(f.pan.x(), -moved.x() * picturePerDisplay.width(), slack.width()),
                    panMoved(f.pan.y(), -moved.y() * picturePerDisplay.height(), slack.height()));
    return f;
}

Framing FramingEdit::zoomed(const Framing& framing, int steps) const {
    Framing f = clamped(framing);
    const QSize before = fillSlack(picture_, printedMm_, f.zoom);
    f.zoom = std::clamp(f.zoom * std::pow(kZoomStep, steps), Framing::kLeastZoom,
                        Framing::kMostZoom);
    const QSize after = fillSlack(picture_, printedMm_, f.zoom);
    f.pan = QPointF(panForSlack(f.pan.x(), before.width(), after.width()),
                    panForSlack(f.pan.y(), before.height(), after.height()));
    return f;
}

Framing FramingEdit::recentred(const Framing& framing) {
    Framing f;
    f.turns = framing.turns;
    return f;
}

std::optional<FramingEdit> framingEditFor(const Session& s, int slot) {
    if (slot < 1 || slot > 3 || s.pictureSlots[slot].mode != FitMode::Fill) return std::nullopt;
    const auto zone = zoneOfSlot(s.catalogue, s.currentModel, slot);
    if (!zone || !zone->pictureMm || zone->pictureMm->isEmpty()) return std::nullopt;
    const ComposedPicture& picture = slot == 1 ? s.pictureSlots.master : s.pictureSlots[slot].picture;
    if (picture.isNull()) return std::nullopt;
    return FramingEdit(QSize(picture.width(), picture.height()), *zone->pictureMm);
}

bool setPanAndZoom(Composition& s, int slot, const Framing& framing) {
    if (slot < 1 || slot > 3) return false;
    Framing& held = s.pictureSlots[slot].framing;
    Framing wanted = clamped(framing);
    wanted.turns = held.turns;
    if (wanted == held) return false;
    held = wanted;
    return true;
}

void turnPicture(Composition& s, int slot, int quarterTurns) {
    if (slot < 1 || slot > 3) return;
    s.pictureSlots.turnTo(slot, s.pictureSlots[slot].framing.turns + quarterTurns);
}

}  // namespace vsm
