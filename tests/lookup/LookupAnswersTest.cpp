// SPDX-License-Identifier: GPL-3.0-or-later
#include "lookup/LookupAnswers.h"
#include "support/LookupAnswerFiles.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <functional>

using namespace vsm;
using test::lookupAnswerFile;

namespace {

// Each answer written out as lines, so a table can hold what is expected.
QString lengthText(const std::optional<qint64>& ms) {
    // An unknown length prints as "-", so a missing length is told apart from a length of zero.
    return ms ? QString::number(*ms) : QStringLiteral("-");
}

// Fields are joined with " | " in a fixed order; an empty field leaves two spaces between bars, as
// in the expected lines without label or barcode. The score comes last, so score cases can compare
// kHarbourLine plus one number.
QString line(const ReleaseSummary& r) {
    return QStringList{r.id,
                       r.title,
                       r.artist,
                       r.date,
                       r.country,
                       r.format,
                       QString::number(r.trackCount),
                       r.label,
                       r.barcode,
                       QString::number(r.score)}
        .join(QLatin1String(" | "));
}

// One line per search result, in the order the reader returns them.
QStringList linesOf(const std::vector<ReleaseSummary>& results) {
    QStringList lines;
    for (const ReleaseSummary& r : results) lines << line(r);
    return lines;
}

QStringList linesOf(const Release& release) {
    QStringList lines{line(release.summary),
                      QStringLiteral("art: front %1, back %2")
                          .arg(release.hasFront ? "yes" : "no", release.hasBack ? "yes" : "no")};
    for (const ReleaseTrack& t : release.tracks)
        lines << QStringLiteral("%1.%2 %3 | %4 | %5")
                     .arg(t.disc)
                     .arg(t.number)
                     .arg(t.title, t.artist, lengthText(t.lengthMs));
    return lines;
}

// Types are joined by commas without spaces; a thumbnail not read prints as an empty string, so
// such a line ends in "| ".
QStringList linesOf(const std::vector<CoverArtImage>& images) {
    QStringList lines;
    for (const CoverArtImage& i : images)
        lines << QStringLiteral("%1 front %2 back %3 [%4] %5 | %6 | %7 | %8")
                     .arg(i.id, i.front ? "yes" : "no", i.back ? "yes" : "no", i.types.join(','),
                          i.image.toString(), i.thumbnail250.toString(), i.thumbnail500.toString(),
                          i.thumbnail1200.toString());
    return lines;
}

// What a reader made of an answer: its lines, or "refused: PROBLEM".
enum class Reader { Search, Release, CoverArt };

// Runs one of the three readers on the same bytes and turns either outcome into lines, so every
// case compares a QStringList whatever the reader.
QStringList readAs(Reader reader, const QByteArray& json) {
    QString problem;
    QStringList lines;
    bool read = false;
    switch (reader) {
        case Reader::Search:
            // Each reader returns an empty optional on refusal and writes its reason to problem;
            // testing the optional in the if sets read only on success.
            if (const auto results = readReleaseSearch(json, &problem)) {
                lines = linesOf(*results);
                read = true;
            }
            break;
        case Reader::Release:
            if (const auto release = readRelease(json, &problem)) {
                lines = linesOf(*release);
                read = true;
            }
            break;
        case Reader::CoverArt:
            if (const auto images = readCoverArtIndex(json, &problem)) {
                lines = linesOf(*images);
                read = true;
            }
            break;
    }
    // A refusal becomes a single line holding the reason, so refused and read cases are compared
    // the same way.
    if (!read) return {QStringLiteral("refused: ") + problem};
    // Every successful read must also leave problem empty; this is checked on each case that is
    // read.
    EXPECT_TRUE(problem.isEmpty()) << "an answer read has no problem: " << problem.toStdString();
    return lines;
}

// ---- answers in the services' real formats -----------------------------------------

struct FixtureCase {
    // Printed by PrintTo and used by the suites' name generators as the test name, so it holds
    // only letters and digits.
    const char* name;
    Reader reader;
    // A file name handed to lookupAnswerFile; the bytes are loaded when the test runs.
    const char* file;
    // Compared whole after joining with newlines, so an extra or a missing line fails the case.
    QStringList expected;
};

// The id of the main release fixtures, reused in expected lines and in refusals that name the
// release.
const QString kHarbour = QStringLiteral("5f3c2a8e-9b1d-4e7a-a6c4-2d8f0b1e7c93");
// The image addresses read from coverart-index.json begin with this base, so expected lines are
// built from it.
const QString kBase =
    QStringLiteral("http://127.0.0.1:9/release/5f3c2a8e-9b1d-4e7a-a6c4-2d8f0b1e7c93/");
// The older index fixture's addresses begin with this base, another release's, so its expected
// lines are built from it.
const QString kOldBase =
    QStringLiteral("http://coverartarchive.org/release/037263c9-36f3-44e1-b019-278a035a7e91/");

// The fourteen expected track lines of release-14-tracks.json: all on disc 1, all with the same
// artist, numbered 1 to 14.
QStringList harbourTracks() {
    const char* titles[] = {"Harbour Lights",
                            "Salt on the Window",
                            "North Pier",
                            "Lamplighter",
                            "Fog Bell",
                            "The Ferryman's Daughter",
                            "Low Tide at Midnight",
                            "Gulls",
                            "Lighthouse Keeper's Waltz",
                            "Breakwater",
                            "Paper Boats",
                            "Shipping Forecast",
                            "Across the Sound",
                            "Home Before Dawn"};
    // Lengths in milliseconds, printed as plain numbers by lengthText; 243000 is four minutes and
    // three seconds.
    const int lengths[] = {243000, 198466, 276133, 221800, 187253, 305600, 254066,
                           142933, 212400, 233173, 199840, 262506, 228000, 391320};
    QStringList lines;
    // Loops over 14 entries, the size of both arrays; the number is i + 1 since tracks count from
    // 1.
    for (int i = 0; i < 14; ++i)
        lines << QStringLiteral("1.%1 %2 | The Lanterns | %3")
                     .arg(i + 1)
                     .arg(titles[i])
                     .arg(lengths[i]);
    return lines;
}

// Each case reads a kept answer in the services' real shape and compares every field; the comments
// above the cases say what irregularity each fixture carries.
std::vector<FixtureCase> fixtureCases() {
    return {
        {"SearchListsEachReleaseWithItsFormatCountsAndLabel",
         Reader::Search,
         "search-harbour-lights.json",
         {kHarbour + " | Harbour Lights | The Lanterns | 2019-10-04 | GB | CD | 14 | Tidewater "
                     "Records | 5060148572314 | 100",
          "b0e6d1f4-37a2-4c58-8e91-6a4f2c7d0b15 | Harbour Lights | The Lanterns | 2020-11-20 | XE "
          "| 2×CD | 23 | "
          "Tidewater Records | 5060148572796 | 94",
          "e7a94c20-58f3-4b6d-9d02-f1c3a8b65e47 | Harbour Lights | The Lanterns | 2019 | GB | 12\" "
          "Vinyl | 14 | "
          "Tidewater Records | 5060148572321 | 87"}},
        // Captured from the live service: an empty date, no label and no barcode.
        {"RealSearchAnswer",
         Reader::Search,
         "search-rumours-real.json",
         {"7ec069c0-4424-3169-8ed0-d5e2473e0e84 | Rumours | Fleetwood Mac | 1977 | GB | 12\" Vinyl "
          "| 11 | "
          "Warner Bros. Records |  | 100",
          "e1d326d6-dc5c-4d84-b305-7b437d4c7623 | Summerstage Central Park NYC 6/16/2007 | "
          "Television |  | US | "
          "CD-R | 11 |  |  | 100"}},
        {"ReleaseWithFourteenTracks", Reader::Release, "release-14-tracks.json",
         QStringList{kHarbour + " | Harbour Lights | The Lanterns | 2019-10-04 | GB | CD | 14 | "
                                "Tidewater Records | "
                                "5060148572314 | 0",
                     "art: front yes, back yes"} +
             harbourTracks()},
        // Discs listed out of order; credits with join phrases, one only on the
        // recording; a track without a length; a label-info without a label.
        {"CompilationInDiscOrderWithEachTracksCredit",
         Reader::Release,
         "release-compilation.json",
         {"2d9a6f31-0c47-4b8e-b1f5-7e3c94a0d862 | Songs from the Quay | Various Artists | "
          "2021-03-05 | XE | 2×CD | 5 | "
          "Quayside |  | 0",
          "art: front yes, back no", "1.1 Tide Tables | The Lanterns feat. Mara Quill | 188000",
          "1.2 Rope and Anchor | Hollis Grey & Ossian Vale | 230500",
          "1.3 Sea Glass | Juno Marsh | 175250", "2.1 Undertow | Mara Quill | 201000",
          "2.2 Last Ferry | Ossian Vale | -"}},
        // A real lookup of a CD with a DVD, without an artist credit.
        {"RealReleaseOfTwoFormats",
         Reader::Release,
         "release-multidisc-real.json",
         {"6c4f766f-3351-4c10-a53d-b119452c27b2 | ケアレス |  | 2021-09-15 | JP | CD + DVD-Video | "
          "7 |  | 4547366518764 | 0",
          "art: front no, back no", "1.1 ケアレス |  | 256000", "1.2 Bye-Bye Butterfly |  | 263000",
          "1.3 Starry |  | 262000", "1.4 ケアレス -Instrumental- |  | 254000",
          "2.1 ケアレス (Music Video) |  | 249000", "2.2 ケアレス (15秒CM) |  | 14000",
          "2.3 ケアレス (30秒メッセージコメント入りCM) |  | 29000"}},
        {"CoverArtIndexWithFrontAndBack",
         Reader::CoverArt,
         "coverart-index.json",
         {"38112745561 front yes back no [Front] " + kBase + "38112745561.jpg | " + kBase +
              "38112745561-250.jpg | " + kBase + "38112745561-500.jpg | " + kBase +
              "38112745561-1200.jpg",
          "38112747102 front no back yes [Back,Spine] " + kBase + "38112747102.jpg | " + kBase +
              "38112747102-250.jpg | " + kBase + "38112747102-500.jpg | " + kBase +
              "38112747102-1200.jpg"}},
        // An old answer: ids as text, thumbnails named small and large only.
        {"OldCoverArtIndex",
         Reader::CoverArt,
         "coverart-index-old-real.json",
         {"12977018883 front yes back no [Front] " + kOldBase + "12977018883.jpg | " + kOldBase +
              "12977018883-250.jpg | " + kOldBase + "12977018883-500.jpg | ",
          "12977019812 front no back yes [Back,Spine] " + kOldBase + "12977019812.jpg | " +
              kOldBase + "12977019812-250.jpg | " + kOldBase + "12977019812-500.jpg | "}},
    };
}

// Lets gtest print a failing parameter by its name instead of its raw bytes.
void PrintTo(const FixtureCase& c, std::ostream* os) {
    *os << c.name;
}

// Fixture for the real-format cases; it adds nothing to TestWithParam.
class RealFormat : public ::testing::TestWithParam<FixtureCase> {};

TEST_P(RealFormat, IsReadFieldByField) {
    const FixtureCase& c = GetParam();
    // An empty result means the fixture was not found or is empty, so the case stops instead of
    // comparing a refusal.
    const QByteArray json = lookupAnswerFile(QString::fromLatin1(c.file));
    ASSERT_FALSE(json.isEmpty()) << c.file;
    // Joined std::strings are compared so a failure prints both whole texts line by line.
    EXPECT_EQ(readAs(c.reader, json).join('\n').toStdString(), c.expected.join('\n').toStdString());
}

// Each instance is named after its case, as Answers/RealFormat.IsReadFieldByField/name.
INSTANTIATE_TEST_SUITE_P(Answers, RealFormat, ::testing::ValuesIn(fixtureCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- answers changed the way a server or a network spoils them ------------------------

// An answer read from a kept one with one change made to its JSON.
using Change = std::function<void(QJsonObject&)>;

// Parses the kept file, applies one change to its root object and writes it back compactly, so
// each spoilt case differs from a real answer in one place.
QByteArray changed(const char* file, const Change& change) {
    QJsonObject root =
        QJsonDocument::fromJson(lookupAnswerFile(QString::fromLatin1(file))).object();
    change(root);
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

// Changes a member of a member, through arrays by index ("media/0/tracks/1/length").
void setAt(QJsonObject& root, const QString& path, const QJsonValue& value) {
    // A std::function is used so the lambda can call itself. Each level takes the first key, goes
    // down one step and rebuilds the array or object on the way back, since QJsonValue holds its
    // own copy and every parent must be written again.
    const std::function<QJsonValue(QJsonValue, QStringList)> set =
        [&](QJsonValue at, QStringList keys) -> QJsonValue {
        const QString key = keys.takeFirst();
        // On an array the key is read as an index, so "releases/1" replaces element 1 of releases.
        if (at.isArray()) {
            QJsonArray array = at.toArray();
            const int i = key.toInt();
            array[i] = keys.isEmpty() ? value : set(array[i], keys);
            return array;
        }
        QJsonObject object = at.toObject();
        // An Undefined value at the last key removes the member instead of storing it; removing
        // relies on this.
        if (keys.isEmpty() && value.isUndefined()) {
            object.remove(key);
        } else {
            // A member still to be gone through is fetched, changed and written back; with no keys
            // left the value itself is stored.
            object[key] = keys.isEmpty() ? value : set(object[key], keys);
        }
        return object;
    };
    // Example: "media/0/tracks/1/length" splits into five keys; media, tracks and length are
    // members, 0 and 1 array indexes.
    root = set(root, path.split('/')).toObject();
}

// Path and value are captured by copy, so the Change owns what it needs when changed() calls it.
Change setting(const QString& path, const QJsonValue& value) {
    return [path, value](QJsonObject& root) { setAt(root, path, value); };
}
// Removal is a set with an Undefined value, which setAt treats as removing the last key.
Change removing(const QString& path) {
    return setting(path, QJsonValue(QJsonValue::Undefined));
}

// One variant answer and what one reader should make of it; the refused and tolerated suites share
// this shape.
struct SpoiltCase {
    const char* name;
    Reader reader;
    QByteArray json;
    QString expected;  // "refused: ..." or a line of what is read
    int lineAt = 0;    // the line of the reading to compare; -1 the number of lines
};

// Each helper starts from one kept fixture, so a case names only what it changes.
QByteArray search(const Change& c) {
    return changed("search-harbour-lights.json", c);
}
QByteArray release(const Change& c) {
    return changed("release-14-tracks.json", c);
}
QByteArray compilation(const Change& c) {
    return changed("release-compilation.json", c);
}
QByteArray coverArt(const Change& c) {
    return changed("coverart-index.json", c);
}

// The first search result's line up to its score, so score cases append only the score they
// expect.
const QString kHarbourLine = kHarbour +
                             " | Harbour Lights | The Lanterns | 2019-10-04 | GB | CD | 14 | "
                             "Tidewater Records | 5060148572314 | ";
// The start of the first image's line; cases that change only its addresses append the rest.
const QString kImage = QStringLiteral("38112745561 front yes back no [Front] ");

// Builds {"list":[entry repeated count times]} so the reader meets more entries than it keeps;
// such cases compare only the number of lines.
QByteArray manyOf(const char* list, const QJsonValue& entry, int count) {
    QJsonArray entries;
    for (int i = 0; i < count; ++i) entries.append(entry);
    return QJsonDocument(QJsonObject{{QLatin1String(list), entries}})
        .toJson(QJsonDocument::Compact);
}

std::vector<SpoiltCase> refusedCases() {
    // The whole release is loaded once so CutShort can take its first half, which leaves its outer
    // brace unclosed.
    const QByteArray whole = lookupAnswerFile("release-14-tracks.json");
    return {
        {"Nothing", Reader::Search, "", "refused: the answer is empty"},
        {"OnlyBlanks", Reader::Release, " \r\n\t ", "refused: the answer is empty"},
        {"AWebPage", Reader::Search, "<html><body>Service Unavailable</body></html>",
         "refused: the answer is not JSON: "},
        {"CutShort", Reader::Release, whole.left(whole.size() / 2),
         "refused: the answer is not JSON: "},
        {"CutAfterItsLastBrace", Reader::CoverArt, "{\"images\":[{\"id\":1}",
         "refused: the answer is not JSON: "},
        {"NestedTooDeep", Reader::Search, QByteArray(100000, '['),
         "refused: the answer is not JSON: "},
        {"AList", Reader::Search, "[]", "refused: the answer is not a JSON object"},
        {"OverEightMiB", Reader::CoverArt, QByteArray(AnswerLimits::kMaxAnswerBytes + 1, ' '),
         "refused: the answer is larger than 8 MiB"},
        {"SearchWithoutReleases", Reader::Search, search(removing("releases")),
         "refused: the answer has no \"releases\" list"},
        {"SearchReleasesNotAList", Reader::Search, search(setting("releases", QJsonObject{})),
         "refused: the answer's \"releases\" is not a list"},
        {"SearchResultNotAnObject", Reader::Search, search(setting("releases/1", 7)),
         "refused: a release is not a JSON object"},
        {"SearchResultWithoutId", Reader::Search, search(removing("releases/2/id")),
         "refused: a release has no id"},
        {"ReleaseIdNull", Reader::Release, release(setting("id", QJsonValue::Null)),
         "refused: a release has no id"},
        {"ReleaseIdANumber", Reader::Release, release(setting("id", 42)),
         "refused: a release's id is not a MusicBrainz id: 42"},
        {"ReleaseIdAPath", Reader::Search, search(setting("releases/0/id", "../../admin?x=1")),
         "refused: a release's id is not a MusicBrainz id: ../../admin?x=1"},
        {"ReleaseWithoutTitle", Reader::Release, release(setting("title", QJsonArray{})),
         "refused: the release " + kHarbour + " has no title"},
        {"TrackWithoutAnyTitle", Reader::Release, release([](QJsonObject& r) {
             // Title and recording are both nulled, so no title is left anywhere; the refusal
             // counts track and disc from 1.
             setAt(r, "media/0/tracks/1/title", QJsonValue::Null);
             setAt(r, "media/0/tracks/1/recording", QJsonValue::Null);
         }),
         "refused: track 2 of disc 1 has no title"},
        {"IndexWithoutImages", Reader::CoverArt, coverArt(removing("images")),
         "refused: the answer has no \"images\" list"},
        {"IndexImagesNull", Reader::CoverArt, coverArt(setting("images", QJsonValue::Null)),
         "refused: the answer's \"images\" is not a list"},
    };
}

// Odd answers that are still read; each case names the line it compares or, with -1, the number of
// lines expected.
std::vector<SpoiltCase> toleratedCases() {
    // The least a release may have and still be read: an id and a title, with every other field
    // empty or zero.
    const QJsonObject bare{{"id", kHarbour}, {"title", "Harbour Lights"}};
    // An image with only an address is enough to be kept, so many of it reach the image bound.
    const QJsonObject anImage{{"image", "http://127.0.0.1:9/a.jpg"}};
    return {
        {"NoResults", Reader::Search,
         R"({"created":"2026-12-13T09:12:44Z","count":0,"offset":0,"releases":[]})", "0", -1},
        {"ScoreAsText", Reader::Search, search(setting("releases/0/score", "100")),
         kHarbourLine + "100"},
        {"ScoreNegative", Reader::Search, search(setting("releases/0/score", -5)),
         kHarbourLine + "0"},
        {"ScoreHuge", Reader::Search, search(setting("releases/0/score", 1e300)),
         kHarbourLine + "0"},
        {"BarcodeAsANumber", Reader::Search, search(setting("releases/0/barcode", 4006381333931.0)),
         kHarbour + " | Harbour Lights | The Lanterns | 2019-10-04 | GB | CD | 14 | Tidewater "
                    "Records | 4006381333931 | 100"},
        {"TitleAsANumber", Reader::Release, release(setting("title", 1984)),
         kHarbour + " | 1984 | The Lanterns | 2019-10-04 | GB | CD | 14 | Tidewater Records | "
                    "5060148572314 | 0"},
        {"TitleOnSeveralLines", Reader::Release, release(setting("title", "Harbour\nLights\t")),
         kHarbour + " | Harbour Lights | The Lanterns | 2019-10-04 | GB | CD | 14 | Tidewater "
                    "Records | 5060148572314 | 0"},
        {"TitleWithALineSeparator", Reader::Release,
         release(setting("title", QString::fromUtf8("Harbour\u2028Lights"))),
         kHarbour + " | Harbour Lights | The Lanterns | 2019-10-04 | GB | CD | 14 | Tidewater "
                    "Records | 5060148572314 | 0"},
        {"TitleVeryLong", Reader::Release, release(setting("title", QString(100000, 'x'))),
         kHarbour + " | " + QString(AnswerLimits::kMaxTextLength, 'x') +
             " | The Lanterns | 2019-10-04 | GB | CD | 14 | Tidewater Records | 5060148572314 | 0"},
        {"TitleCutBetweenCharacters", Reader::Release,
         release(setting("title", QString(AnswerLimits::kMaxTextLength - 1, 'x') +
                                      QString::fromUtf8("\U0001F3B5"))),
         kHarbour + " | " + QString(AnswerLimits::kMaxTextLength - 1, 'x') +
             " | The Lanterns | 2019-10-04 | GB | CD | 14 | Tidewater Records | 5060148572314 | 0"},
        {"CreditWithOnlyTheArtistsName", Reader::Release,
         release(setting("artist-credit",
                         QJsonArray{QJsonObject{{"artist", QJsonObject{{"name", "Lanterns"}}}}})),
         kHarbour + " | Harbour Lights | Lanterns | 2019-10-04 | GB | CD | 14 | Tidewater Records "
                    "| 5060148572314 | 0"},
        {"CreditNotAList", Reader::Release, release(setting("artist-credit", "The Lanterns")),
         kHarbour + " | Harbour Lights |  | 2019-10-04 | GB | CD | 14 | Tidewater Records | "
                    "5060148572314 | 0"},
        {"TrackCountNegative", Reader::Search, search(setting("releases/1/track-count", -3)),
         "b0e6d1f4-37a2-4c58-8e91-6a4f2c7d0b15 | Harbour Lights | The Lanterns | 2020-11-20 | XE | "
         "2×CD | 23 | "
         "Tidewater Records | 5060148572796 | 94",
         1},
        {"TrackCountAsText", Reader::Search, search(setting("releases/0/track-count", "12")),
         kHarbour + " | Harbour Lights | The Lanterns | 2019-10-04 | GB | CD | 12 | Tidewater "
                    "Records | 5060148572314 | 100"},
        {"MediumWithoutAFormat", Reader::Search,
         search(setting("releases/1/media/1/format", QJsonValue::Null)),
         "b0e6d1f4-37a2-4c58-8e91-6a4f2c7d0b15 | Harbour Lights | The Lanterns | 2020-11-20 | XE | "
         "CD | 23 | "
         "Tidewater Records | 5060148572796 | 94",
         1},
        {"OnlyAnIdAndATitle", Reader::Release, QJsonDocument(bare).toJson(),
         kHarbour + " | Harbour Lights |  |  |  |  | 0 |  |  | 0"},
        {"MediaNotAList", Reader::Release, release(setting("media", "CD")),
         kHarbour + " | Harbour Lights | The Lanterns | 2019-10-04 | GB |  | 0 | Tidewater Records "
                    "| 5060148572314 | 0"},
        {"LengthNull", Reader::Release, release([](QJsonObject& r) {
             // Both lengths are nulled because the track's own length falls back to the
             // recording's, as LengthOnlyOnTheRecording shows; only with both gone is it printed
             // "-".
             setAt(r, "media/0/tracks/2/length", QJsonValue::Null);
             setAt(r, "media/0/tracks/2/recording/length", QJsonValue::Null);
         }),
         "1.3 North Pier | The Lanterns | -", 4},
        {"TitleOnlyOnTheRecording", Reader::Release,
         release(setting("media/0/tracks/2/title", QJsonValue::Null)),
         "1.3 North Pier | The Lanterns | 276133", 4},
        {"LengthOnlyOnTheRecording", Reader::Release, release(removing("media/0/tracks/2/length")),
         "1.3 North Pier | The Lanterns | 276133", 4},
        {"LengthNegative", Reader::Release, release([](QJsonObject& r) {
             // A negative track length and a recording length of 1e18 both end as unknown, so the
             // line shows "-".
             setAt(r, "media/0/tracks/2/length", -276133);
             setAt(r, "media/0/tracks/2/recording/length", 1e18);
         }),
         "1.3 North Pier | The Lanterns | -", 4},
        {"LengthAsText", Reader::Release, release(setting("media/0/tracks/2/length", "1000")),
         "1.3 North Pier | The Lanterns | 1000", 4},
        {"PositionMissingNumberRead", Reader::Release, release([](QJsonObject& r) {
             // Without a position the track number is read from number, so the line shows 1.7.
             setAt(r, "media/0/tracks/2/position", QJsonValue::Undefined);
             setAt(r, "media/0/tracks/2/number", "7");
         }),
         "1.7 North Pier | The Lanterns | 276133", 4},
        {"VinylSideNumbersInTheirPlaces", Reader::Release, release([](QJsonObject& r) {
             setAt(r, "media/0/tracks/2/position", QJsonValue::Null);
             setAt(r, "media/0/tracks/2/number", "A3");
         }),
         "1.3 North Pier | The Lanterns | 276133", 4},
        // Discs without a position follow those with one.
        {"MediumWithoutPositionFollows", Reader::Release, compilation(removing("media/1/position")),
         "3.1 Tide Tables | The Lanterns feat. Mara Quill | 188000", 4},
        {"MediumPositionNegative", Reader::Release, compilation(setting("media/0/position", -2)),
         "2.1 Undertow | Mara Quill | 201000", 5},
        {"ArtFlagsAsText", Reader::Release,
         release(setting("cover-art-archive", QJsonObject{{"front", "true"}, {"back", "false"}})),
         "art: front yes, back no", 1},
        {"ArtFlagsMissing", Reader::Release, release(removing("cover-art-archive")),
         "art: front no, back no", 1},
        {"ResultsCut", Reader::Search, manyOf("releases", bare, 5000),
         QString::number(AnswerLimits::kMaxResults), -1},
        {"ImageIdAsText", Reader::CoverArt, coverArt(setting("images/0/id", "38112745561")),
         kImage + kBase + "38112745561.jpg | " + kBase + "38112745561-250.jpg | " + kBase +
             "38112745561-500.jpg | " + kBase + "38112745561-1200.jpg"},
        {"ImageIdMissing", Reader::CoverArt, coverArt(removing("images/0/id")),
         " front yes back no [Front] " + kBase + "38112745561.jpg | " + kBase +
             "38112745561-250.jpg | " + kBase + "38112745561-500.jpg | " + kBase +
             "38112745561-1200.jpg"},
        {"ImageWithoutAddressSkipped", Reader::CoverArt, coverArt(removing("images/0/image")),
         "38112747102 front no back yes [Back,Spine] " + kBase + "38112747102.jpg | " + kBase +
             "38112747102-250.jpg | " + kBase + "38112747102-500.jpg | " + kBase +
             "38112747102-1200.jpg"},
        {"ImageAddressRelativeSkipped", Reader::CoverArt,
         coverArt(setting("images/0/image", "/release/x.jpg")), "1", -1},
        {"ImageAddressNotWebSkipped", Reader::CoverArt,
         coverArt(setting("images/0/image", "ftp://127.0.0.1:9/a.jpg")), "1", -1},
        {"ImageNotAnObjectSkipped", Reader::CoverArt, coverArt(setting("images/0", "front.jpg")),
         "1", -1},
        {"ThumbnailsMissing", Reader::CoverArt, coverArt(removing("images/0/thumbnails")),
         kImage + kBase + "38112745561.jpg |  |  | "},
        {"ThumbnailNotAnAddress", Reader::CoverArt,
         coverArt(setting("images/0/thumbnails/1200", 1200)),
         kImage + kBase + "38112745561.jpg | " + kBase + "38112745561-250.jpg | " + kBase +
             "38112745561-500.jpg | "},
        {"TypesOfOtherKindsLeftOut", Reader::CoverArt,
         coverArt(
             setting("images/0/types", QJsonArray{"Front", 3, QJsonValue::Null, QJsonObject{}})),
         kImage + kBase + "38112745561.jpg | " + kBase + "38112745561-250.jpg | " + kBase +
             "38112745561-500.jpg | " + kBase + "38112745561-1200.jpg"},
        {"ImagesCut", Reader::CoverArt, manyOf("images", anImage, 5000),
         QString::number(AnswerLimits::kMaxImages), -1},
    };
}

void PrintTo(const SpoiltCase& c, std::ostream* os) {
    *os << c.name;
}

class SpoiltAnswer : public ::testing::TestWithParam<SpoiltCase> {};

// One test body serves both suites; the expected text picks one of three comparisons.
TEST_P(SpoiltAnswer, IsRefusedOrReadAsDecided) {
    const SpoiltCase& c = GetParam();
    // Only the Nothing case may carry empty JSON; for any other it means its fixture failed to
    // load.
    ASSERT_FALSE(c.json.isEmpty() && QByteArray(c.name) != "Nothing");
    const QStringList lines = readAs(c.reader, c.json);
    // A refusal ending in ": " is a parse error whose detail comes from the JSON parser, so only
    // the start is compared.
    if (c.expected.startsWith(QLatin1String("refused: ")) &&
        c.expected.endsWith(QLatin1String(": "))) {
        ASSERT_EQ(lines.size(), 1);
        EXPECT_TRUE(lines[0].startsWith(c.expected)) << lines[0].toStdString();
        // The reason must go on past the prefix, so the refusal also says what the parser found.
        EXPECT_GT(lines[0].size(), c.expected.size()) << "says what is wrong with the JSON";
    } else if (c.lineAt < 0) {
        EXPECT_EQ(QString::number(lines.size()), c.expected) << lines.join('\n').toStdString();
    } else {
        // Stops before indexing when the reading has too few lines, printing what it had.
        ASSERT_GT(lines.size(), c.lineAt) << lines.join('\n').toStdString();
        EXPECT_EQ(lines[c.lineAt].toStdString(), c.expected.toStdString());
    }
}

// The same test runs over both case lists, under the prefixes Refused and Tolerated.
INSTANTIATE_TEST_SUITE_P(Refused, SpoiltAnswer, ::testing::ValuesIn(refusedCases()),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Tolerated, SpoiltAnswer, ::testing::ValuesIn(toleratedCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// A release of more tracks than are read keeps the first ones, discs in order.
TEST(LookupAnswers, ReleaseOfManyDiscsIsCutToTheTrackBound) {
    // Three discs of 400 tracks each, listed as 3, 2, 1, so the test shows discs are put in order
    // before the bound applies.
    QJsonArray tracks;
    for (int i = 1; i <= 400; ++i)
        tracks.append(QJsonObject{{"position", i}, {"title", QString::number(i)}});
    QJsonArray media;
    for (int disc = 3; disc >= 1; --disc)
        media.append(QJsonObject{{"position", disc}, {"tracks", tracks}});
    const QJsonObject root{{"id", kHarbour}, {"title", "Box"}, {"media", media}};
    QString problem;
    const auto release = readRelease(QJsonDocument(root).toJson(), &problem);
    ASSERT_TRUE(release) << problem.toStdString();
    // Reading stops at kMaxTracks; the first kept track is on disc 1, index 400 starts disc 2, and
    // the last is on disc 3.
    ASSERT_EQ(int(release->tracks.size()), AnswerLimits::kMaxTracks);
    EXPECT_EQ(release->tracks.front().disc, 1);
    EXPECT_EQ(release->tracks[400].disc, 2);
    EXPECT_EQ(release->tracks.back().disc, 3);
    // Discs 1 and 2 give 800 tracks, so the last kept track of disc 3 has number kMaxTracks - 800;
    // with a bound of 1000 it would be track 200.
    EXPECT_EQ(release->tracks.back().number, AnswerLimits::kMaxTracks - 800);
}

}  // namespace
