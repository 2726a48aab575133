// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/TrackImportTexts.h"
#include "support/TempAppFolder.h"

#include <gtest/gtest.h>

using namespace vsm;
using R = ImportProblem::Reason;

namespace {

// Reads one shipped language file from a fresh temporary folder and returns its texts; a failed
// read is recorded as a test failure.
UiText language(const char* file) {
    test::TempAppFolder dir;
    UiText texts;
    EXPECT_TRUE(texts.readLanguageFile(dir.path(QStringLiteral("/Files/Lang/") + file)));
    return texts;
}

}  // namespace

// Each reason in the user's words, after the file's name.
TEST(TrackImportTexts, EachReasonNamesTheFile) {
    // The %2 inside the quoted line must come out unchanged, so text taken from the file is never
    // filled in as a placeholder.
    const UiText english = language("English.lng");
    const struct {
        ImportProblem problem;
        const char* text;
    } cases[] = {
        {{"a.flac", R::Missing}, "a.flac: the file does not exist"},
        {{"a.flac", R::Unreadable}, "a.flac: the file cannot be read"},
        {{"a.txt", R::NotMusic}, "a.txt: not a music file (FLAC, MP3, Ogg Vorbis, Opus, M4A/AAC or WAV)"},
        {{"a.flac", R::Damaged}, "a.flac: the music file is damaged: its tags and length cannot be read"},
        {{"a.cue", R::TooLarge}, "a.cue: larger than 1 MiB, too large for a CUE sheet"},
        {{"a.cue", R::LineNotUnderstood, 7, "garbage %2 here"}, "a.cue: line 7 cannot be understood: garbage %2 here"},
        {{"a.cue", R::MoreLines, 12}, "a.cue: 12 more lines cannot be understood"},
        {{"Music", R::NoTracks}, "Music: no tracks found"},
        {{"z.mp3", R::TooManyTracks}, "z.mp3: more than 999 tracks: this file and the ones after it are left out"},
        {{"a.wav", R::NoLength}, "a.wav: its length cannot be read, so the track that ends it has no duration"},
    };
    // importProblemTexts must give the same texts, in the same order, as formatting each problem
    // on its own.
    ImportedTracks imported;
    QStringList all;
    for (const auto& c : cases) {
        EXPECT_EQ(importProblemText(c.problem, english), c.text);
        imported.problems.push_back(c.problem);
        all << c.text;
    }
    EXPECT_EQ(importProblemTexts(imported, english), all);
}

TEST(TrackImportTexts, DiscHeadingsInTheUsersLanguage) {
    ImportedTracks imported;
    // The first field is the disc number, the second the track number, the fourth the title and
    // the fifth the length in milliseconds, so 60000 shows as 1:00. Nullopt means no length, and
    // the line then has no time.
    imported.tracks = {{1, 1, "", "Eins", 60000, ""}, {2, 1, "", "Zwei", std::nullopt, ""}};
    EXPECT_EQ(importedTrackLines(imported, language("Deutsch.lng")),
              QStringList({"CD 1", "1. Eins 1:00", "CD 2", "1. Zwei"}));
    // The third line is the second disc's heading, which Russian writes as Диск 2.
    EXPECT_EQ(importedTrackLines(imported, language("Russian.lng")).value(2), QString::fromUtf8("Диск 2"));
}
