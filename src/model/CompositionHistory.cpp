// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/CompositionHistory.h"

#include <QSet>
#include <QThreadPool>
#include <memory>

namespace vsm {

namespace {

// Steps dropped may hold the last reference to photos' pixels, and handing
// hundreds of megabytes back to the system takes it a tenth of a second: they are
// destroyed on a worker thread, not the window's.
void releaseOffThread(std::deque<Composition>& steps) {
    if (steps.empty()) return;
    auto dropped = std::make_shared<std::deque<Composition>>(std::move(steps));
    steps.clear();
    QThreadPool::globalInstance()->start([dropped] { dropped->clear(); });
}

}  // namespace

void CompositionHistory::startAt(const Composition& start) {
    Composition fresh = start;
    undo_.push_back(std::move(current_));
    releaseOffThread(undo_);
    releaseOffThread(redo_);
    current_ = std::move(fresh);
    gestureOpen_ = false;
    gestureHasStep_ = false;
}

bool CompositionHistory::record(const Composition& shown) {
    if (shown == current_) return false;
    if (gestureOpen_ && gestureHasStep_) {
        current_ = shown;
        // Back where the gesture started: the gesture changed nothing.
        if (current_ == undo_.back()) {
            undo_.pop_back();
            gestureHasStep_ = false;
        }
        return true;
    }
    undo_.push_back(current_);
    releaseOffThread(redo_);
    current_ = shown;
    gestureHasStep_ = gestureOpen_;
    keepWithinBounds();
    return true;
}

void CompositionHistory::openGesture() {
    gestureOpen_ = true;
    gestureHasStep_ = false;
}

void CompositionHistory::closeGesture() {
    gestureOpen_ = false;
    gestureHasStep_ = false;
}

const Composition& CompositionHistory::undo() { return step(undo_, redo_); }

const Composition& CompositionHistory::redo() { return step(redo_, undo_); }

const Composition& CompositionHistory::step(std::deque<Composition>& from,
                                            std::deque<Composition>& to) {
    closeGesture();
    if (from.empty()) return current_;
    to.push_back(current_);
    current_ = from.back();
    from.pop_back();
    return current_;
}

void CompositionHistory::keepWithinBounds() {
    // The open gesture's step stays: it is where the gesture began.
    const size_t least = gestureHasStep_ ? 1 : 0;
    std::deque<Composition> dropped;
    while (undo_.size() > least &&
           (undo_.size() > size_t(kStepsKept) || pictureBytesOfSteps() > pictureBytesKept_)) {
        dropped.push_back(std::move(undo_.front()));
        undo_.pop_front();
    }
    releaseOffThread(dropped);
}

qint64 CompositionHistory::pictureBytesOfSteps() const {
    QSet<qint64> counted;
    const auto countIn = [&counted](const Composition& c) {
        qint64 bytes = 0;
        for (int n = 0; n <= 3; ++n) {
            const ComposedPicture& p = n ? c.pictureSlots[n].picture : c.pictureSlots.master;
            const QImage& pixels = p.source();
            if (!counted.contains(pixels.cacheKey())) {
                counted.insert(pixels.cacheKey());
                bytes += pixels.sizeInBytes();
            }
        }
        return bytes;
    };
    countIn(current_);
    qint64 total = 0;
    for (const auto* steps : {&undo_, &redo_})
        for (const Composition& c : *steps) total += countIn(c);
    return total;
}

}  // namespace vsm
