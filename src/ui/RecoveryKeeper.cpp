// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/RecoveryKeeper.h"

namespace vsm {

RecoveryKeeper::RecoveryKeeper(const AppFolder& folder, Hooks hooks, QObject* parent)
    : QObject(parent), hooks_(std::move(hooks)), file_(folder.recoveryFile(), folder.recoveryLock()) {
    delay_.setSingleShot(true);
    delay_.setInterval(kDelayMs);
    connect(&delay_, &QTimer::timeout, this, &RecoveryKeeper::settle);
}

std::optional<RecoveredWork> RecoveryKeeper::claimLeftWork() {
    if (!file_.claim()) return std::nullopt;
    fileThere_ = true;  // whole or damaged, it goes once nothing is unsaved
    return file_.left();
}

void RecoveryKeeper::activate() {
    active_ = file_.claimed();
    settle();
}

// The timer is not restarted by later changes: steady typing is still kept.
void RecoveryKeeper::noteChange() {
    if (active_ && !delay_.isActive()) delay_.start();
}

void RecoveryKeeper::settle() {
    delay_.stop();
    if (!active_) return;
    if (hooks_.unsaved()) {
        file_.keep(hooks_.work());
        fileThere_ = true;
    } else {
        discard();
    }
}

void RecoveryKeeper::discard() {
    delay_.stop();
    if (!active_ || !fileThere_) return;
    file_.remove();
    fileThere_ = false;
}

void RecoveryKeeper::keepBeforeQuit() {
    settle();
    file_.waitForWrites();
}

}  // namespace vsm
