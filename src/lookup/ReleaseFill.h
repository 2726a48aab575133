// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "lookup/CoverFiles.h"
#include "lookup/LookupAnswers.h"
#include "lookup/LookupFailure.h"
#include "picture/PictureLoader.h"
#include "tracks/ImportedTracks.h"

#include <QSizeF>
#include <QUrl>
#include <optional>

namespace vsm {

struct CoverCatalogue;
class UiText;
struct Composition;

// The zones a release's pictures go to: the front into slot 1's zone, the back
// into slot 2's when the model has one.
struct FillZones {
    QSizeF frontMm;
    std::optional<QSizeF> backMm;

    static FillZones of(const CoverCatalogue& catalogue, int model);
};

enum class CoverSide { Front, Back };

// The picture of the archive's index for a side: the one flagged front (back), else
// the first of that type; none without either.
const CoverArtImage* coverArtFor(const std::vector<CoverArtImage>& images, CoverSide side);

// That picture's 1200-pixel version when that is all the zone can use at the finest
// resolution printing uses, else the original.
std::optional<QUrl> chooseArt(const std::vector<CoverArtImage>& images, CoverSide side,
                              const QSizeF& zoneMm);

// The release's tracks as an import gives them, so they make the same lines: discs
// in order, "Artist – Title" on a compilation, no duration where none is known.
ImportedTracks tracksOf(const Release& release);

// A downloaded picture, saved where a project can name it and read back through
// the picture loader.
struct DownloadedPicture {
    SavedCover file;
    LoadedPicture picture;
};

// Downloads are bounded: a picture over this many bytes is not read further.
constexpr qint64 kMaxDownloadedPictureBytes = qint64(64) << 20;

// Saves the bytes under the covers folder and loads them as any chosen picture is.
// A picture the loader refuses (not a picture, or too large to decode) or reads
// only in part fails, and the file written for it is removed.
std::optional<DownloadedPicture> storeDownloadedPicture(const QString& folder,
                                                        const QString& baseName,
                                                        const QByteArray& bytes,
                                                        LookupFailure* failure);

// What a chosen release puts into a composition.
struct ReleaseFill {
    Release release;
    std::optional<DownloadedPicture> front, back;

    // The files this fill wrote (not those it found already there).
    QStringList createdFiles() const;
};

// The front into slot 1, the back into slot 2 (when the fill has one), the track
// list into the back text (its style kept), and with setTitles the cover title
// becomes the album and the spine title "Artist – Album".
void applyReleaseFill(const ReleaseFill& fill, Composition& composition, const UiText& texts,
                      bool setTitles);

}  // namespace vsm
