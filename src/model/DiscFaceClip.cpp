// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/DiscFaceClip.h"

#include "model/Session.h"
#include "model/Zones.h"

namespace vsm {

void clipDiscFaces(Session& s) {
    // With clipping off, every picture stays as fitted.
    if (!s.output.clipDiscs) return;
    ZoneControl* controls[] = {&s.preview.image1, &s.preview.image2, &s.preview.image3};
    for (const Zone& zone : zonesOf(s.catalogue, s.currentModel)) {
        ZoneControl& control = *controls[zone.slot - 1];
        // Only a shape that yields a clip for this zone size and hole masks the picture; slot n's
        // picture is held in image n.
        if (const auto clip = zone.shape.clip(zone.sizeMm, s.output.holeMm))
            control.picture = control.picture.withDiscMask(clip);
    }
}

}  // namespace vsm
