// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/CorrectedJob.h"

#include "common/AppFolder.h"
#include "platform/Platform.h"
#include "platform/PrintSurface.h"
#include "print/CalibrationPage.h"
#include "print/PrintableAreaCheck.h"
#include "print/PrinterCorrectionsFile.h"
#include "print/StampaCopertina.h"
#include "settings/UiText.h"

#include <algorithm>

namespace vsm {

namespace {

// A printer that does not say its paper is taken at its word for A4.
PrintValue placedOnPaper(PrinterSystem& printers, const PrintValue& cover,
                         const std::optional<PaperArea>& page) {
    // placedOnSheet is used only when both the sheet and a chosen paper are known; otherwise the
    // cover is returned as laid out.
    if (!page || !printers.chosenPaper()) return cover;
    return placedOnSheet(cover, *page);
}

// When both the job's page and the upright page are known, the stored correction is mapped onto
// the job's page with correctionOnPage and applied as a transform. The mapping is needed because
// the calibration page that produced the correction is printed portrait. Otherwise
// correctedPrintValue applies the correction as stored.
PrintValue corrected(PrinterSystem& printers, const PrintValue& placed,
                     const std::optional<PaperArea>& page, const PrinterCorrection& correction) {
    const std::optional<PaperArea> upright = printers.paperArea(PageOrientation::Portrait);
    if (!page || !upright) return correctedPrintValue(placed, correction);
    return transformedPrintValue(placed, correctionOnPage(correction, *page, *upright));
}

// The printer's papers but the one it prints on: naming that would not help.
std::vector<NamedPaper> otherPapers(PrinterSystem& printers) {
    // Papers are compared with the current upright sheet by size only. When the current paper is
    // unknown, none are removed.
    std::vector<NamedPaper> papers = printers.papers();
    const std::optional<PaperArea> current = printers.paperArea(PageOrientation::Portrait);
    if (!current) return papers;
    const auto same = [&](const NamedPaper& p) {
        return sameSheetSize(p.upright.paperMm, current->paperMm);
    };
    papers.erase(std::remove_if(papers.begin(), papers.end(), same), papers.end());
    return papers;
}

// Asks before a cover that leaves the printable area; true to print it.
bool printAnywayIfOutside(PrinterSystem& printers, const PrintValue& cover,
                          const PrintValue& toPrint, const UiText& texts,
                          const CorrectedJobCalls& calls) {
    // Without a known page or a printAnyway callback, the cover is printed without asking. The
    // suggested paper is one of the other papers that holds the cover's trim, turned when the job
    // is landscape. The current sheet size is also passed to paperThatHolds.
    const std::optional<PaperArea> page = printers.paperArea(toPrint.orientation);
    if (!page || !calls.printAnyway) return true;
    const std::vector<ZoneOverrun> outside = zonesOutside(toPrint, page->printableMm.size());
    if (outside.empty()) return true;
    const QString paper =
        paperThatHolds(coverTrim(cover).size(), toPrint.orientation == PageOrientation::Landscape,
                       otherPapers(printers), page->paperMm);
    return calls.printAnyway(overrunWarning(outside, texts, paper));
}

}  // namespace

// The file is read on every call, so a correction stored by the calibration dialog applies to the
// next preview or job. Paper placement and the correction both use the page for the cover's own
// orientation.
PrintValue correctedForCurrentPrinter(PrinterSystem& printers, const AppFolder& folder,
                                      const PrintValue& cover, QStringList* warnings) {
    const PrinterCalibrations store =
        PrinterCalibrations::read(folder.printerCorrectionsFile(), warnings);
    const std::optional<PaperArea> page = printers.paperArea(cover.orientation);
    return corrected(printers, placedOnPaper(printers, cover, page), page,
                     store.forQueue(printers.currentPrinterName()));
}

// An unknown page gives an origin of (0, 0), so the layout is drawn from the surface's own origin.
// No surface from beginJob gives NoPage, and any failed drawing step gives StepFailed.
CalibrationPageResult printCalibrationPage(PrinterSystem& printers, const UiText& texts) {
    // Drawn from the paper's edges: where the queue's printable area starts.
    const std::optional<PaperArea> page =
        printers.paperArea(printers.jobOrientation().value_or(PageOrientation::Portrait));
    const QPointF origin = page ? page->printableMm.topLeft() : QPointF();
    std::unique_ptr<PrintSurface> surface = printers.beginJob();
    if (!surface) return CalibrationPageResult::NoPage;
    return drawCalibrationPage(*surface, origin, texts) ? CalibrationPageResult::Printed
                                                        : CalibrationPageResult::StepFailed;
}

CorrectedJobResult printCorrectedCover(PrinterSystem& printers, const AppFolder& folder,
                                       const UiText& texts, const PrintValue& cover,
                                       const CorrectedJobCalls& calls) {
    // Reports a failed step only when the caller gave a stepFailed callback.
    const auto failed = [&] {
        if (calls.stepFailed) calls.stepFailed();
    };
    QStringList warnings;
    // The print dialog may have turned the page the model lays out.
    PrintValue onJobPage = cover;
    // Without an orientation from the job, the page is taken as portrait.
    onJobPage.orientation = printers.jobOrientation().value_or(PageOrientation::Portrait);
    const PrintValue toPrint =
        correctedForCurrentPrinter(printers, folder, onJobPage, &warnings);
    if (calls.fileWarning)
        for (const QString& w : warnings) calls.fileWarning(w);
    // The check measures the corrected cover against the printable area of the job's page. The
    // paper suggestion uses the uncorrected cover's trim instead.
    if (!printAnywayIfOutside(printers, cover, toPrint, texts, calls))
        return CorrectedJobResult::Cancelled;
    const QString paper = printers.paperInsteadOfA4();
    if (!paper.isEmpty() && calls.notify) calls.notify(texts[TextId::NoA4Paper].arg(paper));
    std::unique_ptr<PrintSurface> surface = printers.beginJob();
    StampaCopertina(toPrint, surface.get(), failed);
    // StampaCopertina runs whether or not beginJob gave a surface. The result tells only whether a
    // surface was obtained, not whether any steps failed.
    return surface ? CorrectedJobResult::Sent : CorrectedJobResult::NotSent;
}

}  // namespace vsm
