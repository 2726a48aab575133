// SPDX-License-Identifier: GPL-3.0-or-later
#include "tracks/MusicFiles.h"

#include "common/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringView>
#include <algorithm>
#include <climits>
#include <taglib/fileref.h>
#include <taglib/tpropertymap.h>

namespace vsm {

namespace {

// A music file to read: its path, the name the problems give it and the disc its
// folder stands for (0: none).
struct Candidate {
    // Reads music files' tags into an ImportedTracks result. importMusicFiles expands the paths
    // into Candidates, with folders going through candidatesInFolder, which gives each sub-folder
    // a disc. It checks each candidate with whyNotReadable, reads it through TagLib in readTags,
    // and records a problem instead of a track when either fails, stopping at kMaxTracks with one
    // TooManyTracks problem. Tracks and their shown names are collected in parallel vectors that
    // sortTracks needs index-aligned; completeAlbumArtist runs only after sorting.
    QString path, name;
    // The 1-based disc a sub-folder stands for; 0 for a file chosen by itself or when its folder
    // has a single place holding music.
    int folderDisc = 0;
};

// toCString(true) hands TagLib's text over as UTF-8, and surrounding spaces are dropped so blank
// tags read as empty.
QString fromTagLib(const TagLib::String& s) { return QString::fromUtf8(s.toCString(true)).trimmed(); }

// Only the first value of a multi-valued tag is used; a missing key or an empty value list gives
// an empty string.
QString property(const TagLib::PropertyMap& map, const char* key) {
    const auto it = map.find(key);
    if (it == map.end() || it->second.isEmpty()) return {};
    return fromTagLib(it->second.front());
}

// The checks run in order, existence, then regular and readable, then extension, and the first
// failure decides: a missing ".txt" file is Missing, not NotMusic.
std::optional<ImportProblem::Reason> whyNotReadable(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) return ImportProblem::Reason::Missing;
    // Only regular files are opened: a pipe or a device could block or never end.
    if (!TextFile::isRegularFile(path) || !info.isReadable()) return ImportProblem::Reason::Unreadable;
    if (!hasMusicFileExtension(path)) return ImportProblem::Reason::NotMusic;
    return std::nullopt;
}

// The path reaches TagLib through QFile::encodeName; audio properties are read at Average
// accuracy.
TagLib::FileRef openMusicFile(const QString& path) {
    return TagLib::FileRef(QFile::encodeName(path).constData(), true,
                           TagLib::AudioProperties::Average);
}

std::optional<qint64> lengthOf(const TagLib::FileRef& file) {
    const TagLib::AudioProperties* audio = file.audioProperties();
    // A length of zero or less counts as unknown, so a track never carries a zero duration.
    if (!audio || audio->lengthInMilliseconds() <= 0) return std::nullopt;
    return audio->lengthInMilliseconds();
}

struct ReadFile {
    ImportedTrack track;
    QString album, albumArtist;
};

// Gives nothing when TagLib cannot open or parse the file; the caller reports that as Damaged.
std::optional<ReadFile> readTags(const Candidate& c) {
    const TagLib::FileRef file = openMusicFile(c.path);
    if (file.isNull() || !file.file()->isValid()) return std::nullopt;
    const TagLib::PropertyMap tags = file.file()->properties();
    ReadFile read;
    read.track.file = c.path;
    read.track.title = property(tags, "TITLE");
    // Example: "/music/03 Song.flac" without TITLE is titled "03 Song"; completeBaseName keeps
    // inner dots, so "a.b.flac" gives "a.b".
    if (read.track.title.isEmpty()) read.track.title = QFileInfo(c.path).completeBaseName();
    read.track.artist = property(tags, "ARTIST");
    read.track.number = leadingTagNumber(property(tags, "TRACKNUMBER"));
    // Tried only when TRACKNUMBER gives no leading number; the cap at 99999 keeps the unsigned
    // value within int before the cast.
    if (read.track.number == 0 && file.tag()) read.track.number = int(qMin(file.tag()->track(), 99999u));
    read.track.disc = leadingTagNumber(property(tags, "DISCNUMBER"));
    // A disc tag wins over the folder's disc, so only files whose tags name none take their
    // sub-folder's number.
    if (read.track.disc == 0) read.track.disc = c.folderDisc;
    read.track.durationMs = lengthOf(file);
    read.album = property(tags, "ALBUM");
    read.albumArtist = property(tags, "ALBUMARTIST");
    return read;
}

QStringList musicFilesIn(const QDir& dir) {
    QStringList patterns;
    for (const QString& e : musicFileExtensions()) patterns << QStringLiteral("*.") + e;
    // Files only, matched by extension and sorted by name ignoring case; sub-folders are not
    // entered here.
    return dir.entryList(patterns, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

// A folder's music files, then those of its sub-folders, each sub-folder holding
// music a disc of its own when there are several places.
std::vector<Candidate> candidatesInFolder(const QString& folder) {
    // The folder itself is the first place and each direct sub-folder follows by name; file names
    // keep the sub-folder prefix so problems name them as "CD1/01.flac".
    const QDir dir(folder);
    std::vector<std::pair<QString, QStringList>> places;  // sub-folder ("" itself), files
    places.emplace_back(QString(), musicFilesIn(dir));
    for (const QString& sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase))
        places.emplace_back(sub + QLatin1Char('/'), musicFilesIn(QDir(dir.filePath(sub))));
    // Places without music are dropped before numbering: a folder holding only CD1 and CD2 gives
    // discs 1 and 2, while a single place with music gives disc 0 to all.
    places.erase(std::remove_if(places.begin(), places.end(), [](const auto& p) { return p.second.isEmpty(); }),
                 places.end());
    std::vector<Candidate> out;
    for (std::size_t i = 0; i < places.size(); ++i)
        for (const QString& f : places[i].second)
            out.push_back({dir.filePath(places[i].first + f), places[i].first + f,
                           places.size() > 1 ? int(i) + 1 : 0});
    return out;
}

// A non-folder path is passed on unchecked, so a missing or non-music file gets its problem later;
// a folder without music files is reported as NoTracks here.
std::vector<Candidate> candidatesOf(const QStringList& paths, ImportedTracks& imported) {
    std::vector<Candidate> out;
    for (const QString& path : paths) {
        const QFileInfo info(path);
        if (!info.isDir()) {
            out.push_back({path, info.fileName(), 0});
            continue;
        }
        const std::vector<Candidate> inFolder = candidatesInFolder(path);
        if (inFolder.empty()) imported.problems.push_back({info.fileName(), ImportProblem::Reason::NoTracks});
        out.insert(out.end(), inFolder.begin(), inFolder.end());
    }
    return out;
}

// The run of digits at `at` without its leading zeros; `at` moves past it.
QStringView digitRun(const QString& text, qsizetype& at) {
    // Example: in "007b" from 0, `at` ends at 3 and the run is "7"; an all-zero run "000" keeps
    // one "0".
    const qsizetype start = at;
    while (at < text.size() && text[at].isDigit()) ++at;
    QStringView run = QStringView(text).mid(start, at - start);
    while (run.size() > 1 && run.front() == QLatin1Char('0')) run = run.mid(1);
    return run;
}

// File names in the order a person reads them: a run of digits counts as its number
// ("2 Two" before "10 Ten"), letters regardless of case. Written out because Qt's
// collator drops the numbers' order in the C locale.
int compareNames(const QString& a, const QString& b) {
    // Walks both names together: digit runs compare by length, then digit by digit, which is
    // numeric order once leading zeros are gone; other characters compare one by one ignoring
    // case.
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            const QStringView x = digitRun(a, i), y = digitRun(b, j);
            // Example: "2 Two" against "10 Ten" gives runs "2" and "10"; the shorter run wins, so
            // "2 Two" comes first.
            if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
            if (const int c = x.compare(y)) return c;
            continue;
        }
        if (const int c = QString::compare(a.mid(i, 1), b.mid(j, 1), Qt::CaseInsensitive)) return c;
        ++i;
        ++j;
    }
    // A name that runs out first, being a prefix of the other by these rules, sorts first.
    if (i < a.size() || j < b.size()) return i < a.size() ? 1 : -1;
    return a.compare(b);  // equal but for case or leading zeros
}

// Sorts a permutation of indices rather than the tracks, so names, aligned with tracks by index,
// can break ties; the tracks are rebuilt in that order and names is left as it was.
void sortTracks(std::vector<ImportedTrack>& tracks, const std::vector<QString>& names) {
    std::vector<std::size_t> order(tracks.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // A track without a number goes after the numbered ones of its disc.
    const auto numberKey = [&](std::size_t i) { return tracks[i].number > 0 ? tracks[i].number : INT_MAX; };
    // Discs ascend with 0 first; inside a disc the number decides, and equal numbers or unnumbered
    // tracks fall back to compareNames, stable_sort keeping reading order for names equal under
    // it.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (tracks[a].disc != tracks[b].disc) return tracks[a].disc < tracks[b].disc;
        if (numberKey(a) != numberKey(b)) return numberKey(a) < numberKey(b);
        return compareNames(names[a], names[b]) < 0;
    });
    std::vector<ImportedTrack> sorted;
    for (std::size_t i : order) sorted.push_back(tracks[i]);
    tracks = std::move(sorted);
}

}  // namespace

const QStringList& musicFileExtensions() {
    static const QStringList extensions = {"flac", "mp3", "ogg", "oga", "opus", "m4a", "wav"};
    return extensions;
}

bool hasMusicFileExtension(const QString& path) {
    return musicFileExtensions().contains(QFileInfo(path).suffix(), Qt::CaseInsensitive);
}

ImportedTracks importMusicFiles(const QStringList& paths) {
    ImportedTracks imported;
    const std::vector<Candidate> candidates = candidatesOf(paths, imported);
    std::vector<QString> names;
    for (const Candidate& c : candidates) {
        // Checked before each candidate, so at most kMaxTracks tracks are kept and the first
        // candidate left over names the single TooManyTracks problem; files that give problems
        // count nothing toward the limit.
        if (int(imported.tracks.size()) == ImportLimits::kMaxTracks) {
            imported.problems.push_back({c.name, ImportProblem::Reason::TooManyTracks});
            break;
        }
        if (const auto why = whyNotReadable(c.path)) {
            imported.problems.push_back({c.name, *why});
            continue;
        }
        const std::optional<ReadFile> read = readTags(c);
        if (!read) {
            imported.problems.push_back({c.name, ImportProblem::Reason::Damaged});
            continue;
        }
        imported.tracks.push_back(read->track);
        names.push_back(c.name);
        // Album and album artist come from the first read file that has them, in reading order,
        // not in the sorted order.
        if (imported.album.isEmpty()) imported.album = read->album;
        if (imported.albumArtist.isEmpty()) imported.albumArtist = read->albumArtist;
    }
    // Sorting comes after reading so names and tracks are still aligned by the order they were
    // pushed.
    sortTracks(imported.tracks, names);
    completeAlbumArtist(imported);
    return imported;
}

// The same checks as the import come first, so a missing, irregular, unreadable or wrongly named
// path gives nothing without being opened.
std::optional<qint64> musicFileLengthMs(const QString& path) {
    if (whyNotReadable(path)) return std::nullopt;
    const TagLib::FileRef file = openMusicFile(path);
    if (file.isNull() || !file.file()->isValid()) return std::nullopt;
    return lengthOf(file);
}

}  // namespace vsm
