// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>

class QTcpServer;
class QTcpSocket;

namespace vsm::test {

// A small HTTP/1.1 server on 127.0.0.1 and a free port, answering GETs from a
// route table, for tests running an event loop. Every answer closes its
// connection. A path without a route is answered 404.
class LocalWebServer : public QObject {
    Q_OBJECT
public:
    enum class Behaviour {
        Answer,          // the whole answer at once
        Slowly,          // the body in chunkBytes every chunkIntervalMs
        NeverAnswer,     // accepts, reads the request, says nothing
        Truncated,       // announces the whole body, sends half, closes
        EndlessChunked,  // a chunked body that never ends
    };
    struct Response {
        int status = 200;
        QList<QPair<QByteArray, QByteArray>> headers;  // besides Content-Length and Connection
        QByteArray body;
        Behaviour behaviour = Behaviour::Answer;
        int chunkBytes = 1024;
        int chunkIntervalMs = 10;
    };
    struct SeenRequest {
        qint64 receivedMs = 0;  // since the server was made, on a steady clock
        QByteArray method;
        QString path;
        QString query;
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray header(const QByteArray& name) const;
    };

    static Response ok(const QByteArray& body, const QByteArray& contentType = "application/json");
    static Response redirect(const QString& location, int status = 307);
    static Response status(int status, const QList<QPair<QByteArray, QByteArray>>& headers = {});

    explicit LocalWebServer(QObject* parent = nullptr);
    ~LocalWebServer() override;

    bool listen(quint16 port = 0);  // on 127.0.0.1, a free port by default
    quint16 port() const;
    QUrl url(const QString& pathAndQuery = QString()) const;

    // The answer to a path, or to a path with exactly this query ("a=1&b=2").
    void route(const QString& path, const Response& response);
    void route(const QString& path, const QString& query, const Response& response);
    // Answers in turn, the last one again and again.
    void routeInTurn(const QString& path, const QList<Response>& responses);
    // A path that redirects to itself.
    void routeRedirectLoop(const QString& path);

    qint64 nowMs() const { return clock_.elapsed(); }  // on the clock of receivedMs
    const QList<SeenRequest>& requests() const { return requests_; }
    QList<SeenRequest> requestsTo(const QString& path) const;

    // A port where nobody listens (bound, then let go).
    static quint16 unusedPort();

signals:
    void requestSeen(const vsm::test::LocalWebServer::SeenRequest& request);

private:
    void accept();
    void readRequest(QTcpSocket* socket);
    Response takeResponse(const QString& path, const QString& query);
    void answer(QTcpSocket* socket, const Response& response);
    void answerInChunks(QTcpSocket* socket, const Response& response);

    QTcpServer* server_;
    QElapsedTimer clock_;
    QHash<QString, QList<Response>> routes_;  // key: path, or path?query
    QList<SeenRequest> requests_;
};

}  // namespace vsm::test
