// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/CompositionHistory.h"

#include <QObject>
#include <QTimer>
#include <functional>

class QAction;
class QMenu;
class QWidget;

namespace vsm {

// Edit > Undo and Redo over the window: fed after every refresh, it records the
// composition's steps (model/CompositionHistory) and turns the user's gestures
// into single steps: a drag of a zone from press to release, a turn of the wheel,
// a typed word (until a space, a pause or the focus leaving), a dialog's edits.
class EditHistory : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        std::function<const Composition&()> shown;     // the composition as it is now
        std::function<void(const Composition&)> show;  // puts one back on the window
    };

    // A pause this long ends a typed word or a turn of the wheel.
    static constexpr int kPauseMs = 1000;

    // Adds Undo and Redo to the menu.
    EditHistory(QMenu* editMenu, Hooks hooks, QObject* parent);

    // After every refresh: records a change as a step.
    void noteChange();
    // A project opened or a new one: nothing before it can be undone.
    void startAfresh();
    // The edits made inside `edit` are one step.
    void asOneStep(const std::function<void()>& edit);

    // Typing in this box makes one step per word.
    void watchTyping(QWidget* box);
    // Drags and the wheel on this zone make one step per gesture.
    void watchGestures(QObject* zone);

    void undo();
    void redo();
    const CompositionHistory& history() const { return history_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool typed(QEvent* event);
    void openUntilPause();
    void closeGesture();
    void showEntries();

    Hooks hooks_;
    CompositionHistory history_;
    QAction* undo_;
    QAction* redo_;
    QTimer pause_;
    QWidget* typingBox_ = nullptr;
    bool typing_ = false;
};

}  // namespace vsm
