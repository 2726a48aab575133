// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "picture/PictureLoader.h"

#include <QFuture>
#include <QObject>
#include <QStringList>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <vector>

namespace vsm {

using DecodedPicture = std::optional<LoadedPicture>;

// Pictures decoded in Qt's thread pool and handed back, whole, on the thread that
// asked for them. Only the path and the decoded pixels cross threads, by value;
// what a landing does with them runs on the asking thread.
//
// A slot's picture replaces one still decoding for that slot. A set (a project's
// pictures) decodes in parallel, replaces everything still pending and lands at
// once; pictures asked for after it land after it.
class PendingPictures {
public:
    using SlotLanding = std::function<void(const DecodedPicture&)>;
    // The pictures of a set, in the order of its paths; nothing for an empty path.
    using SetLanding = std::function<void(const std::vector<DecodedPicture>&)>;

    PendingPictures();
    // Drops what is pending: decodes still running finish in the pool, unused.
    ~PendingPictures();
    PendingPictures(const PendingPictures&) = delete;
    PendingPictures& operator=(const PendingPictures&) = delete;

    void startSlot(int slot, const QString& path, const PictureLimits& limits, SlotLanding landing);
    // pathsBySlot[0] is slot 1's picture.
    void startSet(const QStringList& pathsBySlot, const PictureLimits& limits, SetLanding landing);

    // The slot's pending picture will not land.
    void forgetSlot(int slot);

    bool isLoading(int slot) const;
    bool anyPending() const { return !pending_.empty(); }

    // Blocks until every pending picture has landed, in order.
    void waitForAll();

    // Told when the slots that are loading change.
    std::function<void()> loadingChanged;

private:
    struct Request;
    void add(std::unique_ptr<Request> request);
    void watch(Request& request);
    // Lands the requests that are done and wait for nothing asked before them.
    void landFinished();
    void landOne();

    QObject receiver_;  // finished decodes are told on the asking thread through it
    std::list<std::unique_ptr<Request>> pending_;
};

}  // namespace vsm
