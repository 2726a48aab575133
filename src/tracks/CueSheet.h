// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tracks/ImportedTracks.h"

#include <QString>
#include <functional>
#include <optional>

namespace vsm {

// The length in milliseconds of an audio file a CUE sheet names, by its path.
using AudioLength = std::function<std::optional<qint64>(const QString& path)>;

// Reads a CUE sheet: the album's TITLE and PERFORMER, each TRACK's TITLE and
// PERFORMER (the album's when it has none), and durations from the INDEX 01 times
// (mm:ss:ff, 75 frames a second). The last track of each audio FILE lasts to the
// end of that file, whose length is read from it (found beside the sheet, also
// under another music extension when the sheet names a file since re-encoded);
// when it cannot be read that track has no duration. The sheet is read as UTF-8
// when it is valid UTF-8 and as Windows-1252 otherwise; REM lines and the other
// commands of the format are passed over, and a line that cannot be understood is
// named in the problems. A sheet over ImportLimits::kMaxCueSheetBytes is refused.
ImportedTracks importCueSheet(const QString& path);

// The sheet's text read as above; audioLength gives an audio file's length.
// `name` is the sheet's name in the problems; `folder` the one its files lie in.
ImportedTracks readCueSheet(const QString& text, const QString& name, const QString& folder,
                            const AudioLength& audioLength);

}  // namespace vsm
