// SPDX-License-Identifier: GPL-3.0-or-later
#include "lookup/ReleaseFill.h"

#include "common/Units.h"
#include "model/BackTextEdit.h"
#include "model/Composition.h"
#include "model/Zones.h"
#include "settings/TrackImportTexts.h"

#include <QDir>
#include <QFile>
#include <algorithm>

namespace vsm {

FillZones FillZones::of(const CoverCatalogue& catalogue, int model) {
    FillZones zones;
    // The front keeps the first slot-1 size that is not empty. The back takes the first slot-2
    // zone's size and stays unset when the model has no slot-2 zone, and then no back picture is
    // fetched.
    for (const Zone& zone : zonesOf(catalogue, model)) {
        if (zone.slot == 1 && zones.frontMm.isEmpty()) zones.frontMm = zone.sizeMm;
        if (zone.slot == 2 && !zones.backMm) zones.backMm = zone.sizeMm;
    }
    return zones;
}

// Two passes, so an explicit front or back flag wins over a type tag anywhere in the list. Entries
// without an image URL are never chosen. The pointer points into images and is valid only while
// that vector is unchanged.
const CoverArtImage* coverArtFor(const std::vector<CoverArtImage>& images, CoverSide side) {
    const QString type = side == CoverSide::Front ? QStringLiteral("Front") : QStringLiteral("Back");
    for (const CoverArtImage& i : images)
        if ((side == CoverSide::Front ? i.front : i.back) && !i.image.isEmpty()) return &i;
    for (const CoverArtImage& i : images)
        if (i.types.contains(type, Qt::CaseInsensitive) && !i.image.isEmpty()) return &i;
    return nullptr;
}

std::optional<QUrl> chooseArt(const std::vector<CoverArtImage>& images, CoverSide side,
                              const QSizeF& zoneMm) {
    const CoverArtImage* image = coverArtFor(images, side);
    if (!image) return std::nullopt;
    // The zone's longest side, converted to pixels at the finest print resolution, decides. A zone
    // needing at most 1200 pixels gets the 1200-pixel thumbnail when the index lists one;
    // otherwise it gets the full original.
    const double longestMm = std::max(zoneMm.width(), zoneMm.height());
    const double pixelsUsed = longestMm / kMmPerInch * kMaxPicturePixelsPerInch;
    if (!image->thumbnail1200.isEmpty() && pixelsUsed <= 1200) return image->thumbnail1200;
    return image->image;
}

ImportedTracks tracksOf(const Release& release) {
    ImportedTracks imported;
    imported.album = release.summary.title;
    imported.albumArtist = release.summary.artist;
    for (const ReleaseTrack& t : release.tracks) {
        ImportedTrack track;
        track.disc = t.disc;
        track.number = t.number;
        // A track without its own artist takes the album artist.
        track.artist = t.artist.isEmpty() ? release.summary.artist : t.artist;
        track.title = t.title;
        track.durationMs = t.lengthMs;
        imported.tracks.push_back(track);
    }
    return imported;
}

std::optional<DownloadedPicture> storeDownloadedPicture(const QString& folder,
                                                        const QString& baseName,
                                                        const QByteArray& bytes,
                                                        LookupFailure* failure) {
    // failure must point at a LookupFailure. When the save fails, its detail is the path the file
    // was meant to have.
    const auto saved = saveCover(folder, baseName, bytes);
    if (!saved) {
        failure->reason = LookupFailure::Reason::CannotSave;
        failure->detail = QDir(folder).filePath(baseName + pictureExtension(bytes));
        return std::nullopt;
    }
    const auto discard = [&](LookupFailure::Reason reason) {
        // Only a file this call created is removed; a file found already in place stays.
        if (saved->created) QFile::remove(saved->path);
        failure->reason = reason;
        return std::nullopt;
    };
    auto picture = loadPicture(saved->path);
    // A damaged picture, one read only in part, is refused like a non-picture.
    if (!picture || picture->damaged) return discard(LookupFailure::Reason::NotAPicture);
    return DownloadedPicture{*saved, std::move(*picture)};
}

QStringList ReleaseFill::createdFiles() const {
    QStringList files;
    // Sides without a picture are skipped, and so are pictures that reused an existing file.
    for (const auto* p : {&front, &back})
        if (*p && (*p)->file.created) files << (*p)->file.path;
    return files;
}

void applyReleaseFill(const ReleaseFill& fill, Composition& composition, const UiText& texts,
                      bool setTitles) {
    if (fill.front)
        composition.pictureSlots.put(1, fill.front->picture.composed(), fill.front->file.path);
    if (fill.back)
        composition.pictureSlots.put(2, fill.back->picture.composed(), fill.back->file.path);
    // The whole back text is replaced by the imported track lines, one per line.
    composition.backText.text =
        importedTrackLines(tracksOf(fill.release), texts).join(QLatin1Char('\n'));
    if (setTitles) setTitlesFromAlbum(composition, fill.release.summary.title, fill.release.summary.artist);
}

}  // namespace vsm
