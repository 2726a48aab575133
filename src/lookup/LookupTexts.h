// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "lookup/LookupAnswers.h"
#include "lookup/LookupFailure.h"
#include "settings/UiText.h"

#include <QString>

namespace vsm {

// The words of a lookup in the user's language.

// What went wrong, with the service's name and the detail where it helps.
QString lookupFailureText(const LookupFailure& failure, const UiText& texts);

// A result's second line: "Artist · 1997 · GB · CD · 14 tracks · Label".
QString releaseDetailsText(const ReleaseSummary& release, const UiText& texts);

// "front and back art", "front art", "back art only" or "no cover art".
QString coverArtText(bool front, bool back, const UiText& texts);

}  // namespace vsm
