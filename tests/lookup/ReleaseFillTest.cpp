// SPDX-License-Identifier: GPL-3.0-or-later
#include "lookup/CoverFiles.h"
#include "lookup/LookupQuery.h"
#include "lookup/ReleaseFill.h"
#include "model/Composition.h"
#include "settings/UiText.h"
#include "support/Pictures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vsm;

// Each input is read into a kind and a value: spaces collapse in text, spaces drop out of
// barcodes, an id is lowercased and taken out of a release page address.
TEST(LookupQuery, TellsTextBarcodesAndReleaseIds) {
    using K = LookupQuery::Kind;
    const char* id = "0d8e2a4c-3f2b-4a5e-9d7b-1c2b3a4d5e6f";
    const struct {
        const char* typed;
        K kind;
        const char* value;
    } cases[] = {
        {"  The Lanterns   Harbour Lights ", K::Text, "The Lanterns Harbour Lights"},
        {"5 012345 678900", K::Barcode, "5012345678900"},
        {"724384260729", K::Barcode, "724384260729"},
        {"12345678901", K::Text, "12345678901"},  // 11 digits: not a barcode
        {"0D8E2A4C-3F2B-4A5E-9D7B-1C2B3A4D5E6F", K::ReleaseId, id},
        {"https://musicbrainz.org/release/0d8e2a4c-3f2b-4a5e-9d7b-1c2b3a4d5e6f", K::ReleaseId, id},
        {"https://musicbrainz.org/release/0d8e2a4c-3f2b-4a5e-9d7b-1c2b3a4d5e6f/cover-art", K::ReleaseId, id},
        {"musicbrainz.org/release/0d8e2a4c-3f2b-4a5e-9d7b-1c2b3a4d5e6fX", K::Text,
         "musicbrainz.org/release/0d8e2a4c-3f2b-4a5e-9d7b-1c2b3a4d5e6fX"},
        {"", K::Text, ""},
    };
    // Both kind and value are checked, with the typed input printed on a failure.
    for (const auto& c : cases) {
        const LookupQuery q = LookupQuery::from(QString::fromUtf8(c.typed));
        EXPECT_EQ(q.kind, c.kind) << c.typed;
        EXPECT_EQ(q.value, QString::fromUtf8(c.value)) << c.typed;
    }
}

// Query syntax typed by chance ("AC/DC", a colon) neither breaks the search nor
// changes what it asks; a barcode is asked as one.
TEST(LookupQuery, AddressesUnderTheConfiguredBases) {
    // The addresses are built under the bases in these variables; they are set before asking and
    // unset at the end.
    qputenv("VESSOMAR_MUSICBRAINZ_URL", "http://127.0.0.1:9/ws/2/");
    qputenv("VESSOMAR_COVERART_URL", "http://127.0.0.1:9");
    const QUrl text = LookupAddresses::releaseSearch(LookupQuery::from("AC/DC: Back in Black"));
    EXPECT_EQ(text.path(), "/ws/2/release");
    // The slash and the colon in typed text become spaces, so the search does not read them as
    // query syntax.
    EXPECT_EQ(text.query(QUrl::FullyDecoded), "query=AC DC Back in Black&limit=25&fmt=json");
    const QUrl barcode = LookupAddresses::releaseSearch(LookupQuery::from("724384260729"));
    // A barcode is asked as a barcode: field, not as free text.
    EXPECT_EQ(barcode.query(QUrl::FullyDecoded), "query=barcode:724384260729&limit=25&fmt=json");
    EXPECT_EQ(LookupAddresses::release("abc").toString(),
              "http://127.0.0.1:9/ws/2/release/abc?inc=recordings+artist-credits+labels&fmt=json");
    // The cover art address has no ws/2 part and ends with a slash.
    EXPECT_EQ(LookupAddresses::coverArtIndex("abc").toString(), "http://127.0.0.1:9/release/abc/");
    qunsetenv("VESSOMAR_MUSICBRAINZ_URL");
    qunsetenv("VESSOMAR_COVERART_URL");
}

// Artist and album give "Artist - Album (side)": slash, backslash and tab become underscores,
// leading dots are dropped, an empty part is left out, and Cover stands in when both are empty.
TEST(CoverFiles, NamesAnyFileSystemTakes) {
    const struct {
        const char* artist;
        const char* album;
        const char* name;
    } cases[] = {
        {"The Lanterns", "Harbour Lights", "The Lanterns - Harbour Lights (front)"},
        {"AC/DC", "Back\\in\tBlack", "AC_DC - Back_in_Black (front)"},
        {"", "Harbour Lights", "Harbour Lights (front)"},
        {"..", "", "Cover (front)"},
        {"...Hidden", "Album", "Hidden - Album (front)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(coverFileBaseName(QString::fromUtf8(c.artist), QString::fromUtf8(c.album), "front"),
                  QString::fromUtf8(c.name))
            << c.artist;
    // A long artist is cut so the whole name stays within kMaxBaseLength while the side suffix is
    // kept.
    const QString longName = coverFileBaseName(QString(500, 'a'), "b", "front");
    EXPECT_LE(longName.size(), kMaxBaseLength);
    EXPECT_TRUE(longName.endsWith(" (front)"));
}

// A download never replaces another picture: the same bytes are reused, other
// bytes get a numbered name.
TEST(CoverFiles, NeverOverwriteADifferentFile) {
    // The covers folder does not exist yet, so the first save must create it.
    QTemporaryDir dir;
    const QString folder = dir.filePath("Vessomar covers");
    const QByteArray jpeg = test::jpegBytes(test::solidPicture(40, 40, Qt::red));
    const QByteArray other = test::jpegBytes(test::solidPicture(40, 40, Qt::blue));
    const auto first = saveCover(folder, "A - B (front)", jpeg);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->created);
    EXPECT_EQ(QFileInfo(first->path).fileName(), "A - B (front).jpg");
    // Same name and same bytes: the existing path is returned with created false, and no second
    // file is made.
    const auto again = saveCover(folder, "A - B (front)", jpeg);
    EXPECT_EQ(again->path, first->path);
    EXPECT_FALSE(again->created);
    // Same name, other bytes: a numbered name is used, starting at (2).
    const auto different = saveCover(folder, "A - B (front)", other);
    EXPECT_EQ(QFileInfo(different->path).fileName(), "A - B (front) (2).jpg");
    EXPECT_TRUE(different->created);
    // The first file still holds the red picture's bytes after the other save.
    QFile f(first->path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), jpeg);
    // The extension follows the bytes, so PNG data is saved as .png.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    test::solidPicture(4, 4, Qt::red).save(&buffer, "PNG");
    EXPECT_TRUE(saveCover(folder, "A - B (back)", png)->path.endsWith("(back).png"));
}

// What the loader refuses or reads only in part is not kept.
TEST(CoverFiles, ABadDownloadLeavesNoFile) {
    // Each case gets its own folder, so the file count checks only what that case left.
    QTemporaryDir dir;
    const QByteArray jpeg = test::jpegBytes(test::noisyPicture(300, 300));
    const struct {
        const char* what;
        QByteArray bytes;
        bool kept;
    } cases[] = {
        {"a picture", jpeg, true},
        {"a truncated picture", jpeg.left(jpeg.size() / 2), false},
        {"a page of HTML", "<html><body>Not here</body></html>", false},
        {"nothing", QByteArray(), false},
    };
    for (const auto& c : cases) {
        const QString folder = dir.filePath(c.what);
        LookupFailure failure;
        // Only bytes the picture loader reads whole are kept; anything else leaves no file and
        // reports NotAPicture.
        const auto stored = storeDownloadedPicture(folder, "A - B (front)", c.bytes, &failure);
        EXPECT_EQ(stored.has_value(), c.kept) << c.what;
        EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), c.kept ? 1 : 0) << c.what;
        if (!c.kept) EXPECT_EQ(failure.reason, LookupFailure::Reason::NotAPicture) << c.what;
    }
}

// Images are matched to a side by flag or by type, then the smallest version large enough for the
// zone is taken.
TEST(ReleaseFill, ChoosesTheArtTheZoneCanUse) {
    CoverArtImage booklet{"1", false, false, {"Booklet"}, QUrl("http://a/1.jpg"), {}, {}, QUrl("http://a/1-1200.jpg")};
    CoverArtImage front{"2", true, false, {"Front"}, QUrl("http://a/2.jpg"), {}, {}, QUrl("http://a/2-1200.jpg")};
    CoverArtImage backByType{"3", false, false, {"Back", "Spine"}, QUrl("http://a/3.png"), {}, {}, {}};
    const std::vector<CoverArtImage> images{booklet, front, backByType};
    // A 120 mm front at 360 pixels an inch needs 1701 pixels: the original.
    EXPECT_EQ(chooseArt(images, CoverSide::Front, {120, 120}), QUrl("http://a/2.jpg"));
    // A 60 mm zone is served by the 1200-pixel version.
    EXPECT_EQ(chooseArt(images, CoverSide::Front, {60, 40}), QUrl("http://a/2-1200.jpg"));
    // No 1200-pixel version: the original.
    EXPECT_EQ(chooseArt(images, CoverSide::Back, {60, 40}), QUrl("http://a/3.png"));
    // With only a booklet image neither flag nor type marks a front, so there is nothing to
    // choose.
    EXPECT_FALSE(chooseArt({booklet}, CoverSide::Front, {120, 120}));
}

// A release's tracks make the same lines an import does; with titles, the album
// and "Artist – Album" become the titles; the back text keeps its style.
TEST(ReleaseFill, FillsTheCompositionAsChosen) {
    ReleaseFill fill;
    fill.release.summary.title = "Harbour Lights";
    fill.release.summary.artist = "The Lanterns";
    // Tracks are disc, number, title, artist and length; the second has no length and the third
    // runs over an hour.
    fill.release.tracks = {{1, 1, "Low Tide", "The Lanterns", 225000},
                           {1, 2, "Fog", "", std::nullopt},
                           {2, 1, "Beacon", "The Lanterns", 3723000}};
    // The front picture comes with its saved path; no back is given.
    fill.front = DownloadedPicture{{"/covers/front.jpg", true},
                                   {test::solidPicture(30, 30, Qt::red), {30, 30}, false}};
    UiText texts;
    // The disc heading wording comes from the UI texts, so it is set here.
    texts.set(int(TextId::DiscHeading), "Disc %1");
    Composition c;
    c.backText.pointSize = 14;
    c.titles.coverTitleText = "old";
    // A copy taken before the fill, used below to show titles stay when they are not asked for.
    Composition untitled = c;
    applyReleaseFill(fill, c, texts, true);
    // The front goes in picture slot 1, both its path and the picture; slot 2 stays empty since no
    // back was given.
    EXPECT_EQ(c.pictureSlots[1].path, "/covers/front.jpg");
    EXPECT_EQ(c.pictureSlots[1].picture.source().pixel(0, 0), QColor(Qt::red).rgb());
    EXPECT_TRUE(c.pictureSlots[2].path.isEmpty());
    // A heading per disc, tracks numbered within their disc, lengths as m:ss or h:mm:ss: 225000 ms
    // is 3:45, 3723000 ms is 1:02:03, and a track without length shows none.
    EXPECT_EQ(c.backText.text, "Disc 1\n1. Low Tide 3:45\n2. Fog\nDisc 2\n1. Beacon 1:02:03");
    // The text is replaced but its point size stays.
    EXPECT_EQ(c.backText.pointSize, 14);
    EXPECT_EQ(c.titles.coverTitleText, "Harbour Lights");
    // The spine title joins artist and album with an en dash.
    EXPECT_EQ(c.titles.spineTitleText, QString::fromUtf8("The Lanterns \u2013 Harbour Lights"));
    // With the last argument false the titles are left as they were.
    applyReleaseFill(fill, untitled, texts, false);
    EXPECT_EQ(untitled.titles.coverTitleText, "old");
}
