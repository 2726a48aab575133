// SPDX-License-Identifier: GPL-3.0-or-later
// The web client against local servers standing in for MusicBrainz and the
// Cover Art Archive: what it sends, how it treats each kind of answer, and the
// pacing of MusicBrainz requests as the server sees it.
#include "lookup/WebClient.h"
#include "support/LocalWebServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

using namespace vsm;
using test::LocalWebServer;
using Reason = LookupFailure::Reason;

namespace {

// A byte bound of 1 MiB, well above every body these tests serve, so it never ends a request
// unless a case sets its own.
constexpr qint64 kEnough = 1024 * 1024;

// Runs the event loop until done() holds or ms have passed.
bool waitUntil(const std::function<bool()>& done, int ms) {
    // Events are handled in slices of at most 10 ms, so the deadline is checked often. The final
    // done() decides the result, so a condition met just as time runs out still counts.
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

// Keeps the event loop running for ms, so timers, network events and late signals can happen while
// the test does nothing.
void idle(int ms) {
    waitUntil([] { return false; }, ms);
}

// Everything one request said, counted.
struct Outcome {
    // Counts finished and failed together, so a request that signals twice, or both ways, shows up
    // as 2.
    int signalsSeen = 0;
    std::optional<QByteArray> body;
    // The address the body finally came from, after any redirects.
    QUrl finalUrl;
    std::optional<LookupFailure> failure;
    // Time from watch() to the latest signal.
    qint64 elapsedMs = 0;
};

// Text for assertion messages; the reason is printed as its integer value.
std::string describe(const Outcome& outcome) {
    if (!outcome.failure) return "no failure";
    return "failure " + std::to_string(int(outcome.failure->reason)) + " " + outcome.failure->detail.toStdString();
}

// Hooks both signals of request into one shared Outcome. The lambdas hold the outcome and the
// clock by shared_ptr, so both stay alive after watch returns, and the test reads the same Outcome
// the handlers fill.
std::shared_ptr<Outcome> watch(WebRequest* request) {
    auto outcome = std::make_shared<Outcome>();
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(request, &WebRequest::finished, [outcome, clock](const QByteArray& body, const QUrl& url) {
        ++outcome->signalsSeen;
        outcome->body = body;
        outcome->finalUrl = url;
        outcome->elapsedMs = clock->elapsed();
    });
    QObject::connect(request, &WebRequest::failed, [outcome, clock](const LookupFailure& failure) {
        ++outcome->signalsSeen;
        outcome->failure = failure;
        outcome->elapsedMs = clock->elapsed();
    });
    return outcome;
}

// Waits for the request's one signal, then a little longer for a second one that
// must not come.
std::shared_ptr<Outcome> outcomeOf(WebRequest* request, int withinMs = 15000) {
    // After the first signal, 50 ms more of events lets a wrongful second signal raise
    // signalsSeen.
    auto outcome = watch(request);
    waitUntil([&] { return outcome->signalsSeen > 0; }, withinMs);
    idle(50);
    return outcome;
}

class WebClientTest : public ::testing::Test {
protected:
    // Both servers must listen before their addresses go into the environment, where
    // musicBrainzBase and coverArtBase read them. The archive's front route is the target of the
    // redirects below.
    void SetUp() override {
        ASSERT_TRUE(musicBrainz.listen());
        ASSERT_TRUE(archive.listen());
        qputenv("VESSOMAR_MUSICBRAINZ_URL", musicBrainz.url("/ws/2").toString().toUtf8());
        qputenv("VESSOMAR_COVERART_URL", archive.url().toString().toUtf8());
        archive.route("/storage/front.jpg", LocalWebServer::ok("picture bytes", "image/jpeg"));
    }
    // Clears the variables so that later tests see the public addresses again.
    void TearDown() override {
        qunsetenv("VESSOMAR_MUSICBRAINZ_URL");
        qunsetenv("VESSOMAR_COVERART_URL");
    }

    // Adds the /ws/2 prefix, the part of MusicBrainz addresses that is paced.
    QUrl musicBrainzUrl(const QString& path) const {
        return QUrl(musicBrainz.url("/ws/2" + path));
    }

    LocalWebServer musicBrainz;
    LocalWebServer archive;
    WebClient client;
};

TEST_F(WebClientTest, EveryRequestNamesTheProgram) {
    // The agent is the name, a three-part version, and a contact address in parentheses padded by
    // spaces.
    EXPECT_TRUE(QRegularExpression(R"(^Vessomar/\d+\.\d+\.\d+ \( https?://\S+ \)$)")
                    .match(QString::fromUtf8(userAgent()))
                    .hasMatch())
        << userAgent().toStdString();
    musicBrainz.route("/ws/2/release", LocalWebServer::ok("{}"));
    archive.route("/release/abc/front", LocalWebServer::redirect("/storage/front.jpg"));
    auto search = watch(client.get(musicBrainzUrl("/release?query=x&fmt=json"), kEnough));
    auto picture = watch(client.get(archive.url("/release/abc/front"), kEnough));
    ASSERT_TRUE(waitUntil([&] { return search->body && picture->body; }, 5000));

    auto seen = musicBrainz.requests() + archive.requests();
    // The archive sees two of the three: the redirecting address and the storage path it leads to.
    ASSERT_EQ(seen.size(), 3);  // the search, the picture and where it was redirected
    for (const auto& request : seen) {
        EXPECT_EQ(request.header("User-Agent"), userAgent()) << request.path.toStdString();
        EXPECT_EQ(request.method, "GET");
    }
    // The query reaches the server exactly as given.
    EXPECT_EQ(musicBrainz.requests().first().query, "query=x&fmt=json");
}

TEST_F(WebClientTest, BaseAddressesComeFromTheEnvironmentOrTheServices) {
    EXPECT_EQ(musicBrainzBase(), musicBrainz.url("/ws/2"));
    EXPECT_EQ(coverArtBase(), archive.url());
    // An empty variable counts as unset, so both bases fall back to the public service addresses.
    qputenv("VESSOMAR_MUSICBRAINZ_URL", "");
    qunsetenv("VESSOMAR_COVERART_URL");
    EXPECT_EQ(musicBrainzBase(), QUrl("https://musicbrainz.org/ws/2"));
    EXPECT_EQ(coverArtBase(), QUrl("https://coverartarchive.org"));
}

// How one answer of the archive ends a request.
struct AnswerCase {
    const char* name;
    QList<LocalWebServer::Response> answers;  // to /case, in turn
    std::optional<Reason> failure;            // none: the request succeeds
    QString detail;                           // the failure's, when given
    // Upper bound, in milliseconds, on the time until the signal.
    int withinMs = 3000;
    int requestsSeen = 1;  // by the server at /case
    // The byte bound passed to get.
    qint64 maxBytes = kEnough;
    // Set on the client before the request; the default is WebLimits'.
    int idleTimeoutMs = WebLimits::kIdleTimeoutMs;
};

// Lets gtest print a case by its name.
void PrintTo(const AnswerCase& answerCase, std::ostream* out) { *out << answerCase.name; }

// Changes how the server delivers response: chunkBytes at a time, every chunkIntervalMs, which is
// 1024 bytes every 10 ms unless given.
LocalWebServer::Response with(LocalWebServer::Response response, LocalWebServer::Behaviour behaviour,
                              int chunkIntervalMs = 10, int chunkBytes = 1024) {
    response.behaviour = behaviour;
    response.chunkBytes = chunkBytes;
    response.chunkIntervalMs = chunkIntervalMs;
    return response;
}

// 5000 bytes, the body the bound cases measure against. A bound of 4999 fails and 5000 passes, so
// the bound is inclusive.
const QByteArray kBody(5000, 'b');

// RedirectLoop sends /case back to itself, so the server sees the first request and each followed
// redirect, kMaxRedirects + 1 in all, before TooManyRedirects. A 503 is retried once: after
// Retry-After 1, or a date-form Retry-After, the second answer counts. A second 503 fails as Busy.
// Retry-After 60 fails as Busy at once, with one request, in under 500 ms. A Content-Length over
// the bound fails as TooLarge before any body is read.
const AnswerCase kAnswerCases[] = {
    {"Plain", {LocalWebServer::ok(kBody)}, {}},
    {"RedirectFollowed", {LocalWebServer::redirect("/storage/front.jpg")}, {}},
    {"RedirectLoop", {LocalWebServer::redirect("/case", 302)}, Reason::TooManyRedirects, {}, 2000,
     WebLimits::kMaxRedirects + 1},
    {"NotFound", {LocalWebServer::status(404)}, Reason::NotFound},
    {"ServerError", {LocalWebServer::status(500)}, Reason::ServerError, "500"},
    {"Forbidden", {LocalWebServer::status(403)}, Reason::ServerError, "403"},
    {"BusyOnceThenAnswered", {LocalWebServer::status(503, {{"Retry-After", "1"}}), LocalWebServer::ok(kBody)},
     {}, {}, 3000, 2},
    {"BusyWithDateThenAnswered",
     {LocalWebServer::status(503, {{"Retry-After", "Wed, 21 Oct 2026 07:28:00 GMT"}}), LocalWebServer::ok(kBody)},
     {}, {}, 3000, 2},
    {"BusyTwice", {LocalWebServer::status(503)}, Reason::Busy, "503", 3000, 2},
    {"BusyForTooLong", {LocalWebServer::status(503, {{"Retry-After", "60"}})}, Reason::Busy, "503", 500},
    {"Truncated", {with(LocalWebServer::ok(kBody), LocalWebServer::Behaviour::Truncated)}, Reason::BadAnswer},
    {"AnnouncedTooLarge", {LocalWebServer::status(200, {{"Content-Length", "1000000000"}})}, Reason::TooLarge, {},
     1000, 1, 1000},
    {"AnnouncedOneByteOverTheBound", {LocalWebServer::ok(kBody)}, Reason::TooLarge, {}, 1000, 1, 4999},
    {"ExactlyTheBound", {LocalWebServer::ok(kBody)}, {}, {}, 1000, 1, 5000},
    {"EndlessBody", {with(LocalWebServer::ok({}), LocalWebServer::Behaviour::EndlessChunked, 1, 64 * 1024)},
     Reason::TooLarge, {}, 5000, 1, 10 * 1024 * 1024},
    {"NeverAnswers", {with(LocalWebServer::ok(kBody), LocalWebServer::Behaviour::NeverAnswer)},
     Reason::TimedOut, {}, 1500, 1, kEnough, 300},
    {"SlowButSteady", {with(LocalWebServer::ok(kBody), LocalWebServer::Behaviour::Slowly, 100)}, {}, {}, 3000, 1,
     kEnough, 300},
};

class WebClientAnswerTest : public WebClientTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(WebClientAnswerTest, EndsOnceAsTheAnswerSays) {
    const AnswerCase& answerCase = GetParam();
    // With one answer listed, every request gets it, as BusyTwice's two 503s show; with two, the
    // first and second requests get them in turn.
    archive.routeInTurn("/case", answerCase.answers);
    // EndlessBody streams 64 KiB every millisecond and hits its 10 MiB bound as TooLarge.
    // NeverAnswers, with a 300 ms idle timeout, ends as TimedOut. SlowButSteady sends 1024 bytes
    // every 100 ms, five chunks for the 5000 bytes, about half a second in all, yet it succeeds:
    // no gap reaches 300 ms, because the idle timeout counts silence, not total time.
    client.setIdleTimeoutMs(answerCase.idleTimeoutMs);
    auto outcome = outcomeOf(client.get(archive.url("/case"), answerCase.maxBytes));

    // Exactly one signal, whether the request succeeded or failed.
    ASSERT_EQ(outcome->signalsSeen, 1);
    EXPECT_LE(outcome->elapsedMs, answerCase.withinMs);
    EXPECT_EQ(archive.requestsTo("/case").size(), answerCase.requestsSeen);
    if (answerCase.failure) {
        ASSERT_TRUE(outcome->failure);
        EXPECT_EQ(outcome->failure->reason, *answerCase.failure);
        // The failure names the host, which is the local server's address.
        EXPECT_EQ(outcome->failure->service, "127.0.0.1");
        // Detail is checked only where a case gives one; for the status failures it is the status
        // code.
        if (!answerCase.detail.isEmpty()) EXPECT_EQ(outcome->failure->detail, answerCase.detail);
        return;
    }
    ASSERT_TRUE(outcome->body) << describe(*outcome);
    // Only RedirectFollowed's first answer is a 307, the status redirect uses when none is passed.
    // Its body and final address are the archive's front.
    const bool redirected = answerCase.answers.first().status == 307;
    EXPECT_EQ(*outcome->body, redirected ? QByteArray("picture bytes") : kBody);
    EXPECT_EQ(outcome->finalUrl, archive.url(redirected ? "/storage/front.jpg" : "/case"));
    if (answerCase.requestsSeen == 2) {
        // the retry waited for the Retry-After or the default wait, both a second
        const auto seen = archive.requestsTo("/case");
        // Request times come from the server's clock, so this measures the client's actual wait
        // between the two tries.
        EXPECT_GE(seen[1].receivedMs - seen[0].receivedMs, 1000);
        EXPECT_GE(outcome->elapsedMs, 1000);
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, WebClientAnswerTest, ::testing::ValuesIn(kAnswerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WebClientTest, RefusedConnectionFailsAtOnce) {
    // Nothing listens on this port, so the connection is refused.
    const QUrl nowhere(QStringLiteral("http://127.0.0.1:%1/release/abc").arg(LocalWebServer::unusedPort()));
    auto outcome = outcomeOf(client.get(nowhere, kEnough));
    ASSERT_EQ(outcome->signalsSeen, 1);
    ASSERT_TRUE(outcome->failure);
    EXPECT_EQ(outcome->failure->reason, Reason::NoConnection);
    EXPECT_FALSE(outcome->failure->detail.isEmpty());
    // A refused connection must fail within 800 ms, with no retry or wait.
    EXPECT_LT(outcome->elapsedMs, 800);
}

TEST_F(WebClientTest, MusicBrainzSeesOneRequestASecondWhileTheArchiveWaitsForNothing) {
    musicBrainz.route("/ws/2/release", LocalWebServer::ok("{}"));
    archive.route("/release/abc", LocalWebServer::ok("{}"));
    WebClient other;
    QList<std::shared_ptr<Outcome>> outcomes;
    // Three searches come from two clients. The spacing check below shows the pacing holds across
    // WebClient instances and that the searches go out in the order asked.
    outcomes << watch(client.get(musicBrainzUrl("/release?query=1"), kEnough))
             << watch(other.get(musicBrainzUrl("/release?query=2"), kEnough))
             << watch(client.get(musicBrainzUrl("/release?query=3"), kEnough));
    // Server clock reading taken before the archive requests, to measure how long they waited.
    const qint64 archiveAskedMs = archive.nowMs();
    outcomes << watch(client.get(archive.url("/release/abc"), kEnough))
             << watch(other.get(archive.url("/release/abc"), kEnough));
    // A mirror serving the archive beside MusicBrainz: only /ws/2 is paced.
    musicBrainz.route("/release/abc", LocalWebServer::ok("{}"));
    const qint64 besideAskedMs = musicBrainz.nowMs();
    outcomes << watch(client.get(musicBrainz.url("/release/abc"), kEnough));
    // Four MusicBrainz-side requests (the three searches and the one beside /ws/2) and two archive
    // requests.
    ASSERT_TRUE(waitUntil([&] { return musicBrainz.requests().size() == 4 && archive.requests().size() == 2; },
                          6000));
    const auto besideMusicBrainz = musicBrainz.requestsTo("/release/abc");
    ASSERT_EQ(besideMusicBrainz.size(), 1);
    // The same host outside /ws/2 is not paced, so this request goes out within 900 ms.
    EXPECT_LT(besideMusicBrainz[0].receivedMs - besideAskedMs, 900);

    const auto seen = musicBrainz.requestsTo("/ws/2/release");
    for (int i = 1; i < seen.size(); ++i) {
        // Consecutive searches must arrive at least kMusicBrainzSpacingMs apart.
        EXPECT_GE(seen[i].receivedMs - seen[i - 1].receivedMs, WebLimits::kMusicBrainzSpacingMs)
            << seen[i].query.toStdString();
        EXPECT_EQ(seen[i].query, QStringLiteral("query=%1").arg(i + 1));  // in the order asked
    }
    // Archive requests are sent without waiting behind the paced searches.
    for (const auto& request : archive.requests()) EXPECT_LT(request.receivedMs - archiveAskedMs, 900);
    ASSERT_TRUE(waitUntil([&] {
        return std::all_of(outcomes.begin(), outcomes.end(), [](const auto& outcome) { return outcome->body; });
    }, 3000));
}

// Retry-After 0 would allow an immediate retry, but the retry goes to /ws/2 and is spaced like any
// other MusicBrainz request.
TEST_F(WebClientTest, TheRetryOfABusyMusicBrainzIsPaced) {
    musicBrainz.routeInTurn("/ws/2/release", {LocalWebServer::status(503, {{"Retry-After", "0"}}),
                                              LocalWebServer::ok("{}")});
    auto outcome = outcomeOf(client.get(musicBrainzUrl("/release?query=1"), kEnough), 5000);
    ASSERT_TRUE(outcome->body);
    const auto seen = musicBrainz.requests();
    ASSERT_EQ(seen.size(), 2);
    EXPECT_GE(seen[1].receivedMs - seen[0].receivedMs, WebLimits::kMusicBrainzSpacingMs);
}

// Each way of ending requests early: nothing is said, and what waited for its
// paced start is never sent.
struct EndingCase {
    const char* name;
    // Takes the client by reference to a pointer so that DeleteTheClient can null it; the delete
    // at the end of the test then does nothing.
    std::function<void(WebClient*&, WebRequest* waiting, WebRequest* paced)> end;
};

void PrintTo(const EndingCase& endingCase, std::ostream* out) { *out << endingCase.name; }

class WebClientEndingTest : public WebClientTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(WebClientEndingTest, EndsSilentlyAndSendsNothingMore) {
    // MusicBrainz never answers, so the first search stays open. The archive sends 1024 bytes
    // every 500 ms, so the slow request is still running when the ending comes.
    musicBrainz.route("/ws/2/release",
                      with(LocalWebServer::ok("{}"), LocalWebServer::Behaviour::NeverAnswer));
    archive.route("/slow", with(LocalWebServer::ok(kBody), LocalWebServer::Behaviour::Slowly, 500));
    WebClient* ending = new WebClient;
    WebRequest* slow = ending->get(archive.url("/slow"), kEnough);
    WebRequest* first = ending->get(musicBrainzUrl("/release?query=1"), kEnough);
    // Asked right after first, so it waits for its paced start.
    WebRequest* paced = ending->get(musicBrainzUrl("/release?query=2"), kEnough);
    QList<std::shared_ptr<Outcome>> outcomes = {watch(slow), watch(first), watch(paced)};
    // The test goes on once first and slow have reached their servers; paced has not yet been
    // sent.
    ASSERT_TRUE(waitUntil([&] { return !musicBrainz.requests().isEmpty() && !archive.requests().isEmpty(); },
                          3000));
    GetParam().end(ending, slow, paced);
    // Waits half a second past the moment paced would have started.
    idle(WebLimits::kMusicBrainzSpacingMs + 500);

    for (const auto& outcome : outcomes) EXPECT_EQ(outcome->signalsSeen, 0);
    // Only first reached MusicBrainz, so paced was never sent.
    EXPECT_EQ(musicBrainz.requests().size(), 1);
    delete ending;
}

const EndingCase kEndingCases[] = {
    {"AbortEach", [](WebClient*&, WebRequest* slow, WebRequest* paced) {
         slow->abort();
         paced->abort();
     }},
    {"AbortAll", [](WebClient*& client, WebRequest*, WebRequest*) { client->abortAll(); }},
    {"DeleteTheClient", [](WebClient*& client, WebRequest*, WebRequest*) {
         // Deleting the client ends all its requests with no signal.
         delete client;
         client = nullptr;
     }},
};

INSTANTIATE_TEST_SUITE_P(Endings, WebClientEndingTest, ::testing::ValuesIn(kEndingCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
