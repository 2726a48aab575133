// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/PaperSheets.h"

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace vsm {

class PrintSurface;

// How a page lies: upright, or turned a quarter with its long side across.
enum class PageOrientation { Portrait = 1, Landscape = 2 };

// A sheet of paper and the part of it a printer reaches, in millimetres from the
// paper's top-left corner, turned the way the job prints.
struct PaperArea {
    QSizeF paperMm;
    QRectF printableMm;
};

// A paper a printer takes, upright, by the name the printer gives it.
struct NamedPaper {
    QString name;
    PaperArea upright;
    bool isDefault = false;  // the printer's own default paper
};

// The installed printers and the one the next job goes to, with the settings that
// apply to that job. Print quality codes: -4 high, -3 medium, -2 low, -1 draft.
class PrinterSystem {
public:
    virtual ~PrinterSystem() = default;
    // Installed printers in the system's order.
    virtual QStringList printerNames() = 0;
    // The user's default printer as the system names it; empty when there is none.
    virtual QString defaultPrinterName() = 0;
    // Makes an installed printer the one that later jobs use.
    virtual bool setCurrentPrinter(const QString& name) = 0;
    virtual QString currentPrinterName() = 0;
    // Makes the printer the user's default, so the next opening preselects it.
    virtual bool makeDefault(const QString& name) = 0;
    virtual int printQuality() = 0;
    // Fails for a code the current printer does not accept.
    virtual bool setPrintQuality(int code) = 0;
    virtual void setOrientation(PageOrientation orientation) = 0;
    virtual void setCopies(int copies) = 0;
    // A surface on the current printer for one job; nothing without a printer.
    virtual std::unique_ptr<PrintSurface> beginJob() = 0;
    // The current printer's paper and printable area for a job in that
    // orientation, without changing the job; nothing without a printer.
    virtual std::optional<PaperArea> paperArea(PageOrientation orientation) = 0;
    // The paper the current printer prints on because it cannot take A4 and none
    // was chosen; empty when it takes A4 or a paper was chosen.
    virtual QString paperInsteadOfA4() { return {}; }
    // The paper the current printer's jobs go on, upright, by the name the printer
    // gives it; nothing without a printer or when the system does not tell.
    virtual std::optional<NamedPaper> chosenPaper() { return std::nullopt; }
    // Makes the current printer print on its paper of that upright size; false when
    // it takes none such. Choosing a printer starts it on A4 when it takes A4, else
    // on its default paper.
    virtual bool choosePaper(QSizeF uprightMm) {
        (void)uprightMm;
        return false;
    }
    // The orientation the next job prints in; nothing when it is not known.
    virtual std::optional<PageOrientation> jobOrientation() { return std::nullopt; }
    // Every paper the current printer takes; empty when it does not say.
    virtual std::vector<NamedPaper> papers() { return {}; }
};

}  // namespace vsm
