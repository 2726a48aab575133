// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/BatchRender.h"

#include "model/CoverBackText.h"
#include "settings/TrackImportTexts.h"
#include "tracks/TrackImport.h"

#include "model/Session.h"

#include "common/Rounding.h"
#include "common/Units.h"
#include "model/ModelScale.h"
#include "model/PictureFit.h"
#include "model/Refresh.h"
#include "model/Zones.h"
#include "print/CorrectedJob.h"
#include "print/CoverPage.h"
#include "print/CalibrationPage.h"
#include "print/PrintableAreaCheck.h"
#include "print/SessionPrintValue.h"
#include "common/TextFile.h"
#include "project/ProjectFile.h"
#include "title/TitleFit.h"

#include <QFileInfo>
#include <QImage>
#include <QLocale>
#include <QSaveFile>
#include <cmath>

namespace vsm {

namespace {

// Only a case-insensitive ".png" ending writes a PNG; any other name, or none, writes a PDF.
bool isPng(const QString& path) { return path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive); }

// The model the cover is rendered for: the override, else the project's last line.
int modelOf(const RenderRequest& r) {
    if (r.model >= 0) return r.model;
    const auto lines = TextFile::readLines(r.project);
    // Without an override, the project is read as text. Its last line is rounded half to even
    // ("2.5" gives 2, "3.5" gives 4). A file that cannot be read or is shorter than
    // ProjectFile::kLines gives -1.
    return lines && lines->size() >= ProjectFile::kLines
               ? int(roundHalfEven(lines->at(ProjectFile::kLines - 1).trimmed().toDouble()))
               : -1;
}

// Pixels per inch the pictures are sent at: the page's, at most the print limit.
double pictureDpi(const RenderRequest& r) {
    // Example: a 600 dpi page sends its pictures at 600 dpi only if kMaxPicturePixelsPerInch
    // allows it.
    return std::min<double>(r.dpi, kMaxPicturePixelsPerInch);
}

// Pixels the pictures need at most: the widest zone at the pictures' resolution,
// rounded up so that no zone gets fewer. Slim covers are cut from a picture made
// for the full box.
QSize picturePixelsNeeded(const Session& s, const RenderRequest& r) {
    const int model = modelOf(r);
    const CoverModel* m = s.catalogue.model(model);
    const CoverModel* box = referenceBox(s.catalogue);
    // An empty size is returned when the model or the reference box is not in the catalogue.
    if (!m || !box) return {};
    // The reference box's zone-1 width is included so that a slim model's pictures are large
    // enough for the full box. At 300 dpi, a 120 mm width needs 120 × 300 / 25.4 = 1417.3, which
    // is rounded up to 1418 px.
    const double w = std::max({m->zone1Width, m->zone2Width, box->zone1Width});
    const double h = std::max(m->zone1Height, m->zone2Height);
    const double pxPerMm = pictureDpi(r) / kMmPerInch;
    return QSize(int(std::ceil(w * pxPerMm)), int(std::ceil(h * pxPerMm)));
}

// The back text the command line gives, over the project's. A track import's
// unreadable files are notes; an import that finds no track stops the render.
bool setBackText(Session& s, const RenderRequest& r, QString* error, QStringList* notes) {
    if (!r.backTextFile.isEmpty()) {
        // Files over 1 MiB are refused by size before any read, with the same message as an
        // unreadable file.
        constexpr qint64 kLargestBackText = 1 << 20;
        const auto lines = QFileInfo(r.backTextFile).size() > kLargestBackText
                               ? std::nullopt
                               : TextFile::readLines(r.backTextFile);
        if (!lines) {
            *error = QStringLiteral("cannot read the back text %1").arg(r.backTextFile);
            return false;
        }
        s.backText.text = lines->join(QLatin1Char('\n'));
    }
    // Read after the back text file, so a track list replaces that file's text.
    if (!r.tracksFrom.isEmpty()) {
        const ImportedTracks imported = importTracks({r.tracksFrom});
        // Problem notes are added before the empty check, so they are reported even when the job
        // stops.
        if (notes) *notes << importProblemTexts(imported, s.uiText);
        if (imported.tracks.empty()) {
            *error = QStringLiteral("no tracks could be read from %1").arg(r.tracksFrom);
            return false;
        }
        s.backText.text = importedTrackLines(imported, s.uiText).join(QLatin1Char('\n'));
    }
    // Style options are applied last, over the project's style whatever the source of the text.
    r.backText.applyTo(s.backText);
    return true;
}

bool loadSession(Session& s, const RenderRequest& r, QString* error) {
    s.readSettings();
    s.loadCatalogue();
    s.modelCount = s.catalogue.modelCount;
    s.chooseLanguageIfBlank(QLocale::system());
    s.readLanguageFile();
    if (r.project.isEmpty()) {
        // Without a project, the model is the override, else the saved model, raised to at least
        // 0.
        s.currentModel = r.model >= 0 ? r.model : qMax<int>(s.settings.savedModelIndex, 0);
        if (r.outline) s.outlineOn = true;
        return true;
    }
    const ProjectFile::ReadOutcome outcome =
        ProjectFile::read(r.project, s, s.modelCount, picturePixelsNeeded(s, r));
    // A cover is not printed from made-up pixels.
    if (!outcome.damagedPictures.isEmpty()) {
        *error = QStringLiteral("the picture %1 is damaged: only part of it could be read")
                     .arg(outcome.damagedPictures.first());
        return false;
    }
    if (!outcome.ok) {
        *error = outcome.error;
        return false;
    }
    // The session's composition is replaced only after a successful read.
    s.composition() = outcome.composition;
    if (r.model >= 0) s.currentModel = r.model;
    if (r.outline) s.outlineOn = true;
    return true;
}

// Output.ini as the window reads it, with the command line's choices over it.
void readOutputOptions(Session& s, const RenderRequest& r, QStringList* notes) {
    // Each command line choice overrides Output.ini only when it was given.
    s.readOutputOptions(notes);
    OutputOptions& o = s.output;
    if (r.bleedMm) o.bleedMm = *r.bleedMm;
    if (r.cropMarks) o.cropMarks = *r.cropMarks;
    if (r.clipDiscs) o.clipDiscs = *r.clipDiscs;
    if (r.holeMm) o.holeMm = *r.holeMm;
}

bool unknownModel(const Session& s, QString* error) {
    // The model must be found in the catalogue and its index must be below modelCount.
    if (s.catalogue.model(s.currentModel) && s.currentModel < s.catalogue.modelCount) return false;
    *error = QStringLiteral("unknown model %1").arg(s.currentModel);
    return true;
}

int failuresToExit(int failures, QString* error) {
    // Any failed step, even one, makes the exit code 3.
    if (failures == 0) return 0;
    *error = QStringLiteral("%1 print steps failed").arg(failures);
    return 3;
}

int renderPdf(const RenderRequest& r, const PaperArea& paper, const PageDrawing& draw,
              QString* error) {
    // A file that cannot be written gives 3 whatever the step failures were.
    const PageWrite outcome = writePdf(paper, pictureDpi(r), r.output, draw);
    if (!outcome.written) {
        *error = QStringLiteral("cannot write %1: %2").arg(r.output, outcome.fileError);
        return 3;
    }
    return failuresToExit(outcome.failedSteps, error);
}

int renderPng(const RenderRequest& r, const PaperArea& paper, const PageDrawing& draw,
              QString* error) {
    // A null image means the page could not be allocated at this resolution, which gives exit code
    // 2.
    QImage page = blankPage(paper, r.dpi);
    if (page.isNull()) {
        *error = QStringLiteral("a page at %1 dpi is too large").arg(r.dpi);
        return 2;
    }
    bool saved = false;
    // saved becomes true only when the callback ran and QSaveFile committed. QSaveFile replaces
    // the output only on commit, so a failed write leaves an existing file as it was.
    const int failures = drawPage(paper, &page, pictureDpi(r), draw, [&] {
        QSaveFile file(r.output);
        saved = file.open(QIODevice::WriteOnly) && page.save(&file, "PNG") && file.commit();
        return saved;
    });
    if (!saved) {
        *error = QStringLiteral("cannot write %1").arg(r.output);
        return 3;
    }
    return failuresToExit(failures, error);
}

int renderFile(const RenderRequest& r, const PaperArea& paper, const PageDrawing& draw,
               QString* error) {
    return isPng(r.output) ? renderPng(r, paper, draw, error) : renderPdf(r, paper, draw, error);
}

// The papers a printer takes, for a message.
QString paperNames(PrinterSystem& printers) {
    QStringList names;
    for (const NamedPaper& p : printers.papers()) names << p.name;
    // Duplicate names are removed; an empty list becomes "it does not say".
    names.removeDuplicates();
    return names.isEmpty() ? QStringLiteral("it does not say") : names.join(QStringLiteral(", "));
}

// The sheet of a file: the one asked for, else A4.
PaperArea fileSheet(const RenderRequest& r, PageOrientation orientation) {
    // The portrait flag comes from the orientation the caller passes in; the margins come from the
    // request.
    return sheetPaper(r.paper.value_or(a4Sheet()), orientation == PageOrientation::Portrait,
                      r.marginsMm);
}

// Chooses the queue and hands it the job's settings; 0 when it took them all.
int preparePrinter(PrinterSystem& printers, const RenderRequest& r,
                   PageOrientation orientation, QString* error) {
    // Checks go in order: the queue exists, it can be chosen, then quality, then paper. Each
    // refusal returns 2. Orientation and copies are set without a check.
    if (!printers.printerNames().contains(r.printer)) {
        const QStringList installed = printers.printerNames();
        *error = QStringLiteral("no printer queue %1; installed: %2")
                     .arg(r.printer, installed.isEmpty() ? QStringLiteral("none")
                                                         : installed.join(QStringLiteral(", ")));
        return 2;
    }
    if (!printers.setCurrentPrinter(r.printer)) {
        *error = QStringLiteral("the printer queue %1 cannot be chosen").arg(r.printer);
        return 2;
    }
    if (r.quality && !printers.setPrintQuality(*r.quality)) {
        *error = QStringLiteral("the printer %1 does not accept --quality %2")
                     .arg(r.printer).arg(*r.quality);
        return 2;
    }
    if (r.paper && !printers.choosePaper(r.paper->uprightMm)) {
        *error = QStringLiteral("the printer %1 has no %2 paper; it takes: %3")
                     .arg(r.printer, r.paper->shown, paperNames(printers));
        return 2;
    }
    // An orientation given on the command line overrides the cover's own.
    printers.setOrientation(r.orientation.value_or(orientation));
    printers.setCopies(r.copies);
    return 0;
}


int renderCalibrationPage(const RenderRequest& r, const QString& appFolder, QString* error,
                          PrinterSystem& printers) {
    const UiText texts = interfaceTexts(appFolder);
    // Each drawing reports its failed steps: 0 when the calibration page drew, else 1.
    const auto draw = [&](PrintSurface& surface, QPointF origin) {
        return drawCalibrationPage(surface, origin, texts) ? 0 : 1;
    };
    // Without a printer, the calibration page goes to a portrait file sheet.
    if (r.printer.isEmpty())
        return renderFile(r, fileSheet(r, PageOrientation::Portrait), draw, error);
    if (const int bad = preparePrinter(printers, r, PageOrientation::Portrait, error))
        return bad;
    const CalibrationPageResult printed = printCalibrationPage(printers, texts);
    // No page gives 3. A failed step counts as one failure, which also gives 3.
    if (printed == CalibrationPageResult::NoPage) {
        *error = QStringLiteral("the printer %1 gives no page to print on").arg(r.printer);
        return 3;
    }
    return failuresToExit(printed == CalibrationPageResult::StepFailed ? 1 : 0, error);
}

int printOnPrinter(const Session& s, const PrintValue& cover, const RenderRequest& r,
                   PrinterSystem& printers, QString* error, QStringList* notes) {
    if (const int bad = preparePrinter(printers, r, cover.orientation, error)) return bad;
    int failures = 0;
    CorrectedJobCalls calls;
    // Notes are dropped when the caller passes no list.
    const auto note = [notes](const QString& text) {
        if (notes) *notes << text;
    };
    calls.printAnyway = [&](const QString& warning) {
        // The last two newline-separated sections, with the question, are dropped. Returning true
        // prints anyway, so a warning never stops a batch job.
        note(warning.section(QLatin1Char('\n'), 0, -3));  // without the question
        return true;
    };
    calls.notify = note;
    calls.fileWarning = note;
    calls.stepFailed = [&] { ++failures; };
    printCorrectedCover(printers, s.folder, s.uiText, cover, calls);
    return failuresToExit(failures, error);
}

}  // namespace

namespace {

// A picture that prints soft, or a title drawn smaller to fit, is worth a note;
// the cover is made all the same.
void noteSoftPicturesAndTitles(const Session& s, QStringList* notes) {
    // Warnings only; the cover is still rendered.
    if (notes)
        *notes << softPictureWarnings(s, s.currentModel) << titleFitNotes(s.uiText, s.titleFits);
}

}  // namespace

void BackTextOptions::applyTo(BackText& t) const {
    // Each field that is given overrides the text's own; the others are left alone.
    if (fontName) t.fontName = *fontName;
    if (pointSize) t.pointSize = *pointSize;
    if (bold) t.bold = *bold;
    if (italic) t.italic = *italic;
    if (shrinkToFit) t.shrinkToFit = *shrinkToFit;
    if (totalTime) t.totalTime = *totalTime;
    if (colour) t.colour = *colour;
    if (alignment) t.alignment = *alignment;
    if (columns) t.columns = *columns;
}

UiText interfaceTexts(const QString& appFolder) {
    // A short-lived session that reads only the settings and the language, with no catalogue and
    // no project.
    Session s;
    s.folder = withWritableFiles(AppFolder{appFolder, {}});
    s.readSettings();
    s.chooseLanguageIfBlank(QLocale::system());
    s.readLanguageFile();
    return s.uiText;
}

int renderCover(const RenderRequest& r, const QString& appFolder, QString* error,
                PrinterSystem& printers, QStringList* notes) {
    // A calibration page is rendered before any project check.
    if (r.calibrationPage) return renderCalibrationPage(r, appFolder, error, printers);
    // A project is required unless fill is given with an empty project path. With neither, the
    // empty path is not a file, and the result is 1.
    if ((!r.project.isEmpty() || !r.fill) && !QFileInfo(r.project).isFile()) {
        *error = QStringLiteral("cannot read the project %1").arg(r.project);
        return 1;
    }
    Session s;
    s.folder = withWritableFiles(AppFolder{appFolder, {}});
    if (!loadSession(s, r, error)) return 1;
    if (r.fill) {
        // The model is checked before fill runs, so fill works on a catalogue model.
        if (unknownModel(s, error)) return 2;
        // A non-zero result from fill is returned as it is.
        if (const int result = r.fill(s, error); result != 0) return result;
    }
    if (!setBackText(s, r, error, notes)) return 1;
    readOutputOptions(s, r, notes);
    // Checked again because the project or fill may have changed currentModel.
    if (unknownModel(s, error)) return 2;
    // The print needs the pictures and the scale, not their places in a window.
    applyModelScaleAtLoadHeight(s);
    refreshPictures(s);
    noteSoftPicturesAndTitles(s, notes);
    if (notes) *notes << backTextHints(s, s, s.currentModel);
    const PrintValue cover = printValue(s, s.currentModel);
    // Printer output skips placedOnSheet; only file output is placed on the sheet.
    if (!r.printer.isEmpty()) return printOnPrinter(s, cover, r, printers, error, notes);
    const PaperArea paper = fileSheet(r, cover.orientation);
    const PrintValue placed = placedOnSheet(cover, paper);
    return renderFile(r, paper, coverDrawing(placed), error);
}

}  // namespace vsm
