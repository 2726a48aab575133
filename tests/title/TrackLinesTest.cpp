// SPDX-License-Identifier: GPL-3.0-or-later
#include "title/TrackLines.h"
#include "tracks/ImportedTracks.h"

#include <gtest/gtest.h>

using namespace vsm;

TEST(TrackLines, SplitsNumberTitleAndDuration) {
    struct Case {
        const char* line;
        const char* number;
        const char* text;
        const char* duration;
        qint64 seconds;
    };
    // "07 Sun King" splits off its number while "99 Luftballons" keeps it, and "1999" stays the
    // title. A time may sit in brackets or after a dash; 1:02:03 is 3600 + 120 + 3 = 3723 seconds.
    // A line that is only a time, or whose last time has 75 seconds or mismatched brackets, is no
    // track.
    const Case cases[] = {
        {"1. Come Together 4:20", "1.", "Come Together", "4:20", 260},
        {"01 - Something 3:03", "01 -", "Something", "3:03", 183},
        {"12) Here Comes the Sun (3:05)", "12)", "Here Comes the Sun", "3:05", 185},
        {"Because [2:45]", "", "Because", "2:45", 165},
        {"07 Sun King 2:26", "07", "Sun King", "2:26", 146},
        {"The Long One - 1:02:03", "", "The Long One", "1:02:03", 3723},
        {"Im Wald – 0:59", "", "Im Wald", "0:59", 59},
        {"Ünïcödé Ελληνικά Кириллица 3:00", "", "Ünïcödé Ελληνικά Кириллица", "3:00", 180},
        // A number that belongs to the title stays in it.
        {"1999 3:35", "", "1999", "3:35", 215},
        {"99 Luftballons 3:53", "", "99 Luftballons", "3:53", 233},
        // No track: no duration at the end, or one that is no time.
        {"Produced by George Martin", "", "Produced by George Martin", "", 0},
        {"Side A", "", "Side A", "", 0},
        {"Live at 7:30pm", "", "Live at 7:30pm", "", 0},
        {"Bad seconds 3:75", "", "Bad seconds 3:75", "", 0},
        {"Unmatched (3:45]", "", "Unmatched (3:45]", "", 0},
        {"3:45", "", "3:45", "", 0},
        {"ratio10:30", "", "ratio10:30", "", 0},
        {"  ", "", "", "", 0},
    };
    for (const Case& c : cases) {
        const TextLine line = splitTextLine(QString::fromUtf8(c.line));
        EXPECT_EQ(line.number, QString::fromUtf8(c.number)) << c.line;
        EXPECT_EQ(line.text, QString::fromUtf8(c.text)) << c.line;
        EXPECT_EQ(line.duration, QString::fromUtf8(c.duration)) << c.line;
        EXPECT_EQ(line.seconds, c.seconds) << c.line;
        // A line is a track exactly when a duration was found.
        EXPECT_EQ(line.isTrack(), *c.duration != 0) << c.line;
    }
}

TEST(TrackLines, TotalsAndDurationTexts) {
    const auto lines = splitTextLines("Heading\n1. A 3:45\r\n2. B 1:02:03\n\nCredits\n\n\n");
    // Five lines: the heading, two tracks, the blank line and Credits; the CRLF ends a line too.
    ASSERT_EQ(lines.size(), 5u);  // trailing blank lines left off, inner ones kept
    EXPECT_EQ(lines[1].text, "A");
    // 225 for 3:45 and 3723 for 1:02:03.
    EXPECT_EQ(totalSeconds(lines), 225 + 3723);
    // Without tracks the total is absent, not zero.
    EXPECT_EQ(totalSeconds(splitTextLines("No tracks\nat all")), std::nullopt);
    // durationText takes milliseconds: 3948 seconds is 1 hour, 5 minutes and 48 seconds.
    EXPECT_EQ(durationText((225 + 3723) * 1000), "1:05:48");
    // A track list written by an import reads back as tracks.
    const auto imported = splitTextLines("1. Come Together 4:20\n10. Ελληνικά – Кириллица 1:02:03");
    EXPECT_EQ(imported[0].number, "1.");
    // The en dash inside the title stays; only a dash before the time separates it.
    EXPECT_EQ(imported[1].text, QString::fromUtf8("Ελληνικά – Кириллица"));
    EXPECT_EQ(imported[1].seconds, 3723);
}
