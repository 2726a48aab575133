// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/Composition.h"

namespace vsm {

Composition Composition::emptied() const {
    // Only the model carries over; every other field takes the defaults of a fresh Composition.
    Composition empty;
    empty.currentModel = currentModel;
    return empty;
}

bool Composition::operator==(const Composition& o) const {
    // Slots 1 to 3 are compared field by field; the master picture is compared whole below.
    for (int n = 1; n <= 3; ++n) {
        const PictureSlot &a = pictureSlots[n], &b = o.pictureSlots[n];
        if (!(a.picture == b.picture) || a.path != b.path || a.mode != b.mode ||
            a.framing != b.framing) return false;
    }
    return pictureSlots.master == o.pictureSlots.master && currentModel == o.currentModel &&
           titles == o.titles && coverTitleOn == o.coverTitleOn &&
           spineTitleOn == o.spineTitleOn && outlineOn == o.outlineOn &&
           backText == o.backText;
}

}  // namespace vsm
