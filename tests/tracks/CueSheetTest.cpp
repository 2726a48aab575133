// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/TextFile.h"
#include "support/ImportProblemPrinting.h"
#include "support/MusicMaker.h"
#include "tracks/CueSheet.h"
#include "tracks/TrackImport.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

using namespace vsm;
using test::MusicMaker;
using R = ImportProblem::Reason;

namespace {

// Encodes one character at a time so that each must give exactly one byte; any character that does
// not fails the test, which keeps the fixture text inside Windows-1252.
QByteArray cp1252(const QString& text) {
    QByteArray bytes;
    for (QChar c : text) {
        const QByteArray one = TextFile::encode(QString(c));
        EXPECT_EQ(one.size(), 1) << "not in Windows-1252";
        bytes += one;
    }
    return bytes;
}

// Lengths of audio files by the name the sheet gives, without any file.
AudioLength lengths(std::map<QString, qint64> known) {
    // The map is captured by value, so the returned lookup keeps its own copy; a name must match
    // the sheet's text exactly, and any other name gives nullopt, which the import reports as
    // NoLength.
    return [known](const QString& named) -> std::optional<qint64> {
        const auto it = known.find(named);
        if (it == known.end()) return std::nullopt;
        return it->second;
    };
}

// Parses the text as if it were read from /music/album.cue, so problems name album.cue; with the
// default empty map, no audio file has a length.
ImportedTracks read(const QString& sheet, std::map<QString, qint64> known = {}) {
    return readCueSheet(sheet, "album.cue", "/music", lengths(std::move(known)));
}

std::vector<std::optional<qint64>> durationsOf(const ImportedTracks& imported) {
    std::vector<std::optional<qint64>> out;
    for (const ImportedTrack& t : imported.tracks) out.push_back(t.durationMs);
    return out;
}

// Lines end in CRLF; tracks 1 and 3 have no PERFORMER and are expected to take the album's, and
// track 2 has an INDEX 00 before its INDEX 01.
const QString kAccented = QString::fromUtf8(
    "REM GENRE Chanson\r\n"
    "REM DATE 1961\r\n"
    "PERFORMER \"Hélène Ségara\"\r\n"
    "TITLE \"Café crème à Noël\"\r\n"
    "FILE \"Café crème.wav\" WAVE\r\n"
    "  TRACK 01 AUDIO\r\n"
    "    TITLE \"Déjà vu\"\r\n"
    "    INDEX 01 00:00:00\r\n"
    "  TRACK 02 AUDIO\r\n"
    "    TITLE \"Über die Brücke – Señorita\"\r\n"
    "    PERFORMER \"Zoë Œuvre\"\r\n"
    "    INDEX 00 03:44:00\r\n"
    "    INDEX 01 03:45:30\r\n"
    "  TRACK 03 AUDIO\r\n"
    "    TITLE \"Garçon\"\r\n"
    "    INDEX 01 07:02:74\r\n");

}  // namespace

// A sheet written on Windows, in Windows-1252, and the same in UTF-8 with a
// byte-order mark: the same characters and durations.
TEST(CueSheet, WindowsAndUtf8SheetsGiveTheSameAccentedTitles) {
    QTemporaryDir dir;
    ASSERT_TRUE(test::writeFile(dir.filePath("windows.cue"), cp1252(kAccented)));
    ASSERT_TRUE(test::writeFile(dir.filePath("utf8.cue"), "\xEF\xBB\xBF" + kAccented.toUtf8()));
    for (const char* name : {"windows.cue", "utf8.cue"}) {
        SCOPED_TRACE(name);
        const ImportedTracks imported = importCueSheet(dir.filePath(name));
        EXPECT_EQ(imported.album, QString::fromUtf8("Café crème à Noël"));
        EXPECT_EQ(imported.albumArtist, QString::fromUtf8("Hélène Ségara"));
        ASSERT_EQ(imported.tracks.size(), 3u);
        EXPECT_EQ(imported.tracks[1].title, QString::fromUtf8("Über die Brücke – Señorita"));
        EXPECT_EQ(imported.tracks[1].artist, QString::fromUtf8("Zoë Œuvre"));
        EXPECT_EQ(imported.tracks[0].artist, QString::fromUtf8("Hélène Ségara"));
        EXPECT_EQ(imported.tracks[2].file, dir.filePath(QString::fromUtf8("Café crème.wav")));
        // 3:45 and 30 frames; 7:02 and 74 frames less that; the audio file is missing.
        const std::vector<std::optional<qint64>> durations = {225400, 197586, std::nullopt};
        EXPECT_EQ(durationsOf(imported), durations);
        const std::vector<ImportProblem> problems = {{QString::fromUtf8("Café crème.wav"), R::NoLength}};
        EXPECT_EQ(imported.problems, problems);
        // Track 2's own performer makes the album a compilation, so every line names its artist;
        // 197586 ms shows rounded as 3:18, and track 3, having no duration, has no time.
        EXPECT_EQ(imported.lines("Disc %1"),
                  QStringList({QString::fromUtf8("1. Hélène Ségara – Déjà vu 3:45"),
                               QString::fromUtf8("2. Zoë Œuvre – Über die Brücke – Señorita 3:18"),
                               QString::fromUtf8("3. Hélène Ségara – Garçon")}));
    }
}

// The forms sheets come in: unquoted values, lower-case commands, a FILE per track,
// Windows paths, lines the format has but the import does not need.
TEST(CueSheet, FormsOfTheFormat) {
    // In the first case, live.flac lasts 150 s and track 2 starts at 60 s, so it lasts 1:30. In
    // the second, track 2's INDEX 00 lies in 01.wav, yet track 1 runs to that file's end, 2:02. In
    // the third, the unneeded commands and the blank and space-only lines give no problem.
    const struct {
        const char* name;
        const char* sheet;
        std::map<QString, qint64> lengths;
        QStringList lines;
    } cases[] = {
        {"unquoted values and lower case",
         "title Live at Home\nperformer The Band\nfile live.flac WAVE\ntrack 1 audio\n"
         "title First song\nindex 01 00:00:00\ntrack 2 audio\ntitle Second\nindex 01 01:00:00\n",
         {{"live.flac", 150000}},
         {"1. First song 1:00", "2. Second 1:30"}},
        {"a FILE for each track, after a gap kept in the file before",
         "FILE \"01.wav\" WAVE\nTRACK 01 AUDIO\nTITLE \"A\"\nINDEX 01 00:00:00\n"
         "TRACK 02 AUDIO\nTITLE \"B\"\nINDEX 00 02:00:00\nFILE \"02.wav\" WAVE\nINDEX 01 00:00:00\n"
         "FILE \"03.wav\" WAVE\nTRACK 03 AUDIO\nTITLE \"C\"\nINDEX 01 00:00:00\n",
         {{"01.wav", 122000}, {"02.wav", 59000}, {"03.wav", 3723000}},
         {"1. A 2:02", "2. B 0:59", "3. C 1:02:03"}},
        {"the other commands of the format",
         "CATALOG 0123456789012\nCDTEXTFILE \"x.cdt\"\nSONGWRITER \"S\"\nFILE \"a.bin\" BINARY\n"
         "TRACK 01 AUDIO\nFLAGS DCP\nISRC ABCDE1234567\nPREGAP 00:02:00\nTITLE \"One\"\n"
         "INDEX 01 00:00:00\nPOSTGAP 00:01:00\n\n   \n",
         {{"a.bin", 75000}},
         {"1. One 1:15"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ImportedTracks imported = read(QString::fromUtf8(c.sheet), c.lengths);
        EXPECT_EQ(imported.lines("Disc %1"), c.lines);
        // The streamed message is evaluated only when the expectation fails, so front() is read
        // only when problems is not empty.
        EXPECT_TRUE(imported.problems.empty()) << imported.problems.front().name.toStdString();
    }
}

// A line the import cannot understand is named with its number and text; the
// rest of the sheet is read.
TEST(CueSheet, LinesThatCannotBeUnderstoodAreNamed) {
    // Line numbers count from the sheet's first line. 03:75:00 has 75 seconds and XX is not a
    // number, so both lines are refused; with track 2's only INDEX refused, neither track gets a
    // time, although a.wav's length is known.
    const ImportedTracks imported = read(
        "TITLE \"Album\"\n"
        "FILE \"a.wav\" WAVE\n"
        "  TRACK 01 AUDIO\n"
        "    TITLE \"One\"\n"
        "    this line is garbage\n"
        "    INDEX 01 00:00:00\n"
        "  TRACK 02 AUDIO\n"
        "    TITLE \"Two\"\n"
        "    INDEX 01 03:75:00\n"
        "  TRACK XX AUDIO\n",
        {{"a.wav", 60000}});
    const std::vector<ImportProblem> expected = {
        {"album.cue", R::LineNotUnderstood, 5, "this line is garbage"},
        {"album.cue", R::LineNotUnderstood, 9, "INDEX 01 03:75:00"},
        {"album.cue", R::LineNotUnderstood, 10, "TRACK XX AUDIO"}};
    EXPECT_EQ(imported.problems, expected);
    EXPECT_EQ(imported.lines("Disc %1"), QStringList({"1. One", "2. Two"}));
}

// The last track lasts to the end of the audio file the sheet names, read from the
// file beside the sheet, also when it was re-encoded under another extension; when
// the file is missing that track has no duration.
TEST(CueSheet, LastTrackEndsWithItsAudioFile) {
    if (!MusicMaker::available()) GTEST_SKIP() << MusicMaker::missing();
    QTemporaryDir dir;
    ASSERT_TRUE(MusicMaker::make(dir.filePath("image.wav"), 10));
    ASSERT_TRUE(MusicMaker::make(dir.filePath("encoded.flac"), 10));
    // Track 2 starts at 4 s of a 10 s file, so track 1 lasts 4000 ms and track 2 about 6000 ms,
    // within 100 ms of the encoded length.
    const char* sheet = "FILE \"%1\" WAVE\nTRACK 01 AUDIO\nTITLE \"One\"\nINDEX 01 00:00:00\n"
                        "TRACK 02 AUDIO\nTITLE \"Two\"\nINDEX 01 00:04:00\n";
    // A Windows path still finds image.wav beside the sheet, encoded.wav finds encoded.flac by its
    // base name, and missing.wav leaves the last track without a duration and adds a problem.
    const struct {
        const char* named;
        std::optional<qint64> last;
    } cases[] = {{"image.wav", 6000}, {"C:\\Rips\\image.wav", 6000}, {"encoded.wav", 6000},
                 {"missing.wav", std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        ASSERT_TRUE(test::writeFile(dir.filePath("album.cue"), QString::fromLatin1(sheet).arg(c.named).toUtf8()));
        const ImportedTracks imported = importTracks({dir.filePath("album.cue")});
        ASSERT_EQ(imported.tracks.size(), 2u);
        EXPECT_EQ(imported.tracks[0].durationMs, 4000);
        ASSERT_EQ(imported.tracks[1].durationMs.has_value(), c.last.has_value());
        if (c.last) EXPECT_NEAR(double(*imported.tracks[1].durationMs), double(*c.last), 100);
        EXPECT_EQ(imported.problems.empty(), c.last.has_value());
    }
    // A folder holding one sheet is read as that sheet, not as its audio file.
    const ImportedTracks folder = importTracks({dir.path()});
    EXPECT_EQ(folder.tracks.size(), 2u);
}

// A huge or binary file costs little: refused by its size, or read with its lines
// named only so far; a sheet of thousands of tracks stops at the limit.
TEST(CueSheet, HugeBinaryAndEndlessSheetsAreBounded) {
    QTemporaryDir dir;
    // One byte over the limit is refused as TooLarge, with no other problem.
    ASSERT_TRUE(test::writeFile(dir.filePath("huge.cue"), QByteArray(ImportLimits::kMaxCueSheetBytes + 1, 'A')));
    const std::vector<ImportProblem> huge = {{"huge.cue", R::TooLarge}};
    EXPECT_EQ(importCueSheet(dir.filePath("huge.cue")).problems, huge);

    QByteArray binary(200000, 0);
    QRandomGenerator random(20);
    for (char& b : binary) b = char(random.bounded(256));
    ASSERT_TRUE(test::writeFile(dir.filePath("binary.cue"), binary));
    const ImportedTracks garbage = importCueSheet(dir.filePath("binary.cue"));
    EXPECT_TRUE(garbage.tracks.empty());
    // The expected problems are kMaxLinesListed refused lines, one MoreLines for the rest, then
    // NoTracks, and each shown text is at most kMaxLineTextShown + 1 characters long.
    ASSERT_EQ(int(garbage.problems.size()), ImportLimits::kMaxLinesListed + 2);
    EXPECT_EQ(garbage.problems[ImportLimits::kMaxLinesListed].reason, R::MoreLines);
    EXPECT_EQ(garbage.problems.back().reason, R::NoTracks);
    for (const ImportProblem& p : garbage.problems)
        EXPECT_LE(p.text.size(), ImportLimits::kMaxLineTextShown + 1);

    QString endless = "FILE \"a.wav\" WAVE\n";
    // Track numbers and INDEX minutes cycle through 1 to 99, starting at 2 (n = 98 gives 99, n =
    // 99 gives 1); of the 3000 tracks, only kMaxTracks are expected, with TooManyTracks as the
    // first problem.
    for (int n = 1; n <= 3000; ++n) endless += QStringLiteral("TRACK %1 AUDIO\nINDEX 01 %1:00:00\n").arg(n % 99 + 1);
    const ImportedTracks many = read(endless);
    EXPECT_EQ(int(many.tracks.size()), ImportLimits::kMaxTracks);
    EXPECT_EQ(many.problems.front().reason, R::TooManyTracks);
}

// One sheet a disc: chosen together, they are the discs in the order given.
TEST(CueSheet, SeveralSheetsAreTheDiscsOfOneAlbum) {
    QTemporaryDir dir;
    for (const char* disc : {"1", "2"})
        ASSERT_TRUE(test::writeFile(dir.filePath(QStringLiteral("cd%1.cue").arg(disc)),
                                    QStringLiteral("TITLE \"Album\"\nFILE \"cd%1.flac\" WAVE\nTRACK 01 AUDIO\n"
                                                   "TITLE \"Disc %1 opens\"\nINDEX 01 00:00:00\n")
                                        .arg(disc)
                                        .toUtf8()));
    // The sheets are given as cd1 then cd2, and each becomes a disc under its own heading made
    // from the pattern.
    const ImportedTracks imported = importTracks({dir.filePath("cd1.cue"), dir.filePath("cd2.cue")});
    EXPECT_EQ(imported.album, "Album");
    EXPECT_EQ(imported.lines("Disc %1"), QStringList({"Disc 1", "1. Disc 1 opens", "Disc 2", "1. Disc 2 opens"}));
}

TEST(CueSheet, MissingFileAndSheetWithoutTracks) {
    QTemporaryDir dir;
    const std::vector<ImportProblem> missing = {{"gone.cue", R::Missing}};
    // The problem names the sheet by its file name alone, not by its full path.
    EXPECT_EQ(importTracks({dir.filePath("gone.cue")}).problems, missing);
    const std::vector<ImportProblem> empty = {{"album.cue", R::NoTracks}};
    EXPECT_EQ(read("REM nothing but remarks\nTITLE \"Album\"\n").problems, empty);
}
