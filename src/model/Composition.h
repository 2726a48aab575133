// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "picture/PictureSlot.h"
#include "title/BackText.h"
#include "title/TitleSettings.h"

#include <cstdint>

namespace vsm {

// What a project file stores: the case model, the three slots with their
// pictures, paths, fit modes and framing, the two titles with their style and switches,
// the outline switch and the back text. A value: copies share the pictures' pixels, and two
// compositions are equal when they hold the same pictures and the same settings.
struct Composition {
    int currentModel = -1;  // the model list's selection; -1: none
    PictureSlots pictureSlots;
    TitleSettings titles;
    std::int16_t coverTitleOn = 1;
    std::int16_t spineTitleOn = 1;
    bool outlineOn = false;
    BackText backText;

    // An empty composition, as at start, for the same model: no pictures, the
    // titles blank in their first style and both shown, no outline.
    Composition emptied() const;

    bool operator==(const Composition& o) const;
    bool operator!=(const Composition& o) const { return !(*this == o); }
};

}  // namespace vsm
