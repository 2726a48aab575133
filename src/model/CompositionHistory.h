// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/Composition.h"

#include <deque>

namespace vsm {

// The steps Edit > Undo and Redo walk: the compositions the window showed, one per
// change. A gesture (a drag, a typed word, a dialog's edits) is one step however
// many changes it makes. Copies share pictures, so a step costs little memory
// unless it holds a picture no longer shown: the oldest steps go once such
// pictures take more than pictureBytesKept, or there are more than kStepsKept.
class CompositionHistory {
public:
    static constexpr int kStepsKept = 100;
    static constexpr qint64 kPictureBytesKept = qint64(1) << 30;

    explicit CompositionHistory(qint64 pictureBytesKept = kPictureBytesKept)
        : pictureBytesKept_(pictureBytesKept) {}

    // A fresh history starting at `start`: nothing to undo or redo.
    void startAt(const Composition& start);

    // Called after every change shown: a composition unlike the current one is a
    // new step (or, inside a gesture, the gesture's step grows). Returns whether
    // the history changed.
    bool record(const Composition& shown);

    // Changes until closeGesture() merge into one step; a gesture that ends where
    // it started leaves no step.
    void openGesture();
    void closeGesture();
    bool gestureOpen() const { return gestureOpen_; }

    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    // Steps back (or forward) and gives the composition to show.
    const Composition& undo();
    const Composition& redo();

    const Composition& current() const { return current_; }

private:
    // One step from one stack to the other.
    const Composition& step(std::deque<Composition>& from, std::deque<Composition>& to);
    // Drops the oldest steps while they hold too many pictures.
    void keepWithinBounds();
    // The bytes of the pictures the steps hold that the current composition does not.
    qint64 pictureBytesOfSteps() const;

    qint64 pictureBytesKept_;
    std::deque<Composition> undo_;
    std::deque<Composition> redo_;
    Composition current_;
    bool gestureOpen_ = false;
    bool gestureHasStep_ = false;
};

}  // namespace vsm
