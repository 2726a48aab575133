// SPDX-License-Identifier: GPL-3.0-or-later
#include "title/TitleFit.h"

#include "settings/UiText.h"

#include <cmath>

namespace vsm {

bool fitsRoom(QSizeF text, const TitleRoom& room) {
    return text.width() <= room.length && text.height() <= room.breadth;
}

// Whole sizes from the smallest up to the last one below `size` are tried by
// halving; a text grows with its size, so the largest that fits is found in a
// dozen measurements at most.
TitleSize titleSizeInRoom(double size, const TitleRoom& room, const TitleMeasure& measure) {
    if (fitsRoom(measure(size), room)) return {size, true};
    const double below = std::ceil(size) - 1;
    if (below < kSmallestTitleSize) return {size, false};
    if (!fitsRoom(measure(kSmallestTitleSize), room)) return {kSmallestTitleSize, false};
    double fits = kSmallestTitleSize, tooLarge = below + 1;
    while (tooLarge - fits > 1) {
        const double middle = std::floor((fits + tooLarge) / 2);
        (fitsRoom(measure(middle), room) ? fits : tooLarge) = middle;
    }
    return {fits, true};
}

void TitleFits::keepSmaller(std::optional<TitleSize>& kept, const TitleSize& size) {
    if (!kept || size.size < kept->size)
        kept = size;
    else if (size.size == kept->size)
        kept->fits = kept->fits && size.fits;
}

QStringList titleFitNotes(const UiText& text, const TitleFits& fits) {
    QStringList notes;
    const auto note = [&](const std::optional<TitleSize>& title, TextId smaller, TextId tooLong) {
        if (title) notes << text[title->fits ? smaller : tooLong].arg(title->size);
    };
    note(fits.cover, TextId::CoverTitleMadeSmaller, TextId::CoverTitleDoesNotFit);
    note(fits.spine, TextId::SpineTitleMadeSmaller, TextId::SpineTitleDoesNotFit);
    return notes;
}

}  // namespace vsm
