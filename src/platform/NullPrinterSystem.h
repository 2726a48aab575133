// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/PrinterSystem.h"
#include "platform/PrintSurface.h"

namespace vsm {

// The printers of a platform that has none: nothing is installed, nothing can be
// chosen, and a job gets no surface.
class NullPrinterSystem : public PrinterSystem {
public:
    QStringList printerNames() override { return {}; }
    QString defaultPrinterName() override { return {}; }
    bool setCurrentPrinter(const QString&) override { return false; }
    QString currentPrinterName() override { return {}; }
    bool makeDefault(const QString&) override { return false; }
    int printQuality() override { return 0; }
    bool setPrintQuality(int) override { return false; }
    void setOrientation(PageOrientation) override {}
    void setCopies(int) override {}
    std::unique_ptr<PrintSurface> beginJob() override { return nullptr; }
    std::optional<PaperArea> paperArea(PageOrientation) override { return std::nullopt; }
};

// The one null printer system, which holds no state.
inline PrinterSystem& nullPrinterSystem() {
    static NullPrinterSystem none;
    return none;
}

}  // namespace vsm
