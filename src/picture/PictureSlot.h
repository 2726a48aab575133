// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "picture/ComposedPicture.h"

#include <QImage>
#include <QPointF>
#include <QString>
#include <array>
#include <optional>

namespace vsm {

// The plain white picture a slot shows when it holds no file.
QImage blankPicture();

// How a slot's picture meets the shape of its zone: stretched to it, scaled to
// cover it and cut centred, or scaled to lie inside it on white.
enum class FitMode { Stretch = 0, Fill = 1, Fit = 2 };

// The mode a stored number names; nothing for any other number.
std::optional<FitMode> fitModeFromNumber(qint64 number);

// How the user framed a slot's picture in its zone. Pan and zoom choose the part
// a filled picture shows: the pan is a fraction of the room the part has to move
// in along each axis (-1 at the left or top edge, 0 centred, +1 at the other), so
// no framing leaves a gap whatever the zone's shape; the zoom runs from 1 (just
// filling) to 4. Turns are quarter turns clockwise on top of the photo's own
// orientation, in any mode.
struct Framing {
    static constexpr double kLeastZoom = 1.0;
    static constexpr double kMostZoom = 4.0;

    QPointF pan;
    double zoom = kLeastZoom;
    int turns = 0;  // 0 to 3

    bool isPlain() const { return *this == Framing{}; }
    bool operator==(const Framing& o) const {
        return pan == o.pan && zoom == o.zoom && turns == o.turns;
    }
    bool operator!=(const Framing& o) const { return !(*this == o); }
};

// The framing with each part brought into its range.
Framing clamped(Framing framing);

// One of the three picture slots: the picture as loaded and turned, the file it
// came from (empty when the slot shows the blank picture), how it fits its zone
// and how the user framed it. Putting another picture in keeps the mode.
struct PictureSlot {
    ComposedPicture picture = ComposedPicture(blankPicture());
    QString path;
    FitMode mode = FitMode::Stretch;
    Framing framing;
};

// The three slots; slot 1 also keeps a master copy, the picture without titles,
// that every refresh starts from.
struct PictureSlots {
    std::array<PictureSlot, 3> slot{};
    ComposedPicture master = ComposedPicture(blankPicture());

    PictureSlot& operator[](int number) { return slot[static_cast<size_t>(number - 1)]; }
    const PictureSlot& operator[](int number) const {
        return slot[static_cast<size_t>(number - 1)];
    }
    // Puts a picture into slot 1, 2 or 3; slot 1 replaces its master copy too.
    // Another file starts centred and upright; the same file again keeps its
    // framing and is turned as before.
    void put(int number, const ComposedPicture& picture, const QString& path);
    // Turns the slot's picture (and slot 1's master) to that many quarter turns,
    // once, so no refresh has to turn its pixels.
    void turnTo(int number, int turns);
    void put(int number, const QImage& picture, const QString& path) {
        put(number, ComposedPicture(picture), path);
    }
};

}  // namespace vsm

namespace vsm {

// The slot a zone of the preview belongs to (1, 2 or 3), 0 for any other control:
// the slim pieces come from slot 1, the mirror zone shows slot 2.
int slotOfZone(const QString& zoneName);

}  // namespace vsm
