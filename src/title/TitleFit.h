// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSizeF>
#include <QStringList>
#include <functional>
#include <limits>
#include <optional>

namespace vsm {

class UiText;

// The room a title has on the panel it is drawn on, in the picture's pixels.
struct TitleRoom {
    double length = 0;  // along the text: the panel less the spare at both ends
    double breadth = std::numeric_limits<double>::infinity();  // across the text
};

// Whether a text of that width and height lies within the room.
bool fitsRoom(QSizeF text, const TitleRoom& room);

// A title's width and height in the picture's pixels when set at a size.
using TitleMeasure = std::function<QSizeF(double size)>;

// A title is never made smaller than the title dialog's smallest size.
constexpr double kSmallestTitleSize = 1;

// The size a title is drawn at, in the title settings' points.
struct TitleSize {
    double size = 0;
    bool fits = true;  // false: it does not fit even at the smallest size
    bool operator==(const TitleSize& o) const { return size == o.size && fits == o.fits; }
};

// The size of a title set at `size` on a room: its own when it fits; else the
// largest whole size below it at which it fits, and the smallest size when none
// does.
TitleSize titleSizeInRoom(double size, const TitleRoom& room, const TitleMeasure& measure);

// The titles that were drawn smaller than set, each at the smallest size any of
// its panels needed; nothing for a title drawn at its own size.
struct TitleFits {
    std::optional<TitleSize> cover;
    std::optional<TitleSize> spine;

    static void keepSmaller(std::optional<TitleSize>& kept, const TitleSize& size);
    bool operator==(const TitleFits& o) const { return cover == o.cover && spine == o.spine; }
};

// What the title dialog and the hint line say of them .
QStringList titleFitNotes(const UiText& text, const TitleFits& fits);

}  // namespace vsm
