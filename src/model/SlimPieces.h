// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vsm {

struct Session;

// Cuts the back, spine and front pieces of a slim cover from zone 1's undrawn
// picture, slot 1's master copy fitted to the box, where slimPiecesOnBox
// (model/Zones.h) puts them.
void cutSlimPieces(Session& session);

}  // namespace vsm
