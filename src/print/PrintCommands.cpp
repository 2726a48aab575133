// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/PrintCommands.h"

#include "common/Logging.h"
#include "model/Session.h"
#include "print/CorrectedJob.h"
#include "print/PagePreview.h"
#include "print/SessionPrintValue.h"
#include "print/StampaCopertina.h"

namespace vsm {

namespace {

// noquote keeps the warning text free of the quotes the logging stream would add around a QString.
void toTerminal(const QString& warning) { qCWarning(terminalLog).noquote() << warning; }

}  // namespace

PrintCommands::PrintCommands(const Platform& platform, Session& session, PrintWindowHooks hooks)
    : platform_(platform), session_(session), hooks_(std::move(hooks)), pdfExport_(platform) {}

void PrintCommands::waitForPictures() {
    // The hook is optional, and with none set there is nothing to wait for.
    if (hooks_.waitForPictures) hooks_.waitForPictures();
}

void PrintCommands::StampaCopertina() {
    // Pictures still decoding are finished before the print value is built from them.
    waitForPictures();
    const QString title = session_.uiText[TextId::PrintableArea];
    CorrectedJobCalls calls;
    calls.printAnyway = [this, title](const QString& warning) {
        // With no question prompts, a cover that leaves its printable area prints without asking.
        return !platform_.questions || platform_.questions->askYesNo(hooks_.owner, title, warning);
    };
    calls.notify = [this, title](const QString& notice) {
        platform_.prompts->message(hooks_.owner, title, notice, MessagePrompts::Icon::Information);
    };
    // Warnings about files go only to the terminal log, never to a prompt.
    calls.fileWarning = toTerminal;
    calls.stepFailed = [this] {
        platform_.prompts->message(hooks_.owner, printFailureTitle(), printFailureText(),
                                   MessagePrompts::Icon::Exclamation);
    };
    // The model is read when the command runs, so the cover printed is the one selected at that
    // moment.
    printCorrectedCover(*platform_.printers, session_.folder, session_.uiText,
                        printValue(session_, hooks_.currentModel()), calls);
}

void PrintCommands::openPrintDialog() {
    waitForPictures();
    hooks_.openPrintDialog();
}

void PrintCommands::exportPdf() {
    waitForPictures();
    pdfExport_.run(hooks_.owner, session_, hooks_.currentModel(), hooks_.projectPath());
}

void PrintCommands::openPrintPreview() {
    waitForPictures();
    const PrintValue cover = printValue(session_, hooks_.currentModel());
    QStringList warnings;
    const PrintValue page =
        correctedForCurrentPrinter(*platform_.printers, session_.folder, cover, &warnings);
    for (const QString& w : warnings) toTerminal(w);
    // The preview's sheet comes from the current printer, turned to the cover's orientation.
    hooks_.showPreview(page, PagePreview::paperFor(*platform_.printers, cover.orientation));
}

// Calibration draws no cover pictures, so it does not wait for them.
void PrintCommands::openCalibrationDialog() { hooks_.openCalibrationDialog(); }

}  // namespace vsm
