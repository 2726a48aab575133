// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/PrintWindows.h"

#include "model/Session.h"
#include "print/CalibrationDialog.h"
#include "print/frmStampa.h"
#include "ui/PrintPreviewWindow.h"

#include <QAction>
#include <QWidget>

namespace vsm {

// hooks() reads window_ for the owner hook, so window_ must already be set when commands_ is
// built.
PrintWindows::PrintWindows(const Platform& platform, Session& session, QWidget* window,
                           std::function<int()> currentModel, std::function<QString()> projectPath,
                           std::function<void()> waitForPictures)
    : platform_(platform),
      session_(session),
      window_(window),
      commands_(platform, session,
                hooks(std::move(currentModel), std::move(projectPath), std::move(waitForPictures))) {}

PrintWindowHooks PrintWindows::hooks(std::function<int()> currentModel,
                                     std::function<QString()> projectPath,
                                     std::function<void()> waitForPictures) {
    PrintWindowHooks h;
    h.waitForPictures = std::move(waitForPictures);
    h.owner = window_;
    h.currentModel = std::move(currentModel);
    h.projectPath = std::move(projectPath);
    // These hooks capture this, so the commands call back into these windows for the dialog, the
    // preview and calibration.
    h.openPrintDialog = [this] { openPrintDialog(); };
    h.showPreview = [this](const PrintValue& page, const PaperArea& paper) {
        showPreview(page, paper);
    };
    h.openCalibrationDialog = [this] { openCalibrationDialog(); };
    return h;
}

void PrintWindows::connectMenus() {
    // Each action is found by its object name among the window's children; window_ is the
    // connection's context, so the links end with the window.
    const auto on = [this](const char* name, auto slot) {
        QObject::connect(window_->findChild<QAction*>(QLatin1String(name)), &QAction::triggered,
                         window_, slot);
    };
    PrintCommands* c = &commands_;
    on("mnuFileStampa", [c] { c->openPrintDialog(); });
    on("mnuPrintPreview", [c] { c->openPrintPreview(); });
    on("mnuExportPdf", [c] { c->exportPdf(); });
    on("mnuPrinterCalibration", [c] { c->openCalibrationDialog(); });
}

void PrintWindows::openPrintDialog() {
    // Modal and on the stack: exec blocks until the dialog closes, and its print callback runs the
    // cover print through the commands.
    frmStampa dialog(platform_, session_, commands_.printDialogState(),
                     [this] { commands_.StampaCopertina(); }, window_);
    dialog.exec();
}

void PrintWindows::showPreview(const PrintValue& page, const PaperArea& paper) {
    // Dots per inch in device pixels: a logical 96 at a pixel ratio of 1.5 gives 144.
    const double screenDpi = window_->logicalDpiX() * window_->devicePixelRatioF();
    auto* preview = new PrintPreviewWindow(PagePreview(page, paper, screenDpi), session_.uiText,
                                           [this] { commands_.openPrintDialog(); }, window_);
    // Not modal and deleted when closed, so several previews may be open beside the window.
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->show();
}

void PrintWindows::openCalibrationDialog() {
    CalibrationDialog dialog(platform_, session_, window_);
    dialog.exec();
}

}  // namespace vsm
