// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/UiText.h"
#include "tracks/ImportedTracks.h"

#include <QString>
#include <QStringList>

namespace vsm {

// The words of a track import in the user's language: the reader below the texts
// gives reasons, these give them words.

// "NAME: reason".
QString importProblemText(const ImportProblem& problem, const UiText& texts);
QStringList importProblemTexts(const ImportedTracks& imported, const UiText& texts);

// The back text's lines of an import, with the texts' disc headings.
QStringList importedTrackLines(const ImportedTracks& imported, const UiText& texts);

}  // namespace vsm
