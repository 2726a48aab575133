// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tracks/ImportedTracks.h"

#include <QStringList>

namespace vsm {

// Reads a track list from what the user chose: CUE sheets when the paths name any
// (a folder holding exactly one sheet stands for that sheet), otherwise music files
// (importMusicFiles). Several sheets are the discs of one album, in the order given;
// music files chosen beside a sheet are its audio and are not read as tracks.
ImportedTracks importTracks(const QStringList& paths);

}  // namespace vsm
