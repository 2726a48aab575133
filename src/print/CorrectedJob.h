// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Platform.h"
#include "print/PrintValue.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace vsm {

struct AppFolder;
class UiText;

// What a cover job asks of whoever started it.
struct CorrectedJobCalls {
    // The cover reaches outside the printable area: the warning text; true prints anyway.
    std::function<bool(const QString& warning)> printAnyway;
    // Something the user should know: the paper used instead of A4.
    std::function<void(const QString& notice)> notify;
    // A hand-edited Printers.ini value that was ignored.
    std::function<void(const QString& warning)> fileWarning;
    // A print step failed (once per step).
    std::function<void()> stepFailed;
};

// NotSent: the printer gave no page, so each step was reported as failed.
enum class CorrectedJobResult { Sent, Cancelled, NotSent };

// The cover as the current printer must be told it for a page in the cover's
// orientation: centred on the sheet when the printer prints on paper other than
// A4, then with that queue's stored correction (the folder's Printers.ini)
// applied on the upright sheet. What a job prints and the preview shows.
// Without a printer only the correction of no queue applies, which changes
// nothing. Ignored hand-edited values go to warnings.
PrintValue correctedForCurrentPrinter(PrinterSystem& printers, const AppFolder& folder,
                                      const PrintValue& cover, QStringList* warnings);

// Prints a cover on the current printer with that printer's stored correction
// (the folder's Printers.ini), on a page turned as the job was set: the
// window's print command and vessomar-render --printer both go this way.
CorrectedJobResult printCorrectedCover(PrinterSystem& printers, const AppFolder& folder,
                                       const UiText& texts, const PrintValue& cover,
                                       const CorrectedJobCalls& calls);

enum class CalibrationPageResult { Printed, NoPage, StepFailed };

// Prints the calibration page on the current printer, uncorrected, from the
// paper's edges: the calibration dialog and vessomar-render --calibration-page
// --printer both go this way.
CalibrationPageResult printCalibrationPage(PrinterSystem& printers, const UiText& texts);

}  // namespace vsm
