// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/CompositionHistory.h"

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
    if (undo_.size() > kStepsKept) undo_.pop_front();
    redo_.clear();
    current_ = shown;
    gestureHasStep_ = gestureOpen_;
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

const Composition& CompositionHistory::undo() {
    closeGesture();
    if (undo_.empty()) return current_;
    redo_.push_back(current_);
    current_ = undo_.back();
    undo_.pop_back();
    return current_;
}

const Composition& CompositionHistory::redo() {
    closeGesture();
    if (redo_.empty()) return current_;
    undo_.push_back(current_);
    current_ = redo_.back();
    redo_.pop_back();
    return current_;
}

}  // namespace vsm
