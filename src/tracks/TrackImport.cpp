// SPDX-License-Identifier: GPL-3.0-or-later
#include "tracks/TrackImport.h"

#include "tracks/CueSheet.h"
#include "tracks/MusicFiles.h"

#include <QDir>
#include <QFileInfo>

namespace vsm {

namespace {

// Chooses between the two importers. cueSheetsOf collects CUE sheets named directly, by a
// case-insensitive "cue" suffix, or found alone in a chosen folder, and importTracks hands the
// paths to importCueSheets when it found any, else to importMusicFiles. importCueSheets merges the
// sheets in the given order, taking album and album artist from the first sheet that has them,
// gathering every sheet's problems and making each sheet a disc when there are several.
bool isCueSheetName(const QString& path) {
    return QFileInfo(path).suffix().compare(QLatin1String("cue"), Qt::CaseInsensitive) == 0;
}

// The CUE sheets the paths name, a folder counting when it holds exactly one.
QStringList cueSheetsOf(const QStringList& paths) {
    QStringList sheets;
    for (const QString& path : paths) {
        if (QFileInfo(path).isDir()) {
            const QDir dir(path);
            // A folder with no sheet or with several adds nothing here.
            const QStringList inside = dir.entryList({"*.cue"}, QDir::Files);
            if (inside.size() == 1) sheets << dir.filePath(inside.front());
        } else if (isCueSheetName(path)) {
            sheets << path;
        }
    }
    return sheets;
}

ImportedTracks importCueSheets(const QStringList& sheets) {
    ImportedTracks all;
    for (int i = 0; i < sheets.size(); ++i) {
        ImportedTracks one = importCueSheet(sheets[i]);
        if (all.album.isEmpty()) all.album = one.album;
        if (all.albumArtist.isEmpty()) all.albumArtist = one.albumArtist;
        all.problems.insert(all.problems.end(), one.problems.begin(), one.problems.end());
        for (ImportedTrack& t : one.tracks) {
            // Checked before each track, so the merge stops at kMaxTracks and later sheets are
            // neither read nor reported.
            if (int(all.tracks.size()) == ImportLimits::kMaxTracks) {
                all.problems.push_back({QFileInfo(sheets[i]).fileName(), ImportProblem::Reason::TooManyTracks});
                return all;
            }
            if (sheets.size() > 1) t.disc = i + 1;
            all.tracks.push_back(t);
        }
    }
    return all;
}

}  // namespace

ImportedTracks importTracks(const QStringList& paths) {
    const QStringList sheets = cueSheetsOf(paths);
    return sheets.isEmpty() ? importMusicFiles(paths) : importCueSheets(sheets);
}

}  // namespace vsm
