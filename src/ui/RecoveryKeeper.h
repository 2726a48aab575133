// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/AppFolder.h"
#include "project/RecoveryFile.h"

#include <QObject>
#include <QTimer>
#include <functional>

namespace vsm {

// Keeps the window's unsaved composition in the recovery file: a change is
// written within kDelayMs (the lines taken on the window's thread, written on the
// file's own), and the file goes once nothing is unsaved. Inactive until the
// start has offered what a previous run left, so nothing is written or removed
// before the user has answered.
class RecoveryKeeper : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        std::function<bool()> unsaved;            // the composition differs from the saved one
        std::function<RecoveredWork()> work;      // its lines and project, now
    };
    static constexpr int kDelayMs = 500;

    RecoveryKeeper(const AppFolder& folder, Hooks hooks, QObject* parent);

    // Claims the file for this copy and gives what a previous run left.
    std::optional<RecoveredWork> claimLeftWork();
    // From now on changes are kept.
    void activate();

    // After a change: kept within kDelayMs.
    void noteChange();
    // Now: the work kept when unsaved, the file removed when not.
    void settle();
    // Removes the file: the user saved or chose not to.
    void discard();
    // The window closes without asking (a quit, a logout): the work is written
    // before this returns.
    void keepBeforeQuit();

    RecoveryFile& file() { return file_; }

private:
    Hooks hooks_;
    RecoveryFile file_;
    QTimer delay_;
    bool active_ = false;
    bool fileThere_ = false;
};

}  // namespace vsm
