// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Platform.h"
#include "print/PrintCommands.h"

#include <functional>

class QWidget;

namespace vsm {

struct Session;

// The windows of the print commands (the print dialog, the print preview and the
// printer calibration dialog) over PrintCommands, and the menu entries that run them.
class PrintWindows {
public:
    // window owns the dialogs and holds the menu entries.
    PrintWindows(const Platform& platform, Session& session, QWidget* window,
                 std::function<int()> currentModel, std::function<QString()> projectPath,
                 std::function<void()> waitForPictures);

    // File > Print, Print preview and Export PDF, Tools > Printer calibration.
    void connectMenus();

    PrintCommands& commands() { return commands_; }

private:
    PrintWindowHooks hooks(std::function<int()> currentModel, std::function<QString()> projectPath,
                           std::function<void()> waitForPictures);
    void openPrintDialog();
    void showPreview(const PrintValue& page, const PaperArea& paper);
    void openCalibrationDialog();

    Platform platform_;
    Session& session_;
    QWidget* window_;
    PrintCommands commands_;
};

}  // namespace vsm
