// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>
#include <vector>

namespace vsm {

// Readers of the three answers a lookup gets: MusicBrainz's release search and
// release lookup (ws/2, fmt=json) and the Cover Art Archive's index of a release.
// They read any bytes: a malformed, truncated or oddly shaped answer gives no
// value and a short English description of what was wrong (for the log and the
// message's detail), never a crash.

// One release of a search's results.
struct ReleaseSummary {
    QString id;       // the release's MBID
    QString title;
    QString artist;   // the artist credit as written ("A feat. B")
    QString date;     // "1997", "1997-06-16" or empty
    QString country;  // "GB", "XE" or empty
    QString format;   // the media's formats, "CD", "2×CD", "CD + DVD" or empty
    int trackCount = 0;
    QString label;    // the first label's name, or empty
    QString barcode;
    int score = 0;    // the search's own 0..100

    QString year() const { return date.left(4); }
};

struct ReleaseTrack {
    int disc = 1;     // the medium's position, from 1
    int number = 0;   // the track's position on its medium, from 1
    QString title;
    QString artist;   // the track's artist credit as written
    std::optional<qint64> lengthMs;  // none when the medium gives no length
};

// A release as the lookup with recordings, artist credits and labels gives it.
struct Release {
    ReleaseSummary summary;
    std::vector<ReleaseTrack> tracks;  // discs in order, each in track order
    // From the release's "cover-art-archive" member, when it has one.
    bool hasFront = false;
    bool hasBack = false;
};

// One picture of a release in the Cover Art Archive.
struct CoverArtImage {
    QString id;  // the archive has sent ids both as numbers and as text
    bool front = false;
    bool back = false;
    QStringList types;  // "Front", "Back", "Booklet", …
    QUrl image;         // the original
    QUrl thumbnail250, thumbnail500, thumbnail1200;  // empty when not given
};

// The bounds of what is read: an answer over them is cut to them (one larger
// than kMaxAnswerBytes is refused), and a number outside them is taken as not given.
struct AnswerLimits {
    static constexpr qint64 kMaxAnswerBytes = qint64(8) << 20;
    static constexpr int kMaxResults = 100;
    static constexpr int kMaxTracks = 999;          // of a release, all its discs together
    static constexpr int kMaxImages = 200;
    static constexpr int kMaxMedia = 250;           // discs of a release (box sets have a hundred)
    static constexpr int kMaxTrackCount = 99999;    // a release's track count as told
    static constexpr int kLongestTrackMs = 24 * 3600 * 1000;
    static constexpr int kMaxCreditParts = 50;      // names of one artist credit
    static constexpr int kMaxImageTypes = 20;
    static constexpr int kMaxTextLength = 500;      // characters of a title, name or credit
    static constexpr int kMaxAddressLength = 2000;  // characters of a picture's URL
};

std::optional<std::vector<ReleaseSummary>> readReleaseSearch(const QByteArray& json,
                                                             QString* problem);
std::optional<Release> readRelease(const QByteArray& json, QString* problem);
std::optional<std::vector<CoverArtImage>> readCoverArtIndex(const QByteArray& json,
                                                           QString* problem);

}  // namespace vsm
