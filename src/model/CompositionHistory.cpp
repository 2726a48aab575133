// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/CompositionHistory.h"

#include <QSet>

namespace vsm {

void CompositionHistory::startAt(const Composition& start) {
    undo_.clear();
    redo_.clear();
    current_ = start;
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
    redo_.clear();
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
    while (undo_.size() > least &&
           (undo_.size() > size_t(kStepsKept) || pictureBytesOfSteps() > pictureBytesKept_))
        undo_.pop_front();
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
