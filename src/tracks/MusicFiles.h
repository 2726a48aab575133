// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tracks/ImportedTracks.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace vsm {

// The file-name extensions of the music formats the import reads with TagLib:
// FLAC, MP3, Ogg Vorbis, Opus, M4A/AAC and WAV.
const QStringList& musicFileExtensions();
bool hasMusicFileExtension(const QString& path);

// Reads the tracks of music files from their tags: title (the file's name without
// extension when it has none), artist, album and album artist, track and disc
// numbers ("3/12" gives 3) and duration. Each path is a music file or a folder; a
// folder gives its music files and those of its sub-folders one level down (a
// multi-disc album kept as "CD1", "CD2"), each sub-folder a disc of its own for the
// files whose tags name none. Files of a folder without a music extension (covers,
// logs, playlists) are passed over; a file chosen by itself is read or named in
// the problems. The tracks are ordered by disc and track number, then file name.
ImportedTracks importMusicFiles(const QStringList& paths);

// The length of an audio file in milliseconds; nothing when it cannot be read.
std::optional<qint64> musicFileLengthMs(const QString& path);

}  // namespace vsm
