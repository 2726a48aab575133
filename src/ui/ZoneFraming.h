// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

namespace vsm {

struct Session;
class ZoneView;

// Applies a zone's framing gestures to its slot's picture (the rule is
// FramingEdit's) and refreshes when the framing changed.
void wireZoneFraming(ZoneView* zone, int slot, Session& session,
                     const std::function<void()>& refresh);

// Each zone takes the gestures only while its slot's picture is filled into it.
void showFramable(ZoneView* zone, int slot, const Session& session);

}  // namespace vsm
