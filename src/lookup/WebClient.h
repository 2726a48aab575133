// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "lookup/LookupFailure.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

namespace vsm {

// How the program treats the services: see WebClient.
struct WebLimits {
    static constexpr int kIdleTimeoutMs = 10000;  // no data for so long ends a request
    static constexpr int kMaxRedirects = 5;
    static constexpr int kMusicBrainzSpacingMs = 1000;  // between two requests' starts
    static constexpr int kDefaultRetryAfterMs = 1000;   // a 503 without Retry-After
    static constexpr int kLongestRetryAfterMs = 10000;  // a longer Retry-After is Busy
};

// The services' base addresses: VESSOMAR_MUSICBRAINZ_URL and VESSOMAR_COVERART_URL
// when set (for tests and mirrors), else the public ones.
QUrl musicBrainzBase();  // https://musicbrainz.org/ws/2
QUrl coverArtBase();     // https://coverartarchive.org

// "Vessomar/VERSION ( HOME PAGE )", as MusicBrainz asks every client to say.
QByteArray userAgent();

// A GET that is answered or fails once: finished or failed is emitted once, then
// the request deletes itself later. abort() ends it without either signal.
// A 404 fails as NotFound (the caller says what was not found); a connection
// closed in the middle of the body fails as BadAnswer.
class WebRequest : public QObject {
    Q_OBJECT
public:
    ~WebRequest() override;
    void abort();

signals:
    void finished(const QByteArray& body, const QUrl& finalUrl);
    void failed(const vsm::LookupFailure& failure);
    void progress(qint64 received, qint64 total);  // total -1 when unknown

private:
    friend class WebClient;
    friend class MusicBrainzPacer;
    WebRequest(QNetworkAccessManager* network, const QUrl& url, qint64 maxBytes,
               int idleTimeoutMs, QObject* parent);

    void queue();  // sends now, or when the pacing allows
    void send();
    void readAvailable();
    void checkAnnouncedSize();
    void answered();
    void failWithoutAnswer();
    void answeredBusy();
    void fail(LookupFailure::Reason reason, const QString& detail = {});
    void stopReply();
    void stop();  // ends quietly
    void end();   // ends quietly and deletes the request later

    QNetworkAccessManager* network_;
    QPointer<QNetworkReply> reply_;
    QTimer* waitTimer_;  // until the paced start
    QTimer* idleTimer_;
    QUrl url_;
    qint64 maxBytes_;
    QByteArray body_;
    bool paced_;
    bool retried_ = false;
    bool startReserved_ = false;  // its start is reserved among the program's copies
    bool done_ = false;
};

// Fetches from the services as a good citizen: every request names the program
// (userAgent), follows at most kMaxRedirects redirects, gives up after
// kIdleTimeoutMs without data, and retries a 503 once, after its Retry-After or
// one second. Requests under the MusicBrainz base start at least
// kMusicBrainzSpacingMs apart, counted across every WebClient of the program.
// Nothing is sent before get() is called. Answers over maxBytes fail as TooLarge,
// without being read further.
class WebClient : public QObject {
    Q_OBJECT
public:
    explicit WebClient(QObject* parent = nullptr);
    ~WebClient() override;

    // The request is a child of this client; aborting the client's requests
    // (or deleting the client) ends them all.
    WebRequest* get(const QUrl& url, qint64 maxBytes);
    void abortAll();

    // For tests: a shorter wait for data than kIdleTimeoutMs, for later requests.
    void setIdleTimeoutMs(int ms) { idleTimeoutMs_ = ms; }

private:
    QNetworkAccessManager* network_;
    int idleTimeoutMs_ = WebLimits::kIdleTimeoutMs;
};

}  // namespace vsm
