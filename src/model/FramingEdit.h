// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "picture/PictureSlot.h"

#include <QPoint>
#include <QPointF>
#include <QSize>
#include <QSizeF>
#include <optional>

namespace vsm {

struct Composition;
struct Session;

// What the mouse and keys do to a filled picture's framing in its zone: a press
// that moves drags the picture along with the mouse, the wheel and the + and -
// keys zoom around the zone's centre, a double-click recentres. The zone's widget
// only forwards the events. No framing ever leaves a gap in the zone.
class FramingEdit {
public:
    // Each wheel notch or key press zooms by a tenth.
    static constexpr double kZoomStep = 1.1;

    // The slot's picture (its pixels as turned) and the size its zone prints at.
    FramingEdit(QSize picture, QSizeF printedMm) : picture_(picture), printedMm_(printedMm) {}

    // A press that moved less than the platform's drag distance is a click.
    static bool isDrag(QPoint moved, int dragDistance);

    // After the mouse moved by `moved` display pixels over a zone showing
    // `picturePerDisplay` picture pixels on each display pixel of each axis.
    Framing dragged(const Framing& framing, QPointF moved, QSizeF picturePerDisplay) const;
    // Zoomed by whole steps (negative: out), within 100 % to 400 %; the part at the
    // zone's centre stays there as far as the edges allow.
    Framing zoomed(const Framing& framing, int steps) const;
    // Centred at 100 %, keeping the turns.
    static Framing recentred(const Framing& framing);

private:
    QSize picture_;
    QSizeF printedMm_;
};

// The edit for a slot filled into a zone of the current model; none when the
// slot is not in Fill mode or the model has no zone for it.
std::optional<FramingEdit> framingEditFor(const Session& session, int slot);

// The slot takes the framing's pan and zoom; false when it had them already.
bool setPanAndZoom(Composition& composition, int slot, const Framing& framing);

// Turns the slot's picture by quarter turns clockwise (negative: anticlockwise).
void turnPicture(Composition& composition, int slot, int quarterTurns);

}  // namespace vsm
