// SPDX-License-Identifier: GPL-3.0-or-later
// vessomar-render's lookups against a local server in the services' formats: the
// release fills the cover it renders, a search lists releases, and every failure
// exits 4 with its reason and leaves no file behind.
#include "support/LookupServices.h"
#include "lookup/LookupAnswers.h"
#include "tracks/ImportedTracks.h"
#include "support/TempAppFolder.h"

#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>
#include <gtest/gtest.h>

using namespace vsm;
using test::LocalWebServer;

namespace {

// Each test copies the built vessomar-render into a temporary folder and runs it as a child
// process against test::Services, whose local web server answers in the services' formats. run
// waits in this process's own event loop instead of blocking, because the server that answers the
// child lives in this process. A 60-second timer caps the wait, and out and err keep the child's
// output for the assertions. The PDF is checked through the text pdftotext extracts, and the
// covers folder and the folder beside OUT are listed to prove that no file was left.
constexpr int kCdTray = 3;

QString pdfText(const QString& pdf) {
    QProcess p;
    // The PDF goes out as UTF-8 text on standard output; if the tool fails or is absent the result
    // is empty, and the title checks then fail.
    p.start("pdftotext", {"-enc", "UTF-8", pdf, "-"});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

struct LookupCommand : ::testing::Test {
    test::Services services;
    test::TempAppFolder dir;
    QString out, err;

    void SetUp() override {
        const QString program = dir.path("/vessomar-render");
        // The ASSERT stops the test at once if the build folder has no program; the copy is then
        // given owner-execute permission so that it can be started.
        ASSERT_TRUE(QFile::copy(test::buildFolder() + "/vessomar-render", program));
        QFile::setPermissions(program, QFile::permissions(program) | QFile::ExeOwner);
    }

    // Runs vessomar-render while this process's event loop serves its requests.
    int run(const QStringList& args, qint64* ms = nullptr) {
        QProcess p;
        QEventLoop loop;
        QObject::connect(&p, &QProcess::finished, &loop, &QEventLoop::quit);
        // The timer quits the loop after 60 seconds even if the child never finishes.
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        QElapsedTimer clock;
        clock.start();
        p.start(dir.path("/vessomar-render"), args);
        loop.exec();
        if (ms) *ms = clock.elapsed();
        out = QString::fromUtf8(p.readAllStandardOutput());
        err = QString::fromUtf8(p.readAllStandardError());
        // A child still running when the loop quits gives -1, which matches no exit code the tests
        // expect.
        return p.state() == QProcess::NotRunning ? p.exitCode() : -1;
    }
    // Only plain files are listed, in the out folder that the failure cases write their PDF into.
    QStringList filesBesideOut() const { return QDir(dir.path("/out")).entryList(QDir::Files); }
};

}  // namespace

// Model 3 from the release: the 14 titles in the PDF's text in order, with their
// durations; the front and back pictures saved and named by the saved project.
TEST_F(LookupCommand, ReleaseFillsTheCoverItRenders) {
    const QString pdf = dir.path("/album.pdf"), project = dir.path("/album.vsm");
    ASSERT_EQ(run({"--release", test::kRelease, "--model", QString::number(kCdTray), pdf,
                   "--save-project", project}),
              0)
        << err.toStdString();
    const QString text = pdfText(pdf);
    QString problem;
    const auto release = readRelease(test::lookupAnswerFile("release-14-tracks.json"), &problem);
    ASSERT_TRUE(release && release->tracks.size() == 14) << problem.toStdString();
    // at moves forward to each title found, so the titles must appear in release order. A missing
    // title gives -1, which fails EXPECT_GE and leaves at unchanged for the next search.
    int at = 0;
    for (const ReleaseTrack& t : release->tracks) {
        const int found = text.indexOf(t.title, at);
        EXPECT_GE(found, at) << t.title.toStdString() << "\n" << text.toStdString();
        at = std::max(found, at);
        // lengthMs is dereferenced here, so every track in the fixture must carry a length.
        EXPECT_TRUE(text.contains(durationText(*t.lengthMs))) << t.title.toStdString();
    }
    EXPECT_EQ(services.homeCoverFiles(), QStringList({"The Lanterns - Harbour Lights (back).jpg",
                                                      "The Lanterns - Harbour Lights (front).jpg"}));
    QFile saved(project);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The saved project uses CRLF line ends; its first two lines are the paths of the front and
    // back pictures in the home covers folder.
    const QStringList lines = QString::fromUtf8(saved.readAll()).split("\r\n");
    EXPECT_EQ(lines.value(0), services.homeCovers() + "/The Lanterns - Harbour Lights (front).jpg");
    EXPECT_EQ(lines.value(1), services.homeCovers() + "/The Lanterns - Harbour Lights (back).jpg");
}

TEST_F(LookupCommand, SearchListsTheReleasesWithTheirIds) {
    ASSERT_EQ(run({"--search", "The Lanterns Harbour Lights"}), 0) << err.toStdString();
    const QStringList lines = out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 3) << out.toStdString();
    const QStringList first = lines[0].split('\t');
    EXPECT_EQ(first.value(0), test::kRelease);
    EXPECT_EQ(first.value(1), "The Lanterns");
    EXPECT_EQ(first.value(2), "Harbour Lights");
    // The eighth tab-separated field names the cover art the release offers.
    EXPECT_EQ(first.value(7), "front+back");
    // Once the search route answers with an empty list, the program exits 1 and prints nothing.
    services.server.route("/ws/2/release", LocalWebServer::ok(R"({"created":"2026-01-01T00:00:00.000Z","count":0,"offset":0,"releases":[]})"));
    EXPECT_EQ(run({"--search", "nothing like it"}), 1);
    EXPECT_TRUE(out.isEmpty());
}

// Each failure: exit 4, its reason on the error output within 15 seconds, no file
// in the covers folder and none beside OUT.
TEST_F(LookupCommand, FailuresExitFourAndLeaveNoFile) {
    const QString release = "/ws/2/release/" + test::kRelease;
    LocalWebServer::Response never;
    never.behaviour = LocalWebServer::Behaviour::NeverAnswer;
    // Each case routes one path to one bad answer and gives a fragment that the error message must
    // contain.
    const struct {
        const char* what;
        QString path;
        LocalWebServer::Response response;
        const char* said;
    } cases[] = {
        {"no cover art", "/release/" + test::kRelease + "/", LocalWebServer::status(404),
         "This release has no cover art"},
        {"busy", release, LocalWebServer::status(503, {{"Retry-After", "1"}}), "is busy"},
        {"a server error", release, LocalWebServer::status(500), "HTTP 500"},
        {"not JSON", release, LocalWebServer::ok("<html></html>", "text/html"), "cannot be read"},
        {"a redirect loop", test::kFront, LocalWebServer::redirect(services.server.url(test::kFront).toString()),
         "redirected too many times"},
        {"no answer", release, never, "did not answer within 10 seconds"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case builds its own Services and routes only its failing path on it.
        test::Services fresh;
        fresh.server.route(c.path, c.response);
        // The redirect case is routed again with the fresh server's own URL, so the front picture
        // redirects to itself.
        if (c.path == test::kFront)
            fresh.server.route(c.path, LocalWebServer::redirect(fresh.server.url(test::kFront).toString()));
        QDir().mkpath(dir.path("/out"));
        qint64 ms = 0;
        EXPECT_EQ(run({"--release", test::kRelease, "--model", "3", dir.path("/out/album.pdf")}, &ms), 4);
        EXPECT_TRUE(err.contains(c.said)) << err.toStdString();
        // The 15-second bound leaves room above the 10-second answer limit named in the no-answer
        // case.
        EXPECT_LT(ms, 15000);
        EXPECT_TRUE(fresh.homeCoverFiles().isEmpty());
        EXPECT_TRUE(filesBesideOut().isEmpty());
    }
}

// Nobody listening: said at once, not after a time-out.
TEST_F(LookupCommand, NoConnectionIsSaidAtOnce) {
    // The MusicBrainz URL points at a port nothing listens on, so the connection is refused at
    // once instead of waiting.
    qputenv("VESSOMAR_MUSICBRAINZ_URL",
            QByteArray("http://127.0.0.1:") + QByteArray::number(LocalWebServer::unusedPort()) + "/ws/2");
    qint64 ms = 0;
    EXPECT_EQ(run({"--search", "The Lanterns"}, &ms), 4);
    EXPECT_TRUE(err.contains("Cannot reach 127.0.0.1")) << err.toStdString();
    // Five seconds is well under the 10-second answer limit, so a time-out could not pass this
    // check.
    EXPECT_LT(ms, 5000);
}

// Two copies searching at once: MusicBrainz sees their requests a second apart,
// each naming the program.
TEST_F(LookupCommand, CopiesRunningTogetherAskMusicBrainzASecondApart) {
    QProcess first, second;
    QEventLoop loop;
    int finished = 0;
    for (QProcess* p : {&first, &second}) {
        QObject::connect(p, &QProcess::finished, [&] {
            if (++finished == 2) loop.quit();
        });
        p->start(dir.path("/vessomar-render"), {"--search", "The Lanterns"});
    }
    // Both children run at once; the loop quits when the second one finishes, or after 30 seconds.
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(first.exitCode(), 0) << first.readAllStandardError().toStdString();
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
    const QList<LocalWebServer::SeenRequest> asked = services.server.requestsTo("/ws/2/release");
    ASSERT_EQ(asked.size(), 2);
    // The absolute difference is taken because either copy may reach the server first.
    EXPECT_GE(std::abs(asked[1].receivedMs - asked[0].receivedMs), 1000);
    // Every request the server saw, not only the two searches, must carry the program's
    // User-Agent.
    for (const auto& r : services.server.requests())
        EXPECT_TRUE(r.header("User-Agent").startsWith("Vessomar/")) << r.path.toStdString();
}
