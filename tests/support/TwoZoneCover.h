// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "print/PrintValue.h"
#include "support/Pictures.h"

namespace vsm::test {

// A cover of two zones: a rectangle with one picture on part of it, and a disc.
inline PrintValue twoZones() {
    PrintValue v;
    v.modelFound = true;
    PrintZone cover;
    cover.rect = MmRect::of(10, 20, 100, 50);
    cover.pieces.push_back({ComposedPicture(test::solidPicture(40, 20, Qt::red)), MmRect::of(10, 20, 60, 50)});
    cover.outline = OutlineShape::Rectangle;
    PrintZone disc;
    disc.rect = MmRect::of(120, 30, 40, 40);
    disc.outline = OutlineShape::Circle;
    v.zones = {cover, disc};
    return v;
}

}  // namespace vsm::test
