// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/EditHistory.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

namespace vsm {

// Groups the window's edits into undo steps on top of CompositionHistory: openGesture and
// closeGesture bracket a step, and noteChange records the shown composition after each refresh. A
// left press and a release on a watched zone bracket a drag, while wheel turns and key presses
// keep a step open until the single-shot pause_ timer fires. A space, the focus leaving, Undo,
// Redo or a change elsewhere closes an open step first. The Undo and Redo entries are enabled from
// canUndo and canRedo after each change, and the show hook puts a recalled composition back on the
// window.
EditHistory::EditHistory(QMenu* editMenu, Hooks hooks, QObject* parent)
    : QObject(parent), hooks_(std::move(hooks)) {
    undo_ = editMenu->addAction(QStringLiteral("mnuUndo"));
    undo_->setObjectName(QStringLiteral("mnuUndo"));
    undo_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    redo_ = editMenu->addAction(QStringLiteral("mnuRedo"));
    redo_->setObjectName(QStringLiteral("mnuRedo"));
    redo_->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                         QKeySequence(Qt::CTRL | Qt::Key_Y)});
    connect(undo_, &QAction::triggered, this, &EditHistory::undo);
    connect(redo_, &QAction::triggered, this, &EditHistory::redo);
    pause_.setSingleShot(true);
    pause_.setInterval(kPauseMs);
    connect(&pause_, &QTimer::timeout, this, &EditHistory::closeGesture);
    showEntries();
}

// A change made elsewhere while a word was being typed (the box kept the focus,
// so nothing ended the word) is a step of its own.
void EditHistory::noteChange() {
    if (typing_ && QApplication::focusWidget() != typingBox_) closeGesture();
    if (history_.record(hooks_.shown())) showEntries();
}

void EditHistory::startAfresh() {
    closeGesture();
    history_.startAt(hooks_.shown());
    showEntries();
}

// Any open gesture is closed first so it cannot absorb the dialog's edits, and the change is noted
// before the step closes so it is recorded inside it.
void EditHistory::asOneStep(const std::function<void()>& edit) {
    closeGesture();
    history_.openGesture();
    edit();
    noteChange();
    history_.closeGesture();
}

void EditHistory::watchTyping(QWidget* box) {
    typingBox_ = box;
    box->installEventFilter(this);
}

void EditHistory::watchGestures(QObject* zone) { zone->installEventFilter(this); }

void EditHistory::undo() {
    closeGesture();
    if (!history_.canUndo()) return;
    hooks_.show(history_.undo());
    showEntries();
}

void EditHistory::redo() {
    closeGesture();
    if (!history_.canRedo()) return;
    hooks_.show(history_.redo());
    showEntries();
}

bool EditHistory::eventFilter(QObject* watched, QEvent* event) {
    if (watched == typingBox_) return typed(event);
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            // Only the left button opens a drag step; any release closes it.
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) history_.openGesture();
            break;
        case QEvent::MouseButtonRelease: closeGesture(); break;
        case QEvent::Wheel: openUntilPause(); break;
        default: break;
    }
    return false;
}

// A space starts the next word; the focus leaving ends the word. The box's own
// undo keys are left to Edit > Undo and Redo, which also undo its typing.
bool EditHistory::typed(QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        closeGesture();
    } else if (event->type() == QEvent::ShortcutOverride) {
        // Filtering the override for Undo's or Redo's own keys keeps the box from claiming them,
        // so the shortcut reaches the menu entry.
        const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
        for (const QAction* entry : {undo_, redo_})
            if (entry->shortcuts().contains(pressed)) return true;
    } else if (event->type() == QEvent::KeyPress) {
        // The space closes the word before the key opens a new step, so the space's change is
        // recorded with the next word.
        if (static_cast<QKeyEvent*>(event)->text() == QLatin1String(" ")) closeGesture();
        openUntilPause();
        typing_ = true;
    }
    return false;
}

void EditHistory::openUntilPause() {
    // Only the first event of a burst opens a step; later ones just restart the timer, so the step
    // lasts until kPauseMs pass without input.
    if (!pause_.isActive()) history_.openGesture();
    pause_.start();
}

void EditHistory::closeGesture() {
    pause_.stop();
    typing_ = false;
    history_.closeGesture();
}

void EditHistory::showEntries() {
    undo_->setEnabled(history_.canUndo());
    redo_->setEnabled(history_.canRedo());
}

}  // namespace vsm
