// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QUrl>

namespace vsm {

// What the user typed in the search field: free text ("artist album"), the
// barcode under a case's bar code (12 or 13 digits, spaces allowed), or a
// release's MBID alone or inside a MusicBrainz address.
struct LookupQuery {
    enum class Kind { Text, Barcode, ReleaseId };
    Kind kind = Kind::Text;
    QString value;  // the text trimmed, the digits, or the MBID in lower case

    static LookupQuery from(const QString& typed);
    bool isEmpty() const { return value.isEmpty(); }
};

// The addresses asked, under musicBrainzBase() and coverArtBase().
struct LookupAddresses {
    static constexpr int kSearchResults = 25;

    // A text or barcode search for releases.
    static QUrl releaseSearch(const LookupQuery& query);
    // A release with its recordings, artist credits and labels.
    static QUrl release(const QString& id);
    // The archive's index of a release's pictures.
    static QUrl coverArtIndex(const QString& id);
};

}  // namespace vsm
