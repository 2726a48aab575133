// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "lookup/LookupAnswers.h"
#include "lookup/LookupFailure.h"
#include "lookup/ReleaseFill.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <atomic>
#include <memory>

namespace vsm {

class WebClient;
class WebRequest;

// A search and the fetching of a chosen release, going on behind the window: each
// call returns at once, and a signal says how it ended. The answers' readers see
// every byte; a failure leaves no file behind and changes nothing.
class ReleaseLookup : public QObject {
    Q_OBJECT
public:
    explicit ReleaseLookup(QObject* parent = nullptr);
    ~ReleaseLookup() override;

    // Searches MusicBrainz for what the user typed (see LookupQuery): found or
    // failed. A new search ends the one before and its thumbnails.
    void search(const QString& typed);

    // Asks the archive which art a release has and, with thumbnail, fetches its
    // front's small thumbnail: artFound, or artUnknown when the archive cannot say.
    void fetchArt(const QString& releaseId, bool thumbnail = true);

    // The release with its tracks, the archive's index and the pictures for the
    // zones, saved under coversFolder and loaded: fetched or failed. A fetch
    // still running is cancelled; searches and thumbnails go on.
    void fetchRelease(const QString& releaseId, const FillZones& zones,
                      const QString& coversFolder);

    // Ends whatever is running, without a signal; files of an unfinished fetch are
    // removed.
    void cancel();
    bool fetching() const { return fetch_ != nullptr; }

signals:
    void found(const std::vector<vsm::ReleaseSummary>& releases);
    void artFound(const QString& releaseId, bool front, bool back, const QImage& thumbnail);
    void artUnknown(const QString& releaseId);
    void fetched(const vsm::ReleaseFill& fill);
    void failed(const vsm::LookupFailure& failure);
    void progress(qint64 received, qint64 total);

private:
    struct Fetch;
    void fetchStep(const std::shared_ptr<Fetch>& fetch);
    void fetchPicture(const std::shared_ptr<Fetch>& fetch, CoverSide side, const QUrl& url);
    void finishFetch(const std::shared_ptr<Fetch>& fetch);
    void failFetch(const std::shared_ptr<Fetch>& fetch, LookupFailure failure);
    void cancelFetch();

    WebClient* browse_;  // searches and thumbnails
    WebClient* fetching_;  // the chosen release
    std::shared_ptr<Fetch> fetch_;
};

}  // namespace vsm
