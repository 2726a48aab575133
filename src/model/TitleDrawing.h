// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "title/TitleFit.h"

namespace vsm {

struct Composition;
struct Session;

// Draws the cover and spine titles into the zones' pictures and keeps, in the
// session's titleFits, the titles it drew smaller so that they fit.
void drawTitles(Session& session);

// The titles that the edited composition's titles would have drawn smaller on
// the session's current pictures; nothing is drawn.
TitleFits titleFitsWith(const Session& session, const Composition& edited);

}  // namespace vsm
