// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/LocalWebServer.h"
#include "support/LookupAnswerFiles.h"
#include "support/Pictures.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vsm::test {

// Release id that the routes below are built from, so the search, release, index and picture paths
// all name the same release.
inline const QString kRelease = QStringLiteral("5f3c2a8e-9b1d-4e7a-a6c4-2d8f0b1e7c93");
inline const QString kFront = QStringLiteral("/release/") + kRelease + QStringLiteral("/38112745561.jpg");
inline const QString kBack = QStringLiteral("/release/") + kRelease + QStringLiteral("/38112747102.jpg");

// The services as the lookup meets them: MusicBrainz under /ws/2, the archive's
// index, and its pictures behind a 307 to their storage.
struct Services {
    LocalWebServer server;
    QTemporaryDir covers;
    // A fresh home, so that the Pictures folder downloads go to is the test's own.
    QTemporaryDir home;
    // Initialised before the constructor body rewrites HOME and XDG_CONFIG_HOME, so these hold the
    // caller's values for the destructor to put back.
    QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
    QByteArray frontJpeg = test::jpegBytes(test::solidPicture(600, 600, QColor(200, 30, 40)));
    QByteArray backJpeg = test::jpegBytes(test::solidPicture(600, 600, QColor(30, 60, 200)));

    Services() {
        EXPECT_TRUE(server.listen());
        qputenv("HOME", home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toUtf8());
        const QByteArray base = server.url().toString(QUrl::StripTrailingSlash).toUtf8();
        qputenv("VESSOMAR_MUSICBRAINZ_URL", base + "/ws/2");
        qputenv("VESSOMAR_COVERART_URL", base);
        server.route("/ws/2/release", LocalWebServer::ok(test::lookupAnswerFile("search-harbour-lights.json", base)));
        server.route("/ws/2/release/" + kRelease, LocalWebServer::ok(test::lookupAnswerFile("release-14-tracks.json", base)));
        // Route keys match exactly, so the index is served only at this path with its trailing
        // slash; without it the request gets a 404.
        server.route("/release/" + kRelease + "/", LocalWebServer::ok(test::lookupAnswerFile("coverart-index.json", base)));
        // The picture path answers a 307 to its storage path, so a download has to follow the
        // redirect to reach the JPEG bytes.
        server.route(kFront, LocalWebServer::redirect(server.url("/storage/front.jpg").toString()));
        server.route(kBack, LocalWebServer::redirect(server.url("/storage/back.jpg").toString()));
        server.route("/storage/front.jpg", LocalWebServer::ok(frontJpeg, "image/jpeg"));
        server.route("/storage/back.jpg", LocalWebServer::ok(backJpeg, "image/jpeg"));
    }
    ~Services() {
        qunsetenv("VESSOMAR_MUSICBRAINZ_URL");
        qunsetenv("VESSOMAR_COVERART_URL");
        qputenv("HOME", oldHome);
        // An empty old value, whether unset or set but empty, ends unset, while HOME is always set
        // back.
        if (oldConfig.isEmpty()) qunsetenv("XDG_CONFIG_HOME");
        else qputenv("XDG_CONFIG_HOME", oldConfig);
    }
    // Where the window and vessomar-render save downloads in this home.
    QString homeCovers() const { return home.path() + "/Pictures/Vessomar covers"; }
    // Names of plain files only; an empty list when nothing has been saved and the folder does not
    // exist.
    QStringList homeCoverFiles() const { return QDir(homeCovers()).entryList(QDir::Files); }
    QStringList coverFiles() const { return QDir(covers.path()).entryList(QDir::Files); }
};

}  // namespace vsm::test
