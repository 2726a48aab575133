// SPDX-License-Identifier: GPL-3.0-or-later
#include "tracks/ImportedTracks.h"

#include <gtest/gtest.h>

using namespace vsm;

// Durations round to the nearest second (499 gives 0:00, 500 gives 0:01, 59999 gives 1:00) and
// gain an hours field from one hour on; a tag number is its leading digits after spaces, 0 when
// there are none, and an over-long number gives 999999.
TEST(ImportedTracks, DurationsAndTagNumbers) {
    const struct {
        qint64 ms;
        const char* text;
    } durations[] = {{0, "0:00"}, {499, "0:00"}, {500, "0:01"}, {225400, "3:45"}, {59999, "1:00"},
                     {3599499, "59:59"}, {3723000, "1:02:03"}, {36000000, "10:00:00"}};
    for (const auto& d : durations) EXPECT_EQ(durationText(d.ms), d.text) << d.ms;
    const struct {
        const char* field;
        int number;
    } numbers[] = {{"3", 3}, {"03", 3}, {"3/12", 3}, {" 7 ", 7}, {"", 0}, {"/12", 0}, {"A1", 0},
                   {"99999999999", 999999}};
    for (const auto& n : numbers) EXPECT_EQ(leadingTagNumber(n.field), n.number) << n.field;
}

// One artist: plain lines; tracks without a number take their place on the disc.
TEST(ImportedTracks, LinesOfOneArtistAndOfACompilation) {
    ImportedTracks album;
    // The second track carries 0 where the first carries 1 and is listed as 2, its place on the
    // disc.
    album.tracks = {{0, 1, "Ann", "Intro", 65000, ""}, {0, 0, "Ann", "Hidden", std::nullopt, ""}};
    EXPECT_FALSE(album.isCompilation());
    EXPECT_EQ(album.lines("Disc %1"), QStringList({"1. Intro 1:05", "2. Hidden"}));
    completeAlbumArtist(album);
    EXPECT_EQ(album.albumArtist, "Ann");

    ImportedTracks compilation = album;
    compilation.albumArtist.clear();
    // One differing artist makes the copy a compilation: its lines name each artist, and its album
    // artist stays empty.
    compilation.tracks[1].artist = "Bob";
    EXPECT_TRUE(compilation.isCompilation());
    EXPECT_EQ(compilation.lines("Disc %1"),
              QStringList({QString::fromUtf8("1. Ann \u2013 Intro 1:05"), QString::fromUtf8("2. Bob \u2013 Hidden")}));
    completeAlbumArtist(compilation);
    EXPECT_TRUE(compilation.albumArtist.isEmpty());
}
