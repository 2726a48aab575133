// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ImportProblemPrinting.h"
#include "support/MusicMaker.h"
#include "tracks/MusicFiles.h"
#include "tracks/TrackImport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace vsm;
using test::MusicMaker;

namespace {

// It is a bare if, so it must stand as a whole statement at the start of each test that needs
// encoded files.
#define REQUIRE_ENCODER() \
    if (!MusicMaker::available()) GTEST_SKIP() << MusicMaker::missing()

QStringList titlesOf(const ImportedTracks& imported) {
    QStringList titles;
    for (const ImportedTrack& t : imported.tracks) titles << t.title;
    return titles;
}

}  // namespace

// One album in all six formats: the file names run against the track numbers, so
// only the tags can give the order; two titles are outside Windows-1252.
TEST(MusicFiles, AlbumInEveryFormatComesInTrackOrderWithItsDurations) {
    REQUIRE_ENCODER();
    QTemporaryDir dir;
    const QStringList formats = {"flac", "mp3", "ogg", "opus", "m4a", "wav"};
    QStringList titles;
    std::vector<double> seconds;
    for (int n = 1; n <= 12; ++n) {
        titles << (n == 4 ? QString::fromUtf8("Песня ветра")
                   : n == 9 ? QString::fromUtf8("Ωδή στη θάλασσα")
                            : QStringLiteral("Song number %1").arg(n));
        seconds.push_back(2.2 + n);  // tenths clear of a rounding step
        // 'a' + 12 - n names track 1 with l and track 12 with a, so the names sort against the
        // tracks, and formats[n % 6] gives each format two tracks.
        const QString file = dir.filePath(QStringLiteral("%1 take.%2").arg(QChar('a' + 12 - n)).arg(formats[n % 6]));
        ASSERT_TRUE(MusicMaker::make(file, seconds.back(),
                                     {{"title", titles.back()}, {"artist", "The Tones"},
                                      {"album", "Sine Waves"}, {"track", QStringLiteral("%1/12").arg(n)}}))
            << file.toStdString();
    }
    // The empty problems list below shows that this file is passed over, not reported.
    ASSERT_TRUE(test::writeFile(dir.filePath("cover.jpg"), "not read: a folder's other files are passed over"));

    const ImportedTracks imported = importMusicFiles({dir.path()});

    EXPECT_TRUE(imported.problems.empty());
    EXPECT_EQ(titlesOf(imported), titles);
    ASSERT_EQ(imported.tracks.size(), 12u);
    for (int i = 0; i < 12; ++i) {
        const ImportedTrack& t = imported.tracks[i];
        SCOPED_TRACE(t.file.toStdString());
        EXPECT_EQ(t.number, i + 1);
        EXPECT_EQ(t.artist, "The Tones");
        ASSERT_TRUE(t.durationMs.has_value());
        EXPECT_NEAR(double(*t.durationMs), seconds[i] * 1000, 1000);
    }
    EXPECT_EQ(imported.album, "Sine Waves");
    EXPECT_EQ(imported.albumArtist, "The Tones");
    EXPECT_FALSE(imported.isCompilation());
    const QStringList lines = imported.lines("Disc %1");
    ASSERT_EQ(lines.size(), 12);
    // Track 4 lasts 6.2 s and track 9 lasts 11.2 s, so the rounded times are 0:06 and 0:11.
    EXPECT_EQ(lines[3], QString::fromUtf8("4. Песня ветра 0:06"));
    EXPECT_EQ(lines[8], QString::fromUtf8("9. Ωδή στη θάλασσα 0:11"));
}

// Two discs of a compilation: each line names its artist, each disc has a heading,
// "3/12" forms give their numbers and a file without a title gives its name.
TEST(MusicFiles, CompilationOnTwoDiscs) {
    REQUIRE_ENCODER();
    QTemporaryDir dir;
    // Ordered by disc, then track: disc 1 holds Bob's 1/3, Ann's 2/3 and the 07 file, and disc 2
    // holds Cyd's 1; the file with no title is listed by its name without extension, and each 61 s
    // file shows 1:01.
    const struct {
        const char *file, *artist, *title, *track, *disc;
    } files[] = {{"x.mp3", "Ann", "Two", "2/3", "1/2"},     {"y.flac", "Bob", "One", "1/3", "1/2"},
                 {"z.ogg", "Cyd", "Other side", "1", "2/2"}, {"Untitled 7.m4a", "Ann", "", "07", "1/2"}};
    for (const auto& f : files) {
        MusicMaker::Tags tags = {{"artist", f.artist}, {"track", f.track}, {"disc", f.disc}};
        // The title tag is added only when given, so Untitled 7.m4a has none.
        if (*f.title) tags.push_back({"title", f.title});
        ASSERT_TRUE(MusicMaker::make(dir.filePath(f.file), 61, tags)) << f.file;
    }
    const ImportedTracks imported = importMusicFiles({dir.path()});
    EXPECT_TRUE(imported.isCompilation());
    EXPECT_TRUE(imported.albumArtist.isEmpty());
    EXPECT_EQ(imported.lines("Disc %1"),
              QStringList({"Disc 1", QString::fromUtf8("1. Bob \u2013 One 1:01"),
                           QString::fromUtf8("2. Ann \u2013 Two 1:01"),
                           QString::fromUtf8("7. Ann \u2013 Untitled 7 1:01"), "Disc 2",
                           QString::fromUtf8("1. Cyd \u2013 Other side 1:01")}));
}

// A multi-disc album kept as one folder a disc, with no disc tags.
TEST(MusicFiles, SubFoldersAreTheDiscsWhenTheTagsNameNone) {
    REQUIRE_ENCODER();
    QTemporaryDir dir;
    for (const char* sub : {"CD1", "CD2"}) {
        ASSERT_TRUE(QDir(dir.path()).mkdir(sub));
        for (int n = 1; n <= 2; ++n)
            ASSERT_TRUE(MusicMaker::make(dir.filePath(QStringLiteral("%1/%2.opus").arg(sub).arg(n)), 2,
                                         {{"title", QStringLiteral("%1-%2").arg(sub).arg(n)},
                                          {"track", QString::number(n)}}));
    }
    const ImportedTracks imported = importMusicFiles({dir.path()});
    EXPECT_EQ(titlesOf(imported), QStringList({"CD1-1", "CD1-2", "CD2-1", "CD2-2"}));
    // The lines are Disc 1, two tracks, then Disc 2 at index 3; value() gives an empty string if
    // the list is shorter.
    EXPECT_EQ(imported.lines("Disc %1").value(3), "Disc 2");
}

// Files whose tags give no number go by their names, numbers in them counted.
TEST(MusicFiles, FilesWithoutNumbersGoByName) {
    REQUIRE_ENCODER();
    QTemporaryDir dir;
    for (const char* name : {"10 Ten.mp3", "2 Two.ogg", "1 One.wav"})
        ASSERT_TRUE(MusicMaker::make(dir.filePath(name), 1));
    // With no tags, names are ordered by the numbers in them, so 10 comes after 2, and the titles
    // are the names without extension.
    EXPECT_EQ(titlesOf(importMusicFiles({dir.path()})), QStringList({"1 One", "2 Two", "10 Ten"}));
}

// What cannot be read is named with its reason; the rest imports.
TEST(MusicFiles, UnreadableFilesAreNamedAndTheRestImports) {
    REQUIRE_ENCODER();
    QTemporaryDir dir;
    ASSERT_TRUE(MusicMaker::make(dir.filePath("good.mp3"), 3, {{"title", "Good"}}));
    ASSERT_TRUE(MusicMaker::make(dir.filePath("whole.flac"), 3, {{"title", "Whole"}}));
    QFile whole(dir.filePath("whole.flac"));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    QByteArray damaged = whole.readAll();
    // Only the first 64 bytes change; the rest of the FLAC data stays.
    damaged.replace(0, 64, QByteArray(64, '\x5a'));  // the header overwritten
    ASSERT_TRUE(test::writeFile(dir.filePath("broken.flac"), damaged));
    ASSERT_TRUE(test::writeFile(dir.filePath("notes.txt"), "Recorded live.\n"));
    ASSERT_TRUE(test::writeFile(dir.filePath("song.ogg"), "this is a text file named as music\n"));
    // This makes a named pipe with a music extension; mkfifo returns 0 on success.
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("pipe.mp3")).constData(), 0600), 0);

    const QStringList chosen = {"good.mp3", "broken.flac", "notes.txt", "song.ogg",
                                "pipe.mp3", "gone.opus",  "whole.flac"};
    QStringList paths;
    for (const QString& name : chosen) paths << dir.filePath(name);
    const ImportedTracks imported = importMusicFiles(paths);

    EXPECT_EQ(titlesOf(imported), QStringList({"Good", "Whole"}));
    using R = ImportProblem::Reason;
    // Problems come in the order the paths were given: the overwritten header and the text under
    // .ogg are Damaged, the .txt is NotMusic, the pipe is Unreadable, and gone.opus, never made,
    // is Missing.
    const std::vector<ImportProblem> expected = {{"broken.flac", R::Damaged},
                                                 {"notes.txt", R::NotMusic},
                                                 {"song.ogg", R::Damaged},
                                                 {"pipe.mp3", R::Unreadable},
                                                 {"gone.opus", R::Missing}};
    EXPECT_EQ(imported.problems, expected);

    // In a folder, the files other than music (the pipe too) are passed over.
    const ImportedTracks folder = importMusicFiles({dir.path()});
    EXPECT_EQ(titlesOf(folder), QStringList({"Good", "Whole"}));
    // In the folder, notes.txt and the pipe drop out without a problem, while the two damaged
    // music files are still named.
    const std::vector<ImportProblem> inFolder = {{"broken.flac", R::Damaged},
                                                 {"song.ogg", R::Damaged}};
    EXPECT_EQ(folder.problems, inFolder);
}

// This test needs no encoder; a folder with no music gives no tracks and one NoTracks problem
// named by the folder's own name, not its path.
TEST(MusicFiles, AFolderWithoutMusicSaysSo) {
    QTemporaryDir dir;
    ASSERT_TRUE(test::writeFile(dir.filePath("readme.txt"), "no music here"));
    const ImportedTracks imported = importTracks({dir.path()});
    EXPECT_TRUE(imported.tracks.empty());
    const std::vector<ImportProblem> expected = {
        {QDir(dir.path()).dirName(), ImportProblem::Reason::NoTracks}};
    EXPECT_EQ(imported.problems, expected);
}
