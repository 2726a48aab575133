// SPDX-License-Identifier: GPL-3.0-or-later
#include "tracks/ImportedTracks.h"

#include <set>

namespace vsm {

namespace {

// Turns an imported track list into the back text's lines and fills in what the tracks share.
// artistsOf collects the distinct trimmed artist names. isCompilation uses it to tell whether
// there is more than one artist, and completeAlbumArtist uses it to tell whether one artist can
// stand for the album. lines walks the tracks in their stored order, restarting the place count at
// each change of disc and, when severalDiscs finds more than one disc value, writing a heading
// there. trackLine formats each entry, using durationText for the length. leadingTagNumber parses
// tag number fields for the tag reader.
std::set<QString> artistsOf(const std::vector<ImportedTrack>& tracks) {
    std::set<QString> artists;
    for (const ImportedTrack& t : tracks)
        if (!t.artist.trimmed().isEmpty()) artists.insert(t.artist.trimmed());
    return artists;
}

// An empty list gives false without touching front(), since the loop body never runs; a disc of 0
// counts as a value like any other.
bool severalDiscs(const std::vector<ImportedTrack>& tracks) {
    for (const ImportedTrack& t : tracks)
        if (t.disc != tracks.front().disc) return true;
    return false;
}

// Example: number 3, title "Song", 225400 ms, artist "A" on a compilation gives "3. A – Song
// 3:45"; an empty artist drops the artist part even on a compilation.
QString trackLine(const ImportedTrack& t, int number, bool compilation) {
    QString line = QStringLiteral("%1. ").arg(number);
    if (compilation && !t.artist.trimmed().isEmpty())
        line += t.artist.trimmed() + QStringLiteral(" \u2013 ");
    line += t.title.trimmed();
    if (t.durationMs) line += QLatin1Char(' ') + durationText(*t.durationMs);
    return line;
}

}  // namespace

bool ImportedTracks::isCompilation() const { return artistsOf(tracks).size() > 1; }

QStringList ImportedTracks::lines(const QString& discHeading) const {
    QStringList out;
    const bool compilation = isCompilation();
    const bool headings = !tracks.empty() && severalDiscs(tracks);
    int place = 0;
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const ImportedTrack& t = tracks[i];
        // A disc starts at the first track or wherever the disc value changes, so this relies on
        // tracks of one disc being next to each other.
        if (i == 0 || t.disc != tracks[i - 1].disc) {
            place = 0;
            if (headings) out << discHeading.arg(t.disc);
        }
        ++place;
        // A track without a number is numbered by its place on its disc.
        out << trackLine(t, t.number > 0 ? t.number : place, compilation);
    }
    return out;
}

QString durationText(qint64 ms) {
    // Negative lengths count as 0 and the added 500 rounds half up: 59500 ms gives 60 s, shown as
    // "1:00"; 3723000 ms gives 3723 s, so h=1, m=2, s=3, "1:02:03".
    const qint64 seconds = (qMax<qint64>(ms, 0) + 500) / 1000;
    const qint64 h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
    if (h > 0)
        return QStringLiteral("%1:%2:%3").arg(h).arg(m, 2, 10, QLatin1Char('0')).arg(s, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2").arg(m).arg(s, 2, 10, QLatin1Char('0'));
}

int leadingTagNumber(const QString& field) {
    const QString trimmed = field.trimmed();
    int end = 0;
    // At most six ASCII digits are taken, so toInt stays in range and a non-ASCII digit ends the
    // run: "03/12" gives 3, "1234567" gives 123456, "/3" and "" give 0.
    while (end < trimmed.size() && end < 6 && trimmed[end].isDigit() && trimmed[end].unicode() < 128)
        ++end;
    return end == 0 ? 0 : trimmed.left(end).toInt();
}

void completeAlbumArtist(ImportedTracks& imported) {
    if (!imported.albumArtist.trimmed().isEmpty()) return;
    const std::set<QString> artists = artistsOf(imported.tracks);
    // The album artist is set only when none is given, every track names an artist and all those
    // trimmed names are one; no tracks means an empty set, so nothing is set.
    bool everyTrack = true;
    for (const ImportedTrack& t : imported.tracks) everyTrack = everyTrack && !t.artist.trimmed().isEmpty();
    if (artists.size() == 1 && everyTrack) imported.albumArtist = *artists.begin();
}

}  // namespace vsm
