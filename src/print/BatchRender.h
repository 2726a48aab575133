// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Platform.h"
#include "print/CoverPage.h"
#include "settings/UiText.h"
#include "title/BackText.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace vsm {

struct Session;

// A render job, as vessomar-render drives it: a project's cover into a PDF or
// PNG file, or onto a printer, the same way the print command does; or the
// printer calibration page.
// The back text's style as the command line sets it; what is not given stays
// as the project has it.
struct BackTextOptions {
    std::optional<QString> fontName;
    std::optional<double> pointSize;
    std::optional<bool> bold, italic, shrinkToFit, totalTime;
    std::optional<StoredColour> colour;
    std::optional<TextAlignment> alignment;
    std::optional<int> columns;

    void applyTo(BackText& text) const;
};

struct RenderRequest {
    QString project;
    QString output;
    int model = -1;  // -1: the project's own
    bool outline = false;
    int dpi = kPdfPictureDpi;  // of a PNG page, and of the pictures in a PDF
    double marginsMm = 0;  // the printable area's offset from the paper's corner
    // The sheet of a file, or the paper chosen on the printer; none: A4, and on a
    // printer its own choice. On a sheet other than A4 the cover is centred.
    std::optional<PaperSheet> paper;
    QString printer;  // a CUPS queue printed on instead of a file
    int copies = 1;
    std::optional<int> quality;  // -4 high .. -1 draft; the printer's own without
    std::optional<PageOrientation> orientation;  // the model's without
    bool calibrationPage = false;
    // Over Output.ini's choices: the bleed, crop marks, disc clipping and hole.
    std::optional<double> bleedMm;
    std::optional<bool> cropMarks;  // --crop-marks or --no-crop-marks
    std::optional<bool> clipDiscs;  // --clip-discs or --no-clip-discs
    std::optional<double> holeMm;
    // The back text for this render: the lines of a UTF-8 text file, or a track
    // list read from a folder of music files or a CUE sheet; and its style.
    QString backTextFile;
    QString tracksFrom;
    BackTextOptions backText;
    // Fills the composition after the project is read, or, without a project, an
    // empty one for the --model given (else the window's last model). A result
    // other than 0 ends the job with it, error saying why.
    std::function<int(Session& session, QString* error)> fill;
};

// The interface texts of the language the program folder's settings choose.
UiText interfaceTexts(const QString& appFolder);

// Renders with the program folder's catalogue and language, and returns 0 when
// done, 1 when the project or a picture cannot be read, 2 for an unknown model or
// printer, an option the printer refuses (a paper it does not take among them) or
// a page too large, 3 when the output
// cannot be written or a print step failed. Messages go to error,
// notes that do not stop the job (such as a cover outside the printable area)
// to notes. A printer request is refused by the null printer system.
int renderCover(const RenderRequest& request, const QString& appFolder, QString* error,
                PrinterSystem& printers = nullPrinterSystem(), QStringList* notes = nullptr);

}  // namespace vsm
