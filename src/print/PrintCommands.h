// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Platform.h"
#include "print/PdfExport.h"
#include "print/PrintChoice.h"
#include "print/PrintValue.h"

#include <QString>
#include <functional>

namespace vsm {

struct Session;

// What the print commands need of the main window: its selection and the windows
// only it can open.
struct PrintWindowHooks {
    QWidget* owner = nullptr;               // the parent of prompts and file dialogs
    std::function<int()> currentModel;      // the model list's selection
    std::function<QString()> projectPath;   // the open project's file; empty when none
    std::function<void()> openPrintDialog;  // the print dialog, which prints by StampaCopertina
    // The print preview window showing the page on that sheet.
    std::function<void(const PrintValue& page, const PaperArea& paper)> showPreview;
    std::function<void()> openCalibrationDialog;
    // Lands the pictures still decoding, so nothing prints a picture half made.
    std::function<void()> waitForPictures;
};

// File > Print, Print preview and Export PDF, and Tools > Printer calibration.
class PrintCommands {
public:
    PrintCommands(const Platform& platform, Session& session, PrintWindowHooks hooks);

    // Prints the cover of the current model on the current printer, corrected for
    // it, after the question about a cover that leaves its printable area.
    void StampaCopertina();
    void openPrintDialog();
    // The page vessomar-render writes, saved where the user says.
    void exportPdf();
    // The page as it will print on the current printer.
    void openPrintPreview();
    void openCalibrationDialog();

    // What the print dialog keeps from one opening to the next.
    PrintDialogState& printDialogState() { return printDialogState_; }

private:
    void waitForPictures();

    Platform platform_;
    Session& session_;
    PrintWindowHooks hooks_;
    PrintDialogState printDialogState_;
    PdfExport pdfExport_;
};

}  // namespace vsm
