// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/PdfExport.h"

#include "model/Session.h"
#include "print/CoverPage.h"
#include "print/PrintableAreaCheck.h"
#include "print/SessionPrintValue.h"
#include "print/StampaCopertina.h"
#include "project/CommDlgs.h"

#include <QDir>
#include <QFileInfo>

namespace vsm {

// The name comes from the project file without its last suffix, so "cover.v2.vsm" gives
// "cover.v2.pdf". With no project, it is the interface's new-project name with its ampersands
// stripped.
QString PdfExport::proposedName(const Session& session, const QString& projectPath) const {
    const QString base = projectPath.isEmpty()
                             ? stripAmpersands(session.uiText[TextId::NewProjectName])
                             : QFileInfo(projectPath).completeBaseName();
    return base + QStringLiteral(".pdf");
}

bool PdfExport::run(QWidget* owner, const Session& session, int model, const QString& projectPath) {
    CommDlgs::FileDialogArguments dialog;
    const QString projectFolder = projectPath.isEmpty() ? QString() : CommDlgs::TrovaPath(projectPath);
    // The dialog opens in the folder last exported to, else the project's folder, else the working
    // directory. Each one falls back to the next through existingFolderOr.
    dialog.initialFolder =
        CommDlgs::existingFolderOr(folder_, CommDlgs::existingFolderOr(projectFolder, QDir::currentPath()));
    dialog.fileName = proposedName(session, projectPath);
    dialog.title = dialogTitle(session.uiText[TextId::ExportPdf]);
    dialog.filter =
        CommDlgs::joinFilter({session.uiText[TextId::PdfDocument], QStringLiteral("*.pdf"),
                              session.uiText[TextId::AllFiles], QStringLiteral("*")});
    dialog.defaultExtension = QStringLiteral("pdf");
    dialog.owner = owner;
    const QString path = CommDlgs::chooseFileToSave(*platform_.fileDialogs, *platform_.questions,
                                                    dialog, session.uiText);
    // An empty path means no file was chosen. Nothing is written and the remembered folder stays
    // as it was.
    if (path.isEmpty()) return false;
    // The folder is remembered only once a path is chosen, so the next export opens there.
    folder_ = CommDlgs::TrovaPath(path);

    const PrintValue pageValue = printValue(session, model);
    // The sheet is the paper set for PDF output, taken upright for a portrait page and turned for
    // a landscape one.
    const PaperArea paper = sheetPaper(session.output.pdfPaper,
                                       pageValue.orientation == PageOrientation::Portrait);
    // placedOnSheet leaves the cover where it is on an A4 sheet and centres it on any other sheet.
    // Pictures go in at kPdfPictureDpi.
    const PageWrite outcome =
        writeCoverPdf(placedOnSheet(pageValue, paper), paper, kPdfPictureDpi, path);
    // When no file was written, the user sees the native path and the file's error, and the export
    // counts as failed.
    if (!outcome.written) {
        platform_.prompts->message(owner, dialogTitle(session.uiText[TextId::ExportPdf]),
                                   session.uiText[TextId::PdfNotSaved] + QStringLiteral("\n\n") +
                                       QDir::toNativeSeparators(path) + QStringLiteral("\n") +
                                       outcome.fileError,
                                   MessagePrompts::Icon::Exclamation);
        return false;
    }
    // The file exists even though some drawing steps failed, so the export still returns true
    // after the general print failure message.
    if (outcome.failedSteps > 0)
        platform_.prompts->message(owner, printFailureTitle(), printFailureText(),
                                   MessagePrompts::Icon::Exclamation);
    return true;
}

}  // namespace vsm
