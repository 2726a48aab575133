// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Platform.h"

#include <QSizeF>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace vsm {

// What the print dialog keeps for the life of the program.
struct PrintDialogState {
    std::int16_t printQualityIndex = 0;  // list position selected when the list is filled
};

// The message ImpostaStampante shows when choosing a printer fails.
QString printerChoiceErrorText(int number, const QString& description);

// Makes the installed printer of that name (any letter case) current and the
// user's default. False when no installed printer has that name, or when the
// choice fails (which is reported in a message).
bool ImpostaStampante(PrinterSystem& printers, MessagePrompts& prompts, QWidget* owner,
                      const QString& name);

// The print dialog's choices without its window: the printer, the qualities it
// accepts, the orientation and the copies. The dialog shows this state and
// forwards the user's events; printing hands the choices to the job.
class PrintChoice {
public:
    // What the printer box shows after its text changed.
    struct TextOutcome {
        std::optional<QString> shows;  // the printer the text chose, spelled as installed
    };

    // A platform without prompts keeps its messages silent. The model's orientation
    // text gives the page's first orientation. messageOwner is the window that failure messages belong to.
    PrintChoice(const Platform& platform, PrintDialogState& state,
                const QString& modelOrientation, QWidget* messageOwner = nullptr);

    // --- Printer ---
    QStringList installedPrinters() const { return printers_.printerNames(); }
    // The user's default by name: an entry "name,driver,port" names it before its first comma.
    QString defaultPrinter() const;
    // ImpostaStampante on this choice's printers.
    bool choosePrinter(const QString& name);
    // The printer the dialog opens on, made current: the user's default when it is
    // installed (and it stays the default), else the first installed printer, which
    // becomes the default only when the user chooses it. Returns the current
    // printer's name, the one the box must show.
    QString openOnStartingPrinter();
    // Whether the box's text names the printer that prints: a job waits until it does.
    bool boxNamesCurrentPrinter(const QString& boxText) const;
    // The printer box's text changed. A blank text chooses the first printer, an
    // exact name that printer, anything else none; then the qualities are probed
    // again and the current printer becomes the default.
    TextOutcome printerTextChanged(const QString& text);
    QString chosenPrinter() const { return printers_.currentPrinterName(); }

    // --- Quality ---
    // Asks the current printer which codes it accepts, best first, and selects the
    // remembered list position when the list has it.
    void probeQualities();
    const std::vector<int>& qualities() const { return qualities_; }
    int qualityIndex() const { return qualityIndex_; }  // -1: none selected
    void chooseQuality(int index);
    // The interface text that names a quality code.
    static int qualityTextNumber(int code);

    // --- Paper ---
    // One entry of the paper list: the name shown and the upright size.
    struct PaperEntry {
        QString shown;
        QSizeF uprightMm;
    };
    // The sheets among A4, Letter, Legal, A3 and Tabloid that the current printer
    // takes, in that order, then its default paper when that is none of them; the
    // paper it starts on (A4 when it takes it, else its default) selected.
    // Choosing a printer lists them again.
    void listPapers();
    const std::vector<PaperEntry>& papers() const { return papers_; }
    int paperIndex() const { return paperIndex_; }  // -1: none selected
    // The user picked an entry: the printer prints on it from now on.
    void choosePaper(int index);

    // --- Orientation and copies ---
    PageOrientation orientation() const { return orientation_; }
    void toggleOrientation();
    // The copies a text asks for: its leading number rounded half to even, when that
    // is at least 1 and fits; nothing otherwise, which leaves the job's copies alone.
    static std::optional<std::int16_t> copiesFrom(const QString& text);

    // Printing: the paper, the orientation and the copies go to the job.
    void applyToJob(const QString& copiesText);
    // Before printing, one question naming every warning (a picture that prints
    // soft, lines that do not fit) and asking whether to print anyway; true when
    // there is none or the user says yes.
    bool askBeforePrinting(const QString& title, const QStringList& warnings,
                          const QString& printAnyway);

private:
    std::optional<QString> chooseFromText(const QString& text);
    bool accepts(int code);
    int listedIndex(const NamedPaper& paper);

    PrinterSystem& printers_;
    MessagePrompts& prompts_;
    QuestionPrompts* questions_;  // none: print without asking
    PrintDialogState& state_;
    QWidget* messageOwner_;
    std::vector<int> qualities_;
    int qualityIndex_ = -1;
    std::vector<PaperEntry> papers_;
    int paperIndex_ = -1;
    bool paperPicked_ = false;  // by the user, since the list was filled
    PageOrientation orientation_;
};

}  // namespace vsm
