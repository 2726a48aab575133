// SPDX-License-Identifier: GPL-3.0-or-later
#include "lookup/ReleaseLookup.h"
#include "lookup/LookupTexts.h"
#include "model/Composition.h"
#include "support/LookupServices.h"
#include "support/Pictures.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace vsm;
using test::LocalWebServer;
using test::Services;
using test::kRelease;
using test::kFront;
using test::kBack;
using Reason = LookupFailure::Reason;

namespace {

// A fetch, waited for: the fill, or the failure.
struct FetchOutcome {
    // Set by the fetched signal. The tests read an outcome with neither this nor failure as a
    // fetch that ran out of time.
    std::optional<ReleaseFill> fill;
    std::optional<LookupFailure> failure;
    // Milliseconds from just before fetchRelease until the loop ended, whether by a signal or by
    // the 30-second cap.
    qint64 ms = 0;
};

// Starts one fetchRelease of kRelease into folder and spins a local event loop until fetched or
// failed arrives, then returns what came. The default zones give a front zone of 120 by 120 and a
// second zone of 150 by 118. Passing std::nullopt as the second asks for no back, as
// AModelWithOneZoneTakesNoBack does.
FetchOutcome fetch(const QString& folder, FillZones zones = {{120, 120}, QSizeF(150, 118)}) {
    ReleaseLookup lookup;
    QEventLoop loop;
    FetchOutcome outcome;
    // Either handler quits the same loop, so the first signal to arrive ends the wait.
    QObject::connect(&lookup, &ReleaseLookup::fetched, [&](const ReleaseFill& f) {
        outcome.fill = f;
        loop.quit();
    });
    QObject::connect(&lookup, &ReleaseLookup::failed, [&](const LookupFailure& f) {
        outcome.failure = f;
        loop.quit();
    });
    QElapsedTimer clock;
    clock.start();
    // Caps the wait at 30 seconds. A lookup that never signals then ends the test with both
    // optionals empty instead of hanging.
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    // Called only once both connections and the timer are in place, so no signal goes out before a
    // handler listens.
    lookup.fetchRelease(kRelease, zones, folder);
    loop.exec();
    outcome.ms = clock.elapsed();
    return outcome;
}

// Reads the pixel at half the width and half the height; for a 400 by 400 picture that is (200,
// 200).
QRgb centre(const DownloadedPicture& p) {
    return p.picture.pixels.pixel(p.picture.pixels.width() / 2, p.picture.pixels.height() / 2);
}

}  // namespace

// The release's front and back, saved under the covers folder by name, and its 14
// tracks; MusicBrainz is asked with the program's name, and the pictures are
// found behind the archive's redirect.
TEST(ReleaseLookup, FetchesTheFrontTheBackAndTheTracks) {
    // Services provides the local web server with its default answers, the covers folder and the
    // coverFiles listing that these tests check.
    Services s;
    const FetchOutcome got = fetch(s.covers.path());
    // On failure the message shows the failure's detail; with neither signal it reports that the
    // 30-second cap was hit.
    ASSERT_TRUE(got.fill) << (got.failure ? got.failure->detail.toStdString() : "timed out");
    const ReleaseFill& fill = *got.fill;
    EXPECT_EQ(fill.release.tracks.size(), 14u);
    ASSERT_TRUE(fill.front && fill.back);
    // The front's centre must be mostly red and the back's mostly blue, near 200 within 8 to allow
    // for JPEG loss. This shows each picture landed in its own slot rather than swapped.
    EXPECT_NEAR(qRed(centre(*fill.front)), 200, 8);
    EXPECT_NEAR(qBlue(centre(*fill.back)), 200, 8);
    // File names join artist and title with " - " and add "(front)" or "(back)". QStringList
    // equality is ordered, so coverFiles must list the back first.
    EXPECT_EQ(s.coverFiles(), QStringList({"The Lanterns - Harbour Lights (back).jpg",
                                           "The Lanterns - Harbour Lights (front).jpg"}));
    EXPECT_EQ(fill.front->file.path, QDir(s.covers.path()).filePath("The Lanterns - Harbour Lights (front).jpg"));
    // Every request must carry a User-Agent starting "Vessomar/", including those that follow the
    // archive's redirect.
    for (const auto& request : s.server.requests())
        EXPECT_TRUE(request.header("User-Agent").startsWith("Vessomar/")) << request.path.toStdString();
    // The front's storage address is fetched exactly once, so following the redirect does not
    // cause a second download.
    EXPECT_EQ(s.server.requestsTo("/storage/front.jpg").size(), 1);
}

// A model with one zone takes no back picture; the back is not even asked for.
TEST(ReleaseLookup, AModelWithOneZoneTakesNoBack) {
    Services s;
    // The second zone is std::nullopt, so the fill can have only a front.
    const FetchOutcome got = fetch(s.covers.path(), {{120, 120}, std::nullopt});
    ASSERT_TRUE(got.fill);
    EXPECT_FALSE(got.fill->back);
    // Not even a request reaches the back's path.
    EXPECT_TRUE(s.server.requestsTo(kBack).isEmpty());
    EXPECT_EQ(s.coverFiles(), QStringList({"The Lanterns - Harbour Lights (front).jpg"}));
}

// Every bad answer gets its reason, leaves no file in the covers folder (not even
// the front fetched before a bad back) and no fill.
TEST(ReleaseLookup, BadAnswersLeaveNothingBehind) {
    // The 400 by 400 noisy picture, encoded as JPEG, feeds two cases: the truncated front (its
    // first third) and the front whose header claims 40000 by 40000.
    const QByteArray jpeg = test::jpegBytes(test::noisyPicture(400, 400));
    // A recorded 14-track release answer; its first half is the truncated JSON case.
    const QByteArray release = test::lookupAnswerFile("release-14-tracks.json");
    // Each case replaces one route and leaves Services' good answers on the rest. The reason
    // depends on where things break. A 404 on the release gives NotFound, but a 404 on the cover
    // index gives NoCoverArt, and a 502 gives ServerError. HTML, truncated JSON or a numeric id
    // give BadAnswer. Media that is a string or an empty list gives NoTracks. A truncated,
    // unreadable, oversized or wrong-format picture gives NotAPicture.
    const struct {
        const char* what;
        QString path;
        LocalWebServer::Response response;
        Reason reason;
    } cases[] = {
        {"no such release", "/ws/2/release/" + kRelease, LocalWebServer::status(404), Reason::NotFound},
        {"no cover art", "/release/" + kRelease + "/", LocalWebServer::status(404), Reason::NoCoverArt},
        {"a server error", "/ws/2/release/" + kRelease, LocalWebServer::status(502), Reason::ServerError},
        {"a page of HTML", "/ws/2/release/" + kRelease,
         LocalWebServer::ok("<html><body>Down for maintenance</body></html>", "text/html"), Reason::BadAnswer},
        {"truncated JSON", "/ws/2/release/" + kRelease, LocalWebServer::ok(release.left(release.size() / 2)),
         Reason::BadAnswer},
        {"an id of the wrong type", "/ws/2/release/" + kRelease,
         LocalWebServer::ok("{\"id\":12345,\"title\":\"T\",\"media\":[]}"), Reason::BadAnswer},
        {"media of the wrong type", "/ws/2/release/" + kRelease,
         LocalWebServer::ok("{\"id\":\"" + kRelease.toUtf8() + "\",\"title\":\"T\",\"media\":\"CD\"}"),
         Reason::NoTracks},
        {"no tracks", "/ws/2/release/" + kRelease,
         LocalWebServer::ok("{\"id\":\"" + kRelease.toUtf8() + "\",\"title\":\"T\",\"media\":[]}"),
         Reason::NoTracks},
        {"an index that is not JSON", "/release/" + kRelease + "/", LocalWebServer::ok("{\"images\": ["),
         Reason::BadAnswer},
        {"a truncated front", "/storage/front.jpg", LocalWebServer::ok(jpeg.left(jpeg.size() / 3), "image/jpeg"),
         Reason::NotAPicture},
        {"a front that is no picture", "/storage/front.jpg",
         LocalWebServer::ok("<html>Item not available</html>", "image/jpeg"), Reason::NotAPicture},
        {"an enormous front", "/storage/front.jpg",
         LocalWebServer::ok(test::claimingSize(jpeg, 40000, 40000), "image/jpeg"), Reason::NotAPicture},
        {"a bad back after a good front", "/storage/back.jpg", LocalWebServer::ok("GIF89a", "image/gif"),
         Reason::NotAPicture},
    };
    // Each case gets fresh Services, so routes and files from one case cannot carry into the next.
    for (const auto& c : cases) {
        Services s;
        s.server.route(c.path, c.response);
        const FetchOutcome got = fetch(s.covers.path());
        EXPECT_FALSE(got.fill) << c.what;
        ASSERT_TRUE(got.failure) << c.what;
        EXPECT_EQ(got.failure->reason, c.reason) << c.what << ": " << got.failure->detail.toStdString();
        // The failure names the host its answer came from; MusicBrainz and archive paths are both
        // served by the local server at 127.0.0.1.
        EXPECT_EQ(got.failure->service, "127.0.0.1") << c.what;
        // The folder must be empty even in the last case, where the front downloaded well before
        // the back failed, so that front file must not survive the failure.
        EXPECT_TRUE(s.coverFiles().isEmpty()) << c.what << ": " << s.coverFiles().join(", ").toStdString();
        // Each failure must be reported within 5 seconds, well below fetch's 30-second cap, rather
        // than being left to time out.
        EXPECT_LT(got.ms, 5000) << c.what;
    }
}

// A front already downloaded is used again, and not removed when the back fails.
TEST(ReleaseLookup, AFailureKeepsAPictureThatWasThereBefore) {
    Services s;
    // A first full fetch writes both the front and the back files.
    ASSERT_TRUE(fetch(s.covers.path()).fill);
    s.server.route("/storage/back.jpg", LocalWebServer::ok("not a picture", "image/jpeg"));
    // Removing the back makes the second fetch download it again, this time from the broken route.
    // The front file from the first run stays in place.
    QFile::remove(QDir(s.covers.path()).filePath("The Lanterns - Harbour Lights (back).jpg"));
    const FetchOutcome got = fetch(s.covers.path());
    ASSERT_TRUE(got.failure);
    // The front from before survives, unlike a front fetched during the failing run in
    // BadAnswersLeaveNothingBehind.
    EXPECT_EQ(s.coverFiles(), QStringList({"The Lanterns - Harbour Lights (front).jpg"}));
}

// Cancelled while a picture downloads: no signal and no file.
TEST(ReleaseLookup, CancelLeavesNoFile) {
    Services s;
    // The front arrives 64 bytes every 50 ms, about 1280 bytes a second, so the download is still
    // going when the first progress signal comes.
    LocalWebServer::Response slow = LocalWebServer::ok(s.frontJpeg, "image/jpeg");
    slow.behaviour = LocalWebServer::Behaviour::Slowly;
    slow.chunkBytes = 64;
    slow.chunkIntervalMs = 50;
    s.server.route("/storage/front.jpg", slow);
    ReleaseLookup lookup;
    bool signalled = false;
    QObject::connect(&lookup, &ReleaseLookup::fetched, [&] { signalled = true; });
    QObject::connect(&lookup, &ReleaseLookup::failed, [&] { signalled = true; });
    QEventLoop loop;
    // The first progress signal ends the wait, with 10 seconds as the cap. fetching() is then
    // expected to still be true.
    QObject::connect(&lookup, &ReleaseLookup::progress, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    lookup.fetchRelease(kRelease, {{120, 120}, QSizeF(150, 118)}, s.covers.path());
    loop.exec();
    EXPECT_TRUE(lookup.fetching());
    lookup.cancel();
    // Waiting half a second after cancel gives any late signal or file write the chance to show up
    // before the checks.
    QTimer::singleShot(500, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_FALSE(signalled);
    EXPECT_TRUE(s.coverFiles().isEmpty());
}

// Free text and a barcode search; an id or a release address looks the release up.
TEST(ReleaseLookup, SearchesByTextBarcodeAndId) {
    Services s;
    // The typed text decides the request. Free text is percent-encoded into query=. A barcode
    // loses its spaces and becomes a barcode: query. A release address is looked up by its id
    // directly with inc=recordings, giving one result instead of the search's three.
    const struct {
        const char* typed;
        const char* path;
        const char* query;  // part of the query MusicBrainz sees
        size_t results;
    } cases[] = {
        {"The Lanterns Harbour Lights", "/ws/2/release", "query=The%20Lanterns%20Harbour%20Lights", 3},
        {"5 060148 572314", "/ws/2/release", "query=barcode:5060148572314", 3},
        {"https://musicbrainz.org/release/5f3c2a8e-9b1d-4e7a-a6c4-2d8f0b1e7c93",
         "/ws/2/release/5f3c2a8e-9b1d-4e7a-a6c4-2d8f0b1e7c93", "inc=recordings", 1},
    };
    // One Services serves all cases, so requests().last() is always this case's latest request.
    for (const auto& c : cases) {
        ReleaseLookup lookup;
        QEventLoop loop;
        std::vector<ReleaseSummary> found;
        QObject::connect(&lookup, &ReleaseLookup::found, [&](const std::vector<ReleaseSummary>& r) {
            found = r;
            loop.quit();
        });
        // A failure also ends the wait, leaving found empty so that the assertion below stops this
        // case.
        QObject::connect(&lookup, &ReleaseLookup::failed, &loop, &QEventLoop::quit);
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        lookup.search(c.typed);
        loop.exec();
        EXPECT_EQ(found.size(), c.results) << c.typed;
        ASSERT_FALSE(found.empty()) << c.typed;
        EXPECT_EQ(found.front().id, kRelease) << c.typed;
        ASSERT_FALSE(s.server.requests().isEmpty());
        EXPECT_EQ(s.server.requests().last().path, c.path) << c.typed;
        EXPECT_TRUE(s.server.requests().last().query.contains(c.query))
            << c.typed << ": " << s.server.requests().last().query.toStdString();
    }
}

// What the archive says of each release, and its front's small thumbnail.
TEST(ReleaseLookup, ArtOfAResult) {
    Services s;
    // Path of the front's small thumbnail, routed to redirect to the front's storage picture.
    const QString thumbnail = "/release/" + kRelease + "/38112745561-250.jpg";
    s.server.route(thumbnail, LocalWebServer::redirect(s.server.url("/storage/front.jpg").toString()));
    ReleaseLookup lookup;
    QEventLoop loop;
    bool front = false, back = false, fetched = false, artKnown = false;
    QImage picture;
    // artFound reports whether the release has a front and a back, and it delivers the thumbnail.
    // The loop ends only once both artFound and fetched have come, in either order.
    QObject::connect(&lookup, &ReleaseLookup::artFound,
                     [&](const QString&, bool f, bool b, const QImage& image) {
                         front = f, back = b, picture = image, artKnown = true;
                         if (fetched) loop.quit();
                     });
    QObject::connect(&lookup, &ReleaseLookup::fetched, [&] {
        fetched = true;
        if (artKnown) loop.quit();
    });
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    lookup.fetchArt(kRelease);
    // Choosing a release meanwhile does not stop the rows' art.
    lookup.fetchRelease(kRelease, {{120, 120}, std::nullopt}, s.covers.path());
    loop.exec();
    EXPECT_TRUE(fetched);
    EXPECT_TRUE(artKnown);
    EXPECT_TRUE(front);
    EXPECT_TRUE(back);
    EXPECT_EQ(picture.size(), QSize(600, 600));
    // The thumbnail is requested once, although fetchRelease runs at the same time.
    EXPECT_EQ(s.server.requestsTo(thumbnail).size(), 1);
}
