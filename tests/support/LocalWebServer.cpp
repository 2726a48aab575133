// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/LocalWebServer.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <memory>

namespace vsm::test {

namespace {

// A head that is still incomplete beyond 64 KiB makes readRequest abort the connection.
constexpr int kLongestRequestHead = 64 * 1024;
// EndlessChunked only adds a chunk while less than this is waiting unsent in the socket.
constexpr qint64 kMostUnsentBytes = 256 * 1024;  // an endless body waits for its reader

QByteArray reasonPhrase(int status) {
    switch (status) {
        case 200: return "OK";
        case 301: return "Moved Permanently";
        case 302: return "Found";
        case 307: return "Temporary Redirect";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        case 503: return "Service Unavailable";
        default: return "Status";
    }
}

bool hasHeader(const LocalWebServer::Response& response, const QByteArray& name) {
    for (const auto& header : response.headers)
        if (header.first.compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// Builds the status line and headers, ending with a blank line. EndlessChunked gets
// Transfer-Encoding: chunked; other responses get a Content-Length of the whole body unless they
// set one. For example, ok("abc", "text/plain") with status 200 gives "HTTP/1.1 200 OK",
// Content-Type: text/plain, Content-Length: 3, Connection: close.
QByteArray head(const LocalWebServer::Response& response) {
    QByteArray text = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reasonPhrase(response.status) + "\r\n";
    for (const auto& header : response.headers) text += header.first + ": " + header.second + "\r\n";
    if (response.behaviour == LocalWebServer::Behaviour::EndlessChunked)
        text += "Transfer-Encoding: chunked\r\n";
    else if (!hasHeader(response, "Content-Length"))
        text += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    return text + "Connection: close\r\n\r\n";
}

// One chunk of chunked transfer encoding with its size in hex, e.g. chunk(255) gives "ff\r\n", 255
// 'x' bytes, then "\r\n".
QByteArray chunk(int size) {
    return QByteArray::number(size, 16) + "\r\n" + QByteArray(size, 'x') + "\r\n";
}

}  // namespace

// Names match case-insensitively, the first match wins, and an absent header gives an empty array.
QByteArray LocalWebServer::SeenRequest::header(const QByteArray& name) const {
    for (const auto& each : headers)
        if (each.first.compare(name, Qt::CaseInsensitive) == 0) return each.second;
    return {};
}

LocalWebServer::Response LocalWebServer::ok(const QByteArray& body, const QByteArray& contentType) {
    Response response;
    response.headers = {{"Content-Type", contentType}};
    response.body = body;
    return response;
}

LocalWebServer::Response LocalWebServer::redirect(const QString& location, int status) {
    Response response;
    response.status = status;
    response.headers = {{"Location", location.toUtf8()}};
    return response;
}

LocalWebServer::Response LocalWebServer::status(int status, const QList<QPair<QByteArray, QByteArray>>& headers) {
    Response response;
    response.status = status;
    response.headers = headers;
    return response;
}

// The clock starts here, so each receivedMs counts from construction.
LocalWebServer::LocalWebServer(QObject* parent) : QObject(parent), server_(new QTcpServer(this)) {
    clock_.start();
    connect(server_, &QTcpServer::newConnection, this, &LocalWebServer::accept);
}

LocalWebServer::~LocalWebServer() = default;

// Only loopback is bound; port 0 lets the system pick a free port, which port() then reports.
bool LocalWebServer::listen(quint16 port) { return server_->listen(QHostAddress::LocalHost, port); }

quint16 LocalWebServer::port() const { return server_->serverPort(); }

QUrl LocalWebServer::url(const QString& pathAndQuery) const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(pathAndQuery));
}

// A single response, so takeResponse serves it to every request on the path.
void LocalWebServer::route(const QString& path, const Response& response) { routes_[path] = {response}; }

// Keyed as path?query; takeResponse tries this key before the bare path.
void LocalWebServer::route(const QString& path, const QString& query, const Response& response) {
    routes_[path + QLatin1Char('?') + query] = {response};
}

// Responses are served in order, and the last one repeats for every later request.
void LocalWebServer::routeInTurn(const QString& path, const QList<Response>& responses) { routes_[path] = responses; }

// Every request to the path is sent back to the same path.
void LocalWebServer::routeRedirectLoop(const QString& path) { route(path, redirect(path, 302)); }

// Compares the path alone, so requests with any query match.
QList<LocalWebServer::SeenRequest> LocalWebServer::requestsTo(const QString& path) const {
    QList<SeenRequest> seen;
    for (const SeenRequest& request : requests_)
        if (request.path == path) seen.append(request);
    return seen;
}

// Binds port 0 to learn a free port, then closes it, so nothing listens there right after.
quint16 LocalWebServer::unusedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

void LocalWebServer::accept() {
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
        // Each socket deletes itself once its peer disconnects.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readRequest(socket); });
    }
}

void LocalWebServer::readRequest(QTcpSocket* socket) {
    // Partial data is kept on the socket's "received" property until the blank line that ends the
    // head arrives.
    QByteArray received = socket->property("received").toByteArray() + socket->readAll();
    const qsizetype end = received.indexOf("\r\n\r\n");
    if (end < 0) {
        if (received.size() > kLongestRequestHead) socket->abort();
        else socket->setProperty("received", received);
        return;
    }
    // Any later bytes, such as a request body, are ignored, so each connection gets one answer.
    disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
    const QList<QByteArray> lines = received.left(end).split('\n');
    // Lines are split on '\n', and trimming drops the '\r'. "GET /a?b=1 HTTP/1.1" gives method
    // GET, path "/a" and query "b=1".
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    SeenRequest seen;
    seen.receivedMs = clock_.elapsed();
    seen.method = requestLine.value(0);
    const QString target = QString::fromUtf8(requestLine.value(1));
    seen.path = target.section(QLatin1Char('?'), 0, 0);
    seen.query = target.section(QLatin1Char('?'), 1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        // Lines with no colon, or one at the start, are skipped.
        if (colon > 0) seen.headers.append({lines[i].left(colon).trimmed(), lines[i].mid(colon + 1).trimmed()});
    }
    // Recorded before answering, so even NeverAnswer requests appear in requestsTo and
    // requestSeen.
    requests_.append(seen);
    emit requestSeen(seen);
    answer(socket, takeResponse(seen.path, seen.query));
}

LocalWebServer::Response LocalWebServer::takeResponse(const QString& path, const QString& query) {
    // A request without a query looks up "path?" first, then the bare path; no match gives 404.
    auto found = routes_.find(path + QLatin1Char('?') + query);
    if (found == routes_.end()) found = routes_.find(path);
    if (found == routes_.end()) return status(404);
    return found->size() > 1 ? found->takeFirst() : found->first();
}

void LocalWebServer::answer(QTcpSocket* socket, const Response& response) {
    switch (response.behaviour) {
        case Behaviour::NeverAnswer: return;
        // The whole body is written, then disconnectFromHost at the end of the switch closes after
        // the pending writes are flushed.
        case Behaviour::Answer: socket->write(head(response) + response.body); break;
        // Content-Length still counts the full body, so a 10-byte body announces 10 but sends 5,
        // and the client sees a short read.
        case Behaviour::Truncated: socket->write(head(response) + response.body.left(response.body.size() / 2)); break;
        case Behaviour::Slowly:
        case Behaviour::EndlessChunked:
            socket->write(head(response));
            // The head goes out at once and the body follows on the timer; the socket stays open.
            return answerInChunks(socket, response);
    }
    socket->disconnectFromHost();
}

void LocalWebServer::answerInChunks(QTcpSocket* socket, const Response& response) {
    // The timer is a child of the socket, so it is destroyed with it. sent is shared because the
    // lambda's captures are const copies.
    auto* timer = new QTimer(socket);
    auto sent = std::make_shared<qsizetype>(0);
    connect(timer, &QTimer::timeout, socket, [socket, timer, response, sent] {
        if (response.behaviour == Behaviour::EndlessChunked) {
            if (socket->bytesToWrite() < kMostUnsentBytes) socket->write(chunk(response.chunkBytes));
            return;
        }
        // Slowly: a 10-byte body with chunkBytes 4 goes out as 4, 4 and 2 bytes over three ticks,
        // then the timer stops and the socket closes.
        socket->write(response.body.mid(*sent, response.chunkBytes));
        *sent += response.chunkBytes;
        if (*sent >= response.body.size()) {
            timer->stop();
            socket->disconnectFromHost();
        }
    });
    timer->start(response.chunkIntervalMs);
}

}  // namespace vsm::test
