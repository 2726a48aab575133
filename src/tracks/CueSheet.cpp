// SPDX-License-Identifier: GPL-3.0-or-later
#include "tracks/CueSheet.h"

#include "common/TextFile.h"
#include "tracks/MusicFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <map>

namespace vsm {

namespace {

// A CUE time's last field counts frames, 75 to a second.
constexpr qint64 kFramesPerSecond = 75;

// Commands of the format that say nothing about titles or times.
const QStringList& passedOverCommands() {
    // Matched against the keyword after it is upper-cased, so "rem" is passed over too.
    static const QStringList commands = {
        "REM",     "CATALOG",  "CDTEXTFILE", "FLAGS",   "ISRC",      "PREGAP",    "POSTGAP",
        "SONGWRITER", "COMPOSER", "ARRANGER", "MESSAGE", "GENRE",   "DISC_ID",   "TOC_INFO1",
        "TOC_INFO2", "UPC_EAN", "SIZE_INFO"};
    return commands;
}

// A track as read, with what setDurations needs: the FILE it plays from, and its INDEX 01 start,
// which stays empty until that line is read.
struct CueTrack {
    ImportedTrack track;
    int file = -1;  // index into the sheet's FILE names
    std::optional<qint64> startMs;
};

// Takes the first value of a command's rest: a quoted text up to the next quote
// (a missing closing quote ends it at the line's end), or a word.
QString takeValue(QString& rest) {
    // Example: from "My Song" WAVE it returns My Song and leaves WAVE in rest; from AUDIO 01 it
    // returns AUDIO and leaves 01.
    rest = rest.trimmed();
    qsizetype end = 0;
    QString value;
    if (rest.startsWith(QLatin1Char('"'))) {
        const qsizetype quote = rest.indexOf(QLatin1Char('"'), 1);
        value = rest.mid(1, quote < 0 ? -1 : quote - 1);
        end = quote < 0 ? rest.size() : quote + 1;
    } else {
        end = rest.indexOf(QLatin1Char(' '));
        if (end < 0) end = rest.size();
        value = rest.left(end);
    }
    rest = rest.mid(end).trimmed();
    return value;
}

// A text value: quoted, or the whole rest of the line unquoted.
QString textValue(const QString& rest) {
    QString r = rest.trimmed();
    // Unquoted, TITLE My Song keeps both words; quoted, anything after the closing quote is
    // dropped.
    return r.startsWith(QLatin1Char('"')) ? takeValue(r) : r;
}

// "mm:ss:ff" in milliseconds; nothing when it is not such a time.
std::optional<qint64> cueTime(const QString& text) {
    static const QRegularExpression form(QStringLiteral("^(\\d{1,4}):(\\d{1,2}):(\\d{1,2})$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch()) return std::nullopt;
    const qint64 min = m.captured(1).toLongLong(), sec = m.captured(2).toLongLong(),
                 frames = m.captured(3).toLongLong();
    // Seconds of 60 or more and frames of 75 or more are no time. Example: "03:25:37" gives
    // (3*60+25)*1000 + 37*1000/75 = 205000 + 493 = 205493 ms, with the frames cut to whole
    // milliseconds.
    if (sec >= 60 || frames >= kFramesPerSecond) return std::nullopt;
    return (min * 60 + sec) * 1000 + frames * 1000 / kFramesPerSecond;
}

std::optional<int> trackNumber(const QString& text) {
    bool ok = false;
    const int n = text.toInt(&ok);
    // Only 1 to ImportLimits::kMaxTracks is a track number; "0" or "abc" is not.
    if (!ok || n < 1 || n > ImportLimits::kMaxTracks) return std::nullopt;
    return n;
}

class CueReader {
public:
    CueReader(QString name, QString folder) : name_(std::move(name)), folder_(std::move(folder)) {}

    // False when the sheet holds more tracks than the import takes: stop there.
    bool readLine(int number, const QString& line) {
        QString rest = line.trimmed();
        // Blank lines count in the numbering but otherwise do nothing.
        if (rest.isEmpty()) return true;
        const QString keyword = takeValue(rest).toUpper();
        if (passedOverCommands().contains(keyword)) return true;
        // Checked before the TRACK is read, so the first one past the limit stops the reading;
        // readCueSheet then reads no more lines, but finish still keeps the tracks read so far.
        if (keyword == QLatin1String("TRACK") && int(tracks_.size()) == ImportLimits::kMaxTracks) {
            out_.problems.push_back({name_, ImportProblem::Reason::TooManyTracks});
            return false;
        }
        // A known keyword whose values do not parse is reported the same way as an unknown one.
        if (!understood(keyword, rest)) notUnderstood(number, line);
        return true;
    }

    ImportedTracks finish(const AudioLength& audioLength) {
        // Lines past the listing limit are reported once, with their count.
        if (unlisted_ > 0)
            out_.problems.push_back({name_, ImportProblem::Reason::MoreLines, unlisted_});
        setDurations(audioLength);
        for (const CueTrack& t : tracks_) out_.tracks.push_back(t.track);
        if (out_.tracks.empty()) out_.problems.push_back({name_, ImportProblem::Reason::NoTracks});
        completeAlbumArtist(out_);
        return out_;
    }

private:
    bool understood(const QString& keyword, QString& rest) {
        if (keyword == QLatin1String("TITLE") || keyword == QLatin1String("PERFORMER")) {
            // Before the first TRACK, TITLE and PERFORMER belong to the album; after it, they
            // belong to the latest track.
            QString& field = tracks_.empty() ? (keyword == QLatin1String("TITLE") ? out_.album : out_.albumArtist)
                             : (keyword == QLatin1String("TITLE") ? tracks_.back().track.title
                                                                    : tracks_.back().track.artist);
            field = textValue(rest);
            return true;
        }
        if (keyword == QLatin1String("FILE")) return readFile(rest);
        if (keyword == QLatin1String("TRACK")) return readTrack(rest);
        if (keyword == QLatin1String("INDEX")) return readIndex(rest);
        return false;
    }

    bool readFile(QString& rest) {
        QString named;
        if (rest.startsWith(QLatin1Char('"'))) {
            named = takeValue(rest);
        } else {
            // Unquoted, the name is all but the last word, the file's type.
            const qsizetype space = rest.lastIndexOf(QLatin1Char(' '));
            // Example: FILE my song.flac WAVE names "my song.flac"; a rest with no space is all
            // name.
            named = space < 0 ? rest : rest.left(space).trimmed();
        }
        if (named.isEmpty()) return false;
        files_ << named;
        return true;
    }

    bool readTrack(QString& rest) {
        const std::optional<int> number = trackNumber(takeValue(rest));
        // A TRACK before any FILE has no audio to play from and is not understood.
        if (!number || files_.isEmpty()) return false;
        CueTrack t;
        t.track.number = *number;
        // The album's PERFORMER as read so far; a PERFORMER line under the track replaces it.
        t.track.artist = out_.albumArtist;
        // The path joins the sheet's folder and the name as written, without the search
        // findAudioFile makes for lengths.
        t.track.file = QDir::cleanPath(QDir(folder_).filePath(files_.back()));
        t.file = int(files_.size()) - 1;
        tracks_.push_back(t);
        return true;
    }

    bool readIndex(QString& rest) {
        bool ok = false;
        const int index = takeValue(rest).toInt(&ok);
        const std::optional<qint64> time = cueTime(takeValue(rest));
        // Anything left after the time, an index past 99, or an INDEX before any TRACK makes the
        // line not understood; INDEX 00 and other indexes are accepted, but only INDEX 01 is used.
        if (!ok || index < 0 || index > 99 || !time || tracks_.empty() || !rest.isEmpty()) return false;
        // A track's INDEX 01 in a FILE after its TRACK line starts in that file.
        if (index == 1) {
            tracks_.back().startMs = *time;
            // Moves the track to the latest FILE when one came between its TRACK and INDEX 01
            // lines.
            tracks_.back().file = int(files_.size()) - 1;
            tracks_.back().track.file = QDir::cleanPath(QDir(folder_).filePath(files_.back()));
        }
        return true;
    }

    void notUnderstood(int number, const QString& line) {
        // Only the first ImportLimits::kMaxLinesListed such lines are named; later ones are only
        // counted.
        if (listed_ == ImportLimits::kMaxLinesListed) {
            ++unlisted_;
            return;
        }
        ++listed_;
        QString shown = line.trimmed();
        // Characters that do not print become spaces, and long lines are cut with an ellipsis.
        for (QChar& c : shown)
            if (!c.isPrint()) c = QLatin1Char(' ');
        if (shown.size() > ImportLimits::kMaxLineTextShown)
            shown = shown.left(ImportLimits::kMaxLineTextShown) + QChar(0x2026);
        out_.problems.push_back({name_, ImportProblem::Reason::LineNotUnderstood, number, shown});
    }

    // Each track lasts to the next one's start in the same file; the last of a
    // file to that file's end.
    void setDurations(const AudioLength& audioLength) {
        // Each file's length is read at most once, and a missing length is reported once per file,
        // however many tracks end there.
        std::map<int, std::optional<qint64>> lengths;
        for (std::size_t i = 0; i < tracks_.size(); ++i) {
            CueTrack& t = tracks_[i];
            if (!t.startMs) continue;
            std::optional<qint64> end;
            // Example: two tracks of one file starting at 0 and 180000 ms, in a file 400000 ms
            // long, last 180000 and 220000 ms.
            if (i + 1 < tracks_.size() && tracks_[i + 1].file == t.file) {
                end = tracks_[i + 1].startMs;
            } else {
                if (!lengths.count(t.file)) {
                    lengths[t.file] = audioLength(files_[t.file]);
                    if (!lengths[t.file])
                        out_.problems.push_back({files_[t.file], ImportProblem::Reason::NoLength});
                }
                end = lengths[t.file];
            }
            // A missing end, or one not after the start, leaves the track without a duration; a
            // track with no INDEX 01 gets none, and neither does the track before it in the same
            // file.
            if (end && *end > *t.startMs) t.track.durationMs = *end - *t.startMs;
        }
    }

    QString name_, folder_;
    QStringList files_;
    std::vector<CueTrack> tracks_;
    ImportedTracks out_;
    int listed_ = 0, unlisted_ = 0;
};

// The audio file a sheet names, found beside the sheet: as named, by its name alone
// (a sheet written elsewhere names a full Windows path), or under another music
// extension (the file was re-encoded after the sheet was written).
QString findAudioFile(const QString& folder, const QString& named) {
    const QDir dir(folder);
    const QString asNamed = dir.filePath(named);
    if (TextFile::isRegularFile(asNamed)) return asNamed;
    QString base = named;
    // Backslashes become slashes so the last section is the bare name: C:\Music\a.wav gives a.wav.
    base.replace(QLatin1Char('\\'), QLatin1Char('/'));
    base = base.section(QLatin1Char('/'), -1);
    if (TextFile::isRegularFile(dir.filePath(base))) return dir.filePath(base);
    // completeBaseName drops only the last extension: a.b.wav gives a.b.
    const QString stem = QFileInfo(base).completeBaseName();
    for (const QString& extension : musicFileExtensions()) {
        const QString other = dir.filePath(stem + QLatin1Char('.') + extension);
        if (TextFile::isRegularFile(other)) return other;
    }
    // With no match, the path as named is handed on to be measured.
    return asNamed;
}

}  // namespace

ImportedTracks readCueSheet(const QString& text, const QString& name, const QString& folder,
                            const AudioLength& audioLength) {
    CueReader reader(name, folder);
    const QStringList lines = TextFile::splitLines(text);
    // Line numbers in the problems start at 1.
    for (int i = 0; i < lines.size(); ++i)
        if (!reader.readLine(i + 1, lines[i])) break;
    return reader.finish(audioLength);
}

ImportedTracks importCueSheet(const QString& path) {
    const QFileInfo info(path);
    ImportedTracks refused;
    // Each refusal returns no tracks and that one problem, named by the sheet's file name.
    const auto refuse = [&](ImportProblem::Reason reason) {
        refused.problems.push_back({info.fileName(), reason});
        return refused;
    };
    if (!info.exists()) return refuse(ImportProblem::Reason::Missing);
    QFile file(path);
    if (!TextFile::isRegularFile(path) || !file.open(QIODevice::ReadOnly))
        return refuse(ImportProblem::Reason::Unreadable);
    // Reading one byte past the limit is enough to tell a sheet is too large without reading all
    // of it.
    const QByteArray bytes = file.read(ImportLimits::kMaxCueSheetBytes + 1);
    if (bytes.size() > ImportLimits::kMaxCueSheetBytes) return refuse(ImportProblem::Reason::TooLarge);
    const QString folder = info.absolutePath();
    // Lengths are looked up for the names the sheet gives, through findAudioFile in the sheet's
    // folder.
    return readCueSheet(TextFile::decode(bytes), info.fileName(), folder, [&](const QString& named) {
        return musicFileLengthMs(findAudioFile(folder, named));
    });
}

}  // namespace vsm
