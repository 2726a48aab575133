// SPDX-License-Identifier: GPL-3.0-or-later
#include "lookup/ReleaseLookup.h"

#include "lookup/LookupQuery.h"
#include "lookup/WebClient.h"

#include <QBuffer>
#include <QFile>
#include <QFutureWatcher>
#include <QImageReader>
#include <QtConcurrent/QtConcurrentRun>

namespace vsm {

namespace {

// Thumbnail answers stop at 2 MiB, and a thumbnail may be at most 1200 pixels on either side.
constexpr qint64 kMaxThumbnailBytes = qint64(2) << 20;
constexpr int kLargestThumbnailSide = 1200;

using Reason = LookupFailure::Reason;

// The failure as the user is told it: which service, and a 404 named for what
// was asked.
LookupFailure named(LookupFailure failure, const QUrl& url, Reason notFound) {
    // Fills in the request's host when the failure names no service. A 404 becomes the reason the
    // caller passes: NotFound for a release, NoCoverArt for the archive.
    if (failure.service.isEmpty()) failure.service = url.host();
    if (failure.reason == Reason::NotFound) failure.reason = notFound;
    return failure;
}

LookupFailure badAnswer(const QUrl& url, const QString& problem) {
    return {Reason::BadAnswer, url.host(), problem};
}

LookupFailure tooLarge(const QUrl& url, qint64 maxBytes) {
    // The limit goes into the detail in whole mebibytes: 64 << 20 bytes gives "64".
    return {Reason::TooLarge, url.host(), QString::number(maxBytes >> 20)};
}

// A thumbnail within bounds, or a null image: a small answer can still claim
// a huge picture.
QImage thumbnailFrom(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // size() reads only the header, so a picture claiming more than 1200 pixels on a side is
    // refused before read() decodes it.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > kLargestThumbnailSide ||
        size.height() > kLargestThumbnailSide)
        return {};
    return reader.read();
}

// Carries the worker thread's outcome back to the main thread: a picture, or the failure
// storeDownloadedPicture filled in.
struct StoreResult {
    std::optional<DownloadedPicture> picture;
    LookupFailure failure;
};

}  // namespace

// The state of one release fetch, shared by its chain of callbacks. fetch_ points at the current
// fetch, so callbacks of an older fetch see a different pointer and do nothing.
struct ReleaseLookup::Fetch {
    QString id;
    FillZones zones;
    QString folder;
    ReleaseFill fill;
    std::vector<CoverArtImage> images;
    // A separate shared flag, atomic because the worker thread reads it. The store task can still
    // check it after the fetch, and even the lookup, are gone.
    std::shared_ptr<std::atomic<bool>> cancelled = std::make_shared<std::atomic<bool>>(false);
};

// Two clients, so that abortAll on one ends a fetch without touching searches and thumbnails, or
// the reverse.
ReleaseLookup::ReleaseLookup(QObject* parent)
    : QObject(parent), browse_(new WebClient(this)), fetching_(new WebClient(this)) {}

ReleaseLookup::~ReleaseLookup() { cancel(); }

void ReleaseLookup::search(const QString& typed) {
    // Ends the previous search and its thumbnail requests, which all run on browse_. An empty
    // query stops here without a signal.
    browse_->abortAll();
    const LookupQuery query = LookupQuery::from(typed);
    if (query.isEmpty()) return;
    const bool byId = query.kind == LookupQuery::Kind::ReleaseId;
    const QUrl url = byId ? LookupAddresses::release(query.value)
                          : LookupAddresses::releaseSearch(query);
    WebRequest* request = browse_->get(url, AnswerLimits::kMaxAnswerBytes);
    // A lookup by id reads one release and reports it as a one-element list. When a reader fails
    // it leaves problem set, and control falls through to failed.
    connect(request, &WebRequest::finished, this, [this, url, byId](const QByteArray& body) {
        QString problem;
        if (byId) {
            if (const auto release = readRelease(body, &problem))
                return emit found({release->summary});
        } else if (const auto releases = readReleaseSearch(body, &problem)) {
            return emit found(*releases);
        }
        emit failed(badAnswer(url, problem));
    });
    connect(request, &WebRequest::failed, this, [this, url](const LookupFailure& f) {
        emit failed(named(f, url, Reason::NotFound));
    });
}

void ReleaseLookup::fetchArt(const QString& releaseId, bool thumbnail) {
    const QUrl url = LookupAddresses::coverArtIndex(releaseId);
    WebRequest* request = browse_->get(url, AnswerLimits::kMaxAnswerBytes);
    // A 404 on the index means the release has no art at all; any other failure leaves the art
    // unknown.
    connect(request, &WebRequest::failed, this, [this, releaseId](const LookupFailure& f) {
        if (f.reason == Reason::NotFound) emit artFound(releaseId, false, false, {});
        else emit artUnknown(releaseId);
    });
    connect(request, &WebRequest::finished, this, [=](const QByteArray& body) {
        QString problem;
        const auto images = readCoverArtIndex(body, &problem);
        if (!images) return emit artUnknown(releaseId);
        const CoverArtImage* front = coverArtFor(*images, CoverSide::Front);
        const bool back = coverArtFor(*images, CoverSide::Back) != nullptr;
        const QUrl small = front ? front->thumbnail250 : QUrl();
        // When no thumbnail was asked for, or the front has no small thumbnail, the index alone
        // answers.
        if (!thumbnail || small.isEmpty()) return emit artFound(releaseId, front != nullptr, back, {});
        WebRequest* picture = browse_->get(small, kMaxThumbnailBytes);
        connect(picture, &WebRequest::finished, this, [=](const QByteArray& bytes) {
            // The front is known to exist here. A thumbnail over the size limit arrives as a null
            // image.
            emit artFound(releaseId, true, back, thumbnailFrom(bytes));
        });
        // A failed thumbnail still reports the art the index listed, with no image.
        connect(picture, &WebRequest::failed, this,
                [=](const LookupFailure&) { emit artFound(releaseId, true, back, {}); });
    });
}

void ReleaseLookup::fetchRelease(const QString& releaseId, const FillZones& zones,
                                 const QString& coversFolder) {
    cancelFetch();  // the rows' thumbnails go on loading
    auto fetch = std::make_shared<Fetch>();
    fetch->id = releaseId;
    fetch->zones = zones;
    fetch->folder = coversFolder;
    // Set before the request goes out, so every callback of an earlier fetch already fails the
    // fetch_ comparison.
    fetch_ = fetch;
    const QUrl url = LookupAddresses::release(releaseId);
    WebRequest* request = fetching_->get(url, AnswerLimits::kMaxAnswerBytes);
    connect(request, &WebRequest::failed, this, [this, fetch, url](const LookupFailure& f) {
        failFetch(fetch, named(f, url, Reason::NotFound));
    });
    connect(request, &WebRequest::finished, this, [this, fetch, url](const QByteArray& body) {
        QString problem;
        auto release = readRelease(body, &problem);
        if (!release) return failFetch(fetch, badAnswer(url, problem));
        // A release without tracks fails before any cover art is fetched.
        if (release->tracks.empty()) return failFetch(fetch, {Reason::NoTracks, url.host(), {}});
        fetch->fill.release = std::move(*release);
        fetchStep(fetch);
    });
}

// The archive's index, then the front and the back picture.
void ReleaseLookup::fetchStep(const std::shared_ptr<Fetch>& fetch) {
    const QUrl url = LookupAddresses::coverArtIndex(fetch->id);
    WebRequest* request = fetching_->get(url, AnswerLimits::kMaxAnswerBytes);
    connect(request, &WebRequest::failed, this, [this, fetch, url](const LookupFailure& f) {
        failFetch(fetch, named(f, url, Reason::NoCoverArt));
    });
    connect(request, &WebRequest::finished, this, [this, fetch, url](const QByteArray& body) {
        QString problem;
        auto images = readCoverArtIndex(body, &problem);
        if (!images) return failFetch(fetch, badAnswer(url, problem));
        fetch->images = std::move(*images);
        const auto front = chooseArt(fetch->images, CoverSide::Front, fetch->zones.frontMm);
        // The front picture is required; the back is chosen only after the front is stored.
        if (!front) return failFetch(fetch, {Reason::NoCoverArt, url.host(), {}});
        fetchPicture(fetch, CoverSide::Front, *front);
    });
}

void ReleaseLookup::fetchPicture(const std::shared_ptr<Fetch>& fetch, CoverSide side,
                                 const QUrl& url) {
    WebRequest* request = fetching_->get(url, kMaxDownloadedPictureBytes);
    connect(request, &WebRequest::progress, this, &ReleaseLookup::progress);
    connect(request, &WebRequest::failed, this, [this, fetch, url](const LookupFailure& f) {
        LookupFailure failure = named(f, url, Reason::NoCoverArt);
        // A download refused for its size is reported with the limit in place of the request's own
        // detail.
        if (failure.reason == Reason::TooLarge) failure = tooLarge(url, kMaxDownloadedPictureBytes);
        failFetch(fetch, failure);
    });
    connect(request, &WebRequest::finished, this, [this, fetch, side, url](const QByteArray& body) {
        const ReleaseSummary& r = fetch->fill.release.summary;
        const QString name = coverFileBaseName(
            r.artist, r.title, side == CoverSide::Front ? QStringLiteral("front") : QStringLiteral("back"));
        const QString folder = fetch->folder;
        const auto cancelled = fetch->cancelled;
        // Parented to this, the watcher delivers the result on the main thread, where the fetch
        // state is touched.
        auto* watcher = new QFutureWatcher<StoreResult>(this);
        connect(watcher, &QFutureWatcherBase::finished, this, [=]() {
            watcher->deleteLater();
            StoreResult result = watcher->result();
            // Cancelled after the worker checked: the file it created is removed here instead, and
            // nothing is signalled.
            if (*cancelled) {
                if (result.picture && result.picture->file.created) QFile::remove(result.picture->file.path);
                return;
            }
            if (!result.picture) {
                // storeDownloadedPicture sets no service, so the picture's host is added.
                result.failure.service = url.host();
                return failFetch(fetch, result.failure);
            }
            (side == CoverSide::Front ? fetch->fill.front : fetch->fill.back) = std::move(result.picture);
            // The back is fetched only when the model has a slot-2 zone and the index has back
            // art; lacking either is not a failure.
            const auto back = fetch->zones.backMm
                                  ? chooseArt(fetch->images, CoverSide::Back, *fetch->zones.backMm)
                                  : std::nullopt;
            // Front, then back, one after the other; the fetch finishes once the last picture is
            // stored.
            if (side == CoverSide::Front && back) return fetchPicture(fetch, CoverSide::Back, *back);
            finishFetch(fetch);
        });
        // Saving and decoding run off the main thread, on copies of folder, name, body and the
        // flag.
        watcher->setFuture(QtConcurrent::run([=]() {
            StoreResult result;
            result.picture = storeDownloadedPicture(folder, name, body, &result.failure);
            // Cancelled meanwhile, perhaps with the lookup gone: nobody takes the file.
            if (*cancelled && result.picture && result.picture->file.created) {
                QFile::remove(result.picture->file.path);
                result.picture.reset();
            }
            return result;
        }));
    });
}

void ReleaseLookup::finishFetch(const std::shared_ptr<Fetch>& fetch) {
    // A fetch that was replaced or cancelled ends without a signal.
    if (fetch_ != fetch) return;
    fetch_.reset();
    emit fetched(fetch->fill);
}

void ReleaseLookup::failFetch(const std::shared_ptr<Fetch>& fetch, LookupFailure failure) {
    if (fetch_ != fetch) return;
    // Files this fetch already wrote, such as a stored front when the back fails, are removed
    // before the failure is reported.
    for (const QString& path : fetch->fill.createdFiles()) QFile::remove(path);
    fetch_.reset();
    fetching_->abortAll();
    emit failed(failure);
}

void ReleaseLookup::cancel() {
    // Unlike cancelFetch alone, this also ends searches and thumbnails; nothing is signalled.
    browse_->abortAll();
    cancelFetch();
}

void ReleaseLookup::cancelFetch() {
    fetching_->abortAll();
    // The flag set next tells a store still running, or its watcher, to delete the file it writes.
    if (!fetch_) return;
    *fetch_->cancelled = true;
    for (const QString& path : fetch_->fill.createdFiles()) QFile::remove(path);
    fetch_.reset();
}

}  // namespace vsm
