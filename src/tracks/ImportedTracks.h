// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>
#include <utility>
#include <vector>

namespace vsm {

// One track read from a music file's tags or from a CUE sheet.
struct ImportedTrack {
    int disc = 0;    // 0: not given
    int number = 0;  // 0: not given
    QString artist, title;
    std::optional<qint64> durationMs;
    QString file;  // the music file it came from

    bool operator==(const ImportedTrack& o) const {
        return disc == o.disc && number == o.number && artist == o.artist && title == o.title &&
               durationMs == o.durationMs && file == o.file;
    }
};

// Why a file or a line could not be read. The words are the caller's (interface
// texts), so the reader stays below the texts and its tests compare reasons.
struct ImportProblem {
    enum class Reason {
        Missing,          // the file does not exist
        Unreadable,       // not a regular file, or no permission to read it
        NotMusic,         // a file of no format the import reads
        Damaged,          // a music file whose tags and length cannot be read
        TooLarge,         // a CUE sheet over kMaxCueSheetBytes
        LineNotUnderstood,// a CUE sheet line: `line` and `text` name it
        MoreLines,        // `line` more such lines, not listed one by one
        NoTracks,         // a CUE sheet or a folder with no track in it
        TooManyTracks,    // more than kMaxTracks: the rest are left out
        NoLength,         // an audio file a CUE sheet names gives no length
    };
    ImportProblem(QString name, Reason reason, int line = 0, QString text = {})
        : name(std::move(name)), reason(reason), line(line), text(std::move(text)) {}

    QString name;  // the file's name as the user knows it
    Reason reason;
    int line;      // LineNotUnderstood: its number; MoreLines: how many
    QString text;  // LineNotUnderstood: the line, shortened

    bool operator==(const ImportProblem& o) const {
        return name == o.name && reason == o.reason && line == o.line && text == o.text;
    }
};

// Bounds of an import: a track list has never more, and a wrong choice (a huge or
// binary file, a folder of thousands of files) costs little.
struct ImportLimits {
    static constexpr int kMaxTracks = 999;
    static constexpr qint64 kMaxCueSheetBytes = qint64(1) << 20;
    static constexpr int kMaxLinesListed = 10;  // lines not understood named one by one
    static constexpr int kMaxLineTextShown = 80;
};

// What an import gives: the album, the tracks and what could not be read.
struct ImportedTracks {
    QString album;
    QString albumArtist;  // the album's, or the artist all tracks share
    std::vector<ImportedTrack> tracks;  // in disc, track, then file-name order
    std::vector<ImportProblem> problems;

    // The tracks' artists differ.
    bool isCompilation() const;
    // The back text's lines: "1. Title 3:45", or "1. Artist – Title 3:45" on a
    // compilation; a track without duration has none. Several discs each start with
    // a heading line, discHeading with its "%1" made the disc's number.
    QStringList lines(const QString& discHeading) const;
};

// "3:45", "1:02:03": a duration rounded to the second, as a track line shows it.
QString durationText(qint64 ms);

// The leading number of a tag's number field ("3", "03", "3/12"); 0 when none.
int leadingTagNumber(const QString& field);

// Fills albumArtist from the tracks when the album gives none: the artist all tracks share.
void completeAlbumArtist(ImportedTracks& imported);

}  // namespace vsm
