// SPDX-License-Identifier: GPL-3.0-or-later
// The tests' web server on its own, for trying the lookups by hand:
//   lookup_test_server DIR [PORT]
// serves every file under DIR at its path ("ws/2/release?query=x&fmt=json" answers
// that path with exactly that query). A file's last suffix can say how to answer:
// .redirect (307 to the location it holds), .status (the status it holds),
// .never (never answers), .slow (1 KiB every 100 ms), .truncated (half the body).
// Prints the port, then each request seen.
#include "support/LocalWebServer.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

using vsm::test::LocalWebServer;

namespace {

QByteArray contentType(const QString& path) {
    if (path.endsWith(QLatin1String(".json"))) return "application/json";
    if (path.endsWith(QLatin1String(".jpg"))) return "image/jpeg";
    if (path.endsWith(QLatin1String(".png"))) return "image/png";
    return "application/octet-stream";
}

LocalWebServer::Response responseFor(const QString& suffix, const QByteArray& content, const QString& path) {
    LocalWebServer::Response response = LocalWebServer::ok(content, contentType(path));
    if (suffix == QLatin1String("redirect")) return LocalWebServer::redirect(QString::fromUtf8(content.trimmed()));
    if (suffix == QLatin1String("status")) return LocalWebServer::status(content.trimmed().toInt());
    if (suffix == QLatin1String("never")) response.behaviour = LocalWebServer::Behaviour::NeverAnswer;
    if (suffix == QLatin1String("slow")) {
        response.behaviour = LocalWebServer::Behaviour::Slowly;
        response.chunkIntervalMs = 100;
    }
    if (suffix == QLatin1String("truncated")) response.behaviour = LocalWebServer::Behaviour::Truncated;
    return response;
}

void addRoutes(LocalWebServer& server, const QString& dir) {
    const QStringList behaviours = {"redirect", "status", "never", "slow", "truncated"};
    QDirIterator files(dir, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        QFile input(file);
        if (!input.open(QIODevice::ReadOnly)) continue;
        QString target = QLatin1Char('/') + QDir(dir).relativeFilePath(file);
        const QString suffix = QFileInfo(file).suffix();
        if (behaviours.contains(suffix)) target.chop(suffix.size() + 1);
        const LocalWebServer::Response response = responseFor(suffix, input.readAll(), target);
        const QString path = target.section(QLatin1Char('?'), 0, 0);
        if (target.contains(QLatin1Char('?')))
            server.route(path, target.section(QLatin1Char('?'), 1), response);
        else
            server.route(path, response);
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: lookup_test_server DIR [PORT]\n");
        return 2;
    }
    LocalWebServer server;
    addRoutes(server, QString::fromLocal8Bit(argv[1]));
    if (!server.listen(argc > 2 ? QByteArray(argv[2]).toUShort() : 0)) {
        std::fprintf(stderr, "cannot listen\n");
        return 1;
    }
    std::printf("port %d\n", server.port());
    std::fflush(stdout);
    QObject::connect(&server, &LocalWebServer::requestSeen, [](const LocalWebServer::SeenRequest& request) {
        std::printf("%lld ms %s %s?%s User-Agent: %s\n", request.receivedMs, request.method.constData(),
                    qPrintable(request.path), qPrintable(request.query), request.header("User-Agent").constData());
        std::fflush(stdout);
    });
    return app.exec();
}
