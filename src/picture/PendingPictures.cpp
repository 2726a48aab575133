// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/PendingPictures.h"

#include <QFutureWatcher>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>

namespace vsm {

struct PendingPictures::Request {
    int slot = 0;  // 0 for a set
    QStringList paths;  // by slot for a set
    std::vector<QFuture<DecodedPicture>> decodes;
    SlotLanding slotLanding;
    SetLanding setLanding;
    std::vector<QFutureWatcher<DecodedPicture>*> watchers;

    bool isSet() const { return slot == 0; }
    bool finished() const {
        return std::all_of(decodes.begin(), decodes.end(),
                           [](const QFuture<DecodedPicture>& d) { return d.isFinished(); });
    }
    bool covers(int s) const {
        if (!isSet()) return slot == s;
        return s >= 1 && s <= paths.size() && !paths[s - 1].trimmed().isEmpty();
    }
    ~Request() {
        for (QObject* w : watchers) w->deleteLater();  // it may be telling us right now
    }
};

namespace {

// The pictures' own pool: a project's three pictures all start at once, so on
// fewer cores they share them and end together, instead of the last one starting
// when the first ends.
QThreadPool& decodingPool() {
    static QThreadPool pool;
    static const bool sized = [] {
        pool.setMaxThreadCount(std::max(QThread::idealThreadCount(), 3));
        return true;
    }();
    Q_UNUSED(sized);
    return pool;
}

QFuture<DecodedPicture> decodeInPool(const QString& path, const PictureLimits& limits) {
    if (path.trimmed().isEmpty()) return QtFuture::makeReadyFuture(DecodedPicture());
    return QtConcurrent::run(&decodingPool(), [path, limits] { return loadPicture(path, limits); });
}

}  // namespace

PendingPictures::PendingPictures() = default;
PendingPictures::~PendingPictures() = default;

void PendingPictures::startSlot(int slot, const QString& path, const PictureLimits& limits,
                                SlotLanding landing) {
    auto request = std::make_unique<Request>();
    request->slot = slot;
    request->paths = {path};
    // One picture alone may take two cores; a set's pictures take one each.
    PictureLimits alone = limits;
    alone.decoders = PictureLimits::alone().decoders;
    request->decodes.push_back(decodeInPool(path, alone));
    request->slotLanding = std::move(landing);
    pending_.remove_if([slot](const auto& r) { return r->slot == slot; });
    add(std::move(request));
}

void PendingPictures::startSet(const QStringList& pathsBySlot, const PictureLimits& limits,
                               SetLanding landing) {
    auto request = std::make_unique<Request>();
    request->paths = pathsBySlot;
    for (const QString& path : pathsBySlot) request->decodes.push_back(decodeInPool(path, limits));
    request->setLanding = std::move(landing);
    pending_.clear();
    add(std::move(request));
}

void PendingPictures::add(std::unique_ptr<Request> request) {
    watch(*request);
    pending_.push_back(std::move(request));
    if (loadingChanged) loadingChanged();
}

void PendingPictures::watch(Request& request) {
    for (const QFuture<DecodedPicture>& decode : request.decodes) {
        auto* watcher = new QFutureWatcher<DecodedPicture>(&receiver_);
        QObject::connect(watcher, &QFutureWatcherBase::finished, &receiver_,
                         [this] { landFinished(); });
        watcher->setFuture(decode);
        request.watchers.push_back(watcher);
    }
}

void PendingPictures::forgetSlot(int slot) {
    const size_t before = pending_.size();
    pending_.remove_if([slot](const auto& r) { return r->slot == slot; });
    if (pending_.size() != before && loadingChanged) loadingChanged();
}

bool PendingPictures::isLoading(int slot) const {
    return std::any_of(pending_.begin(), pending_.end(),
                       [slot](const auto& r) { return r->covers(slot); });
}

void PendingPictures::landFinished() {
    for (;;) {
        // A set holds back what was asked after it; slots are independent.
        auto ready = pending_.end();
        for (auto it = pending_.begin(); it != pending_.end(); ++it) {
            if ((*it)->finished()) {
                ready = it;
                break;
            }
            if ((*it)->isSet()) break;
        }
        if (ready == pending_.end()) return;
        pending_.splice(pending_.begin(), pending_, ready);
        landOne();
    }
}

// Takes the first request out before its landing runs: a landing may ask for
// more pictures, show a message or wait for the others.
void PendingPictures::landOne() {
    std::unique_ptr<Request> request = std::move(pending_.front());
    pending_.pop_front();
    if (loadingChanged) loadingChanged();
    if (request->isSet()) {
        std::vector<DecodedPicture> pictures;
        for (const QFuture<DecodedPicture>& decode : request->decodes) pictures.push_back(decode.result());
        request->setLanding(pictures);
    } else {
        request->slotLanding(request->decodes.front().result());
    }
}

void PendingPictures::waitForAll() {
    while (!pending_.empty()) {
        for (QFuture<DecodedPicture>& decode : pending_.front()->decodes) decode.waitForFinished();
        landOne();
    }
}

}  // namespace vsm
