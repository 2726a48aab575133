// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/PrintChoice.h"

#include "common/LeadingNumber.h"
#include "common/Rounding.h"
#include "print/SessionPrintValue.h"
#include "settings/TextId.h"

#include <algorithm>
#include <exception>

namespace vsm {

namespace {

// Quality codes run from -4 (best) to -1. probeQualities walks them upward, so the list it builds
// is best first.
constexpr int kHighestQuality = -4;
constexpr int kLowestQuality = -1;
constexpr int kPrinterErrorNumber = 482;  // the classic runtime number of a printer error

// This stands in when the platform has no prompts, so prompts_ is always bound to something that
// can be called.
class NoPrompts : public MessagePrompts {
public:
    void message(QWidget*, const QString&, const QString&, Icon) override {}
};

MessagePrompts& promptsOf(const Platform& platform) {
    // A single silent instance is shared by every PrintChoice built on a platform without prompts.
    static NoPrompts silent;
    return platform.prompts ? *platform.prompts : silent;
}

// Shown with OK only, under the application's own title.
void reportChoiceFailure(MessagePrompts& prompts, QWidget* owner, const QString& description) {
    prompts.message(owner, QString(), printerChoiceErrorText(kPrinterErrorNumber, description),
                    MessagePrompts::Icon::None);
}

bool makeCurrentAndDefault(PrinterSystem& printers, MessagePrompts& prompts, QWidget* owner,
                           const QString& name) {
    // Names match in any letter case, and only the first installed match is tried. When nothing
    // matches, the result is false with no message.
    for (const QString& installed : printers.printerNames()) {
        if (installed.toUpper() != name.toUpper()) continue;
        if (!printers.setCurrentPrinter(installed)) {
            // A refused switch is reported here, so the caller only sees false.
            reportChoiceFailure(prompts, owner, QStringLiteral("Printer error"));
            return false;
        }
        // The installed spelling, so that the next opening finds it case for case.
        printers.makeDefault(installed);
        return true;
    }
    return false;
}

}  // namespace

QString printerChoiceErrorText(int number, const QString& description) {
    // Fills in the number and the description, so 482 with "Printer error" reads "Error 482
    // (Printer error) in procedura ...".
    return QStringLiteral("Error %1 (%2) in procedura ImpostaStampante di Modulo Stampanti")
        .arg(QString::number(number), description);
}

bool ImpostaStampante(PrinterSystem& printers, MessagePrompts& prompts, QWidget* owner,
                      const QString& name) {
    QString failure;
    // Failures the printer system throws are turned into the same message: the exception's text in
    // the local 8-bit encoding, or "Unknown error".
    try {
        return makeCurrentAndDefault(printers, prompts, owner, name);
    } catch (const std::exception& e) {
        failure = QString::fromLocal8Bit(e.what());
    } catch (...) {
        failure = QStringLiteral("Unknown error");
    }
    reportChoiceFailure(prompts, owner, failure);
    return false;
}

PrintChoice::PrintChoice(const Platform& platform, PrintDialogState& state,
                         const QString& modelOrientation, QWidget* messageOwner)
    : printers_(*platform.printers),
      prompts_(promptsOf(platform)),
      questions_(platform.questions),
      state_(state),
      messageOwner_(messageOwner),
      orientation_(pageOrientation(modelOrientation)) {}

// --- Printer ---

QString PrintChoice::defaultPrinter() const {
    // The default may come as "name,driver,port". It is trimmed and cut at the first comma, so "
    // Office,winspool,Ne01:" gives "Office".
    return printers_.defaultPrinterName().trimmed().section(QLatin1Char(','), 0, 0);
}

bool PrintChoice::choosePrinter(const QString& name) {
    return ImpostaStampante(printers_, prompts_, messageOwner_, name);
}

QString PrintChoice::openOnStartingPrinter() {
    const QStringList names = installedPrinters();
    const QString wanted = defaultPrinter();
    // An empty default matches no printer, so the dialog falls through to the first installed one.
    const auto isDefault = [&](const QString& name) {
        return !wanted.isEmpty() && name.toUpper() == wanted.toUpper();
    };
    const auto found = std::find_if(names.begin(), names.end(), isDefault);
    // choosePrinter also makes the found printer the default again, through the same case-blind
    // match.
    if (found != names.end())
        choosePrinter(*found);
    else if (!names.isEmpty())
        printers_.setCurrentPrinter(names.first());  // shown, not yet the user's choice
    // The papers are listed after the current printer is settled, so the list shows what that
    // printer takes.
    listPapers();
    return printers_.currentPrinterName();
}

bool PrintChoice::boxNamesCurrentPrinter(const QString& boxText) const {
    const QString current = printers_.currentPrinterName();
    // With no current printer, the box counts as matching only when nothing is installed, so a job
    // does not wait for a choice that cannot be made.
    return current.isEmpty() ? installedPrinters().isEmpty() : boxText == current;
}

// Every notification is the user's: the dialog fills the box without any.
PrintChoice::TextOutcome PrintChoice::printerTextChanged(const QString& text) {
    // The order matters. The text picks the printer first, so the qualities are probed on that
    // printer, then it becomes the default and its papers are listed. When the text chose nothing,
    // the printer that was current goes through the same steps.
    TextOutcome outcome{chooseFromText(text)};
    probeQualities();
    choosePrinter(printers_.currentPrinterName());
    listPapers();
    return outcome;
}

// Unlike ImpostaStampante, the box compares letter case too.
std::optional<QString> PrintChoice::chooseFromText(const QString& text) {
    for (const QString& name : printers_.printerNames()) {
        // A blank text skips no name, so it takes the first printer. Any other text needs an
        // exact, case-sensitive match.
        if (!text.trimmed().isEmpty() && name != text) continue;
        // If the matching printer refuses, no other name is tried.
        if (!printers_.setCurrentPrinter(name)) return std::nullopt;
        return name;
    }
    return std::nullopt;
}

// --- Quality ---

void PrintChoice::probeQualities() {
    qualities_.clear();
    // The selection is reset first. A remembered position past the end of the new list leaves it
    // at -1.
    qualityIndex_ = -1;
    for (int code = kHighestQuality; code <= kLowestQuality; ++code)
        if (accepts(code)) qualities_.push_back(code);
    chooseQuality(state_.printQualityIndex);
}

// Trying a code sets it; the printer's own setting is put back after.
bool PrintChoice::accepts(int code) {
    // The printer's answer to setPrintQuality decides. The old setting is put back whether or not
    // the code was accepted.
    const int previous = printers_.printQuality();
    const bool accepted = printers_.setPrintQuality(code);
    printers_.setPrintQuality(previous);
    return accepted;
}

void PrintChoice::chooseQuality(int index) {
    // An index outside the list is ignored, and both the selection and the remembered position
    // stay as they were.
    if (index < 0 || index >= int(qualities_.size())) return;
    printers_.setPrintQuality(qualities_[size_t(index)]);
    qualityIndex_ = index;
    // Stored in the shared state, so the next opening of the dialog selects the same position.
    state_.printQualityIndex = static_cast<std::int16_t>(index);
}

int PrintChoice::qualityTextNumber(int code) {
    // Quality texts follow QualityHigh in code order: -4 gives QualityHigh itself and -1 gives the
    // entry three after it.
    return static_cast<int>(textAfter(TextId::QualityHigh, code - kHighestQuality));
}

// --- Paper ---

void PrintChoice::listPapers() {
    papers_.clear();
    paperIndex_ = -1;
    // A new list drops the user's pick, so applyToJob will not force an entry from an earlier
    // printer.
    paperPicked_ = false;
    const std::vector<NamedPaper> taken = printers_.papers();
    // A known sheet is listed when the printer takes any paper of the same upright size.
    for (const PaperSheet& sheet : paperSheets())
        if (std::any_of(taken.begin(), taken.end(), [&](const NamedPaper& p) {
                return sameSheetSize(p.upright.paperMm, sheet.uprightMm);
            }))
            papers_.push_back({sheet.shown, sheet.uprightMm});
    for (const NamedPaper& paper : taken)
        if (paper.isDefault) listedIndex(paper);
    // With no starting paper reported, nothing is selected and paperIndex_ stays -1.
    if (const std::optional<NamedPaper> start = printers_.chosenPaper())
        paperIndex_ = listedIndex(*start);
}

// Where the list holds a paper of that size, added at the end when it does not.
int PrintChoice::listedIndex(const NamedPaper& paper) {
    const QSizeF mm = paper.upright.paperMm;
    const auto found = std::find_if(papers_.begin(), papers_.end(), [&](const PaperEntry& e) {
        return sameSheetSize(e.uprightMm, mm);
    });
    if (found != papers_.end()) return int(found - papers_.begin());
    const PaperSheet* sheet = paperSheetOfSize(mm);
    // An appended entry uses the known sheet's shown name when its size matches one, otherwise the
    // printer's own name for it.
    papers_.push_back({sheet ? sheet->shown : paper.name, mm});
    return int(papers_.size()) - 1;
}

void PrintChoice::choosePaper(int index) {
    if (index < 0 || index >= int(papers_.size())) return;
    // If the printer refuses the size, the previous selection and pick flag stay as they were.
    if (!printers_.choosePaper(papers_[size_t(index)].uprightMm)) return;
    paperIndex_ = index;
    paperPicked_ = true;
}

// --- Orientation, copies and printing ---

void PrintChoice::toggleOrientation() {
    orientation_ = orientation_ == PageOrientation::Portrait ? PageOrientation::Landscape
                                                             : PageOrientation::Portrait;
}

std::optional<std::int16_t> PrintChoice::copiesFrom(const QString& text) {
    // "2.5 copies" reads as 2.5 and rounds to 2, while "3.5" rounds to 4. A text starting "0.4"
    // passes the first test but rounds to 0, so it gives nothing.
    const double number = leadingNumber(text);
    if (number <= 0) return std::nullopt;
    const std::optional<std::int16_t> copies = toIntegerHalfEven<std::int16_t>(number);
    if (copies && *copies >= 1) return copies;
    return std::nullopt;
}

void PrintChoice::applyToJob(const QString& copiesText) {
    // Again, should anything have set the printer up since; a printer left on the
    // paper it started on keeps telling why that is not A4.
    if (paperPicked_) printers_.choosePaper(papers_[size_t(paperIndex_)].uprightMm);
    printers_.setOrientation(orientation_);
    if (const auto copies = copiesFrom(copiesText)) printers_.setCopies(*copies);
}

bool PrintChoice::askBeforePrinting(const QString& title, const QStringList& warnings,
                                   const QString& printAnyway) {
    // With no warnings, or no way to ask a question, printing goes ahead. Otherwise the warnings
    // go one per line, then a blank line, then printAnyway.
    if (warnings.isEmpty() || !questions_) return true;
    return questions_->askYesNo(messageOwner_, title,
                                warnings.join(QLatin1Char('\n')) + QStringLiteral("\n\n") +
                                    printAnyway);
}

}  // namespace vsm
