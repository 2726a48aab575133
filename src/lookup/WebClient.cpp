// SPDX-License-Identifier: GPL-3.0-or-later
#include "lookup/WebClient.h"

#include "lookup/RequestPacing.h"

#include "common/Version.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <chrono>
#include <deque>

namespace vsm {

namespace {

// The server sees a request a little later than the client hands it over, by a
// delay that varies; the spacing is kept as the server counts it.
constexpr int kPacingMarginMs = 100;
// Qt stops reading from the socket when so much is unread: memory stays bounded
// while a too large answer is being refused.
constexpr qint64 kReadBufferBytes = 256 * 1024;

QUrl baseFrom(const char* variable, const char* fallback) {
    const QString value = qEnvironmentVariable(variable).trimmed();
    return QUrl(value.isEmpty() ? QString::fromLatin1(fallback) : value);
}

int portOf(const QUrl& url) {
    return url.port(url.scheme() == QLatin1String("https") ? 443 : 80);
}

bool sameServer(const QUrl& a, const QUrl& b) {
    return a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && portOf(a) == portOf(b);
}

// A request to the service at base: its server, and a path under base's path (a
// mirror may serve the archive from the same server).
bool underBase(const QUrl& url, const QUrl& base) {
    QString basePath = base.path();
    if (!basePath.endsWith(QLatin1Char('/'))) basePath += QLatin1Char('/');
    return sameServer(url, base) && (url.path() + QLatin1Char('/')).startsWith(basePath);
}

// Retry-After in seconds; an HTTP date, or nothing, counts as the default wait.
int retryAfterMs(const QByteArray& header) {
    bool isNumber = false;
    const qint64 seconds = header.trimmed().toLongLong(&isNumber);
    if (!isNumber || seconds < 0) return WebLimits::kDefaultRetryAfterMs;
    if (seconds > WebLimits::kLongestRetryAfterMs / 1000) return WebLimits::kLongestRetryAfterMs + 1;
    return static_cast<int>(seconds * 1000);
}

}  // namespace

QUrl musicBrainzBase() { return baseFrom("VESSOMAR_MUSICBRAINZ_URL", "https://musicbrainz.org/ws/2"); }

QUrl coverArtBase() { return baseFrom("VESSOMAR_COVERART_URL", "https://coverartarchive.org"); }

QByteArray userAgent() {
    const QString version = QStringLiteral("%1.%2.%3").arg(Version::kMajor).arg(Version::kMinor).arg(Version::kRevision);
    return QStringLiteral("Vessomar/%1 ( %2 )").arg(version, Version::homePage()).toUtf8();
}

// The one queue of MusicBrainz requests for the whole program (the program's
// requests all run on the main thread). One request is out at a time until it is
// sent; the next starts kMusicBrainzSpacingMs (and a margin) after that.
class MusicBrainzPacer {
public:
    static MusicBrainzPacer& instance() {
        static MusicBrainzPacer pacer;
        return pacer;
    }

    void add(WebRequest* request) {
        waiting_.emplace_back(request);
        pump();
    }

    // The request is out (sent, answered or ended): the spacing counts from now.
    void release(WebRequest* request) {
        if (inFlight_ != request) return;
        inFlight_ = nullptr;
        lastSent_ = Clock::now();
        anySent_ = true;
        pump();
    }

    void pump() {
        while (!waiting_.empty() && (!waiting_.front() || waiting_.front()->done_)) waiting_.pop_front();
        if (inFlight_ || waiting_.empty()) return;
        WebRequest* next = waiting_.front();
        const qint64 waitMs = msUntilNextStart();
        if (waitMs > 0) {
            if (!next->waitTimer_->isActive()) next->waitTimer_->start(static_cast<int>(waitMs));
            return;
        }
        // Other copies of the program (the window, vessomar-render) keep the
        // spacing too: each request reserves its start in the file they share.
        if (!next->startReserved_) {
            next->startReserved_ = true;
            const qint64 sharedWaitMs = reserveRequestStart(
                musicBrainzBase(), WebLimits::kMusicBrainzSpacingMs + kPacingMarginMs);
            if (sharedWaitMs > 0) {
                next->waitTimer_->start(static_cast<int>(sharedWaitMs));
                return;
            }
        }
        waiting_.pop_front();
        inFlight_ = next;
        next->send();
    }

private:
    using Clock = std::chrono::steady_clock;

    qint64 msUntilNextStart() const {
        if (!anySent_) return 0;
        const auto earliest = lastSent_ + std::chrono::milliseconds(WebLimits::kMusicBrainzSpacingMs + kPacingMarginMs);
        // rounded up, so the timer never fires a little early
        return std::chrono::ceil<std::chrono::milliseconds>(earliest - Clock::now()).count();
    }

    std::deque<QPointer<WebRequest>> waiting_;
    QPointer<WebRequest> inFlight_;
    Clock::time_point lastSent_;
    bool anySent_ = false;
};

WebRequest::WebRequest(QNetworkAccessManager* network, const QUrl& url, qint64 maxBytes,
                       int idleTimeoutMs, QObject* parent)
    : QObject(parent),
      network_(network),
      waitTimer_(new QTimer(this)),
      idleTimer_(new QTimer(this)),
      url_(url),
      maxBytes_(maxBytes),
      paced_(underBase(url, musicBrainzBase())) {
    waitTimer_->setSingleShot(true);
    connect(waitTimer_, &QTimer::timeout, this, [] { MusicBrainzPacer::instance().pump(); });
    idleTimer_->setSingleShot(true);
    idleTimer_->setInterval(idleTimeoutMs);
    connect(idleTimer_, &QTimer::timeout, this, [this] { fail(LookupFailure::Reason::TimedOut); });
}

WebRequest::~WebRequest() {
    if (!done_) stop();
}

void WebRequest::abort() {
    if (!done_) end();
}

void WebRequest::queue() {
    if (paced_)
        MusicBrainzPacer::instance().add(this);
    else
        send();
}

void WebRequest::send() {
    QNetworkRequest request(url_);
    request.setHeader(QNetworkRequest::UserAgentHeader, userAgent());
    if (paced_) request.setRawHeader("Accept", "application/json");
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(WebLimits::kMaxRedirects);
    body_.clear();
    reply_ = network_->get(request);
    reply_->setReadBufferSize(kReadBufferBytes);
    auto release = [this] { MusicBrainzPacer::instance().release(this); };
    connect(reply_, &QNetworkReply::requestSent, this, release);
    connect(reply_, &QNetworkReply::metaDataChanged, this, [this, release] {
        release();
        idleTimer_->start();
        checkAnnouncedSize();
    });
    connect(reply_, &QNetworkReply::redirected, idleTimer_, qOverload<>(&QTimer::start));
    connect(reply_, &QNetworkReply::readyRead, this, [this] {
        idleTimer_->start();
        readAvailable();
    });
    connect(reply_, &QNetworkReply::downloadProgress, this, &WebRequest::progress);
    connect(reply_, &QNetworkReply::finished, this, &WebRequest::answered);
    idleTimer_->start();
}

void WebRequest::readAvailable() {
    if (done_ || !reply_) return;
    const QByteArray chunk = reply_->readAll();
    if (body_.size() + chunk.size() > maxBytes_) return fail(LookupFailure::Reason::TooLarge);
    body_ += chunk;
}

void WebRequest::checkAnnouncedSize() {
    const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status >= 300 && status < 400) return;  // a redirect's own body is not kept
    const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > maxBytes_) fail(LookupFailure::Reason::TooLarge);
}

void WebRequest::answered() {
    if (done_) return;
    readAvailable();
    if (done_) return;
    idleTimer_->stop();
    const QNetworkReply::NetworkError error = reply_->error();
    const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (error == QNetworkReply::TooManyRedirectsError) return fail(LookupFailure::Reason::TooManyRedirects);
    if (status == 0) return failWithoutAnswer();
    if (status == 503) return answeredBusy();
    if (status == 404) return fail(LookupFailure::Reason::NotFound, QString::number(status));
    if (status < 200 || status >= 300) return fail(LookupFailure::Reason::ServerError, QString::number(status));
    // the connection closed before the whole body came
    if (error != QNetworkReply::NoError) return fail(LookupFailure::Reason::BadAnswer, reply_->errorString());
    const QByteArray body = body_;
    const QUrl finalUrl = reply_->url();
    end();
    emit finished(body, finalUrl);
}

void WebRequest::failWithoutAnswer() {
    switch (reply_->error()) {
        case QNetworkReply::TimeoutError: return fail(LookupFailure::Reason::TimedOut);
        case QNetworkReply::InsecureRedirectError: return fail(LookupFailure::Reason::ServerError, reply_->errorString());
        case QNetworkReply::ProtocolFailure:
        case QNetworkReply::ProtocolUnknownError:
            return fail(LookupFailure::Reason::BadAnswer, reply_->errorString());
        default: return fail(LookupFailure::Reason::NoConnection, reply_->errorString());
    }
}

void WebRequest::answeredBusy() {
    const int waitMs = retryAfterMs(reply_->rawHeader("Retry-After"));
    if (retried_ || waitMs > WebLimits::kLongestRetryAfterMs) return fail(LookupFailure::Reason::Busy, QStringLiteral("503"));
    retried_ = true;
    startReserved_ = false;
    stopReply();
    QTimer::singleShot(waitMs, this, [this] {
        if (!done_) queue();
    });
}

void WebRequest::fail(LookupFailure::Reason reason, const QString& detail) {
    if (done_) return;
    const LookupFailure failure{reason, url_.host(), detail};
    end();
    emit failed(failure);
}

void WebRequest::stopReply() {
    if (paced_) MusicBrainzPacer::instance().release(this);
    if (!reply_) return;
    QNetworkReply* reply = reply_;
    reply_ = nullptr;
    disconnect(reply, nullptr, this, nullptr);
    disconnect(reply, nullptr, idleTimer_, nullptr);
    // not inside one of the reply's own signals, which Qt does not expect
    QTimer::singleShot(0, reply, [reply] {
        reply->abort();
        reply->deleteLater();
    });
}

void WebRequest::stop() {
    done_ = true;
    waitTimer_->stop();
    idleTimer_->stop();
    stopReply();
    if (paced_) MusicBrainzPacer::instance().pump();
}

void WebRequest::end() {
    stop();
    deleteLater();
}

WebClient::WebClient(QObject* parent) : QObject(parent), network_(new QNetworkAccessManager(this)) {}

WebClient::~WebClient() { abortAll(); }

WebRequest* WebClient::get(const QUrl& url, qint64 maxBytes) {
    auto* request = new WebRequest(network_, url, maxBytes, idleTimeoutMs_, this);
    request->queue();
    return request;
}

void WebClient::abortAll() {
    for (WebRequest* request : findChildren<WebRequest*>(QString(), Qt::FindDirectChildrenOnly)) request->abort();
}

}  // namespace vsm
