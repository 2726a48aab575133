// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Platform.h"
#include "platform/PrintSurface.h"
#include "support/RecordingSurface.h"

#include <QList>
#include <QMap>
#include <QStringList>
#include <memory>
#include <optional>
#include <stdexcept>

namespace vsm::test {

// Hands every operation on to a surface that outlives the job.
struct RelaySurface : PrintSurface {
    explicit RelaySurface(PrintSurface& to) : to_(to) {}
    bool setScaleToMillimetres() override { return to_.setScaleToMillimetres(); }
    bool paintPicture(const ComposedPicture& p, const MmRect& rect) override {
        return to_.paintPicture(p, rect);
    }
    bool lineBox(const MmRect& rect) override { return to_.lineBox(rect); }
    bool circle(const QPointF& c, double r) override { return to_.circle(c, r); }
    bool ellipse(const MmRect& bounds) override { return to_.ellipse(bounds); }
    bool line(const QPointF& a, const QPointF& b, double w) override { return to_.line(a, b, w); }
    std::optional<double> scaleWidth() override { return to_.scaleWidth(); }
    std::optional<double> scaleHeight() override { return to_.scaleHeight(); }
    std::optional<double> textWidth(const QString& t) override { return to_.textWidth(t); }
    std::optional<double> textHeight(const QString& t) override { return to_.textHeight(t); }
    bool setCurrentPosition(const QPointF& mm) override { return to_.setCurrentPosition(mm); }
    bool print(const QString& t) override { return to_.print(t); }
    bool text(const MmRect& b, const QString& t, const TextStyle& s) override {
        return to_.text(b, t, s);
    }
    bool endDoc() override { return to_.endDoc(); }

private:
    PrintSurface& to_;
};

// Installed printers, the user's default and the job settings, all in memory.
struct FakePrinterSystem : PrinterSystem {
    QStringList installed;
    QString defaultName;                           // what the system reports as default
    QList<int> acceptedQualities{-4, -3, -2, -1};  // by the current printer; none without one
    QString current;
    QStringList madeDefault;  // every makeDefault call, in order
    int quality = -3;
    std::optional<PageOrientation> orientation;  // empty until set
    std::optional<int> copies;               // empty until set
    QStringList refused;                     // setCurrentPrinter answers false for these
    QString selectionThrows;                 // when set, setCurrentPrinter throws this text
    bool givesSurface = false;               // beginJob draws on surface
    int jobs = 0;
    RecordingSurface surface;  // what every job drew
    std::optional<PaperArea> paper;  // the current printer's, as set; never turned
    std::optional<PaperArea> turnedPaper;  // for a landscape page, when set
    std::vector<NamedPaper> paperList;  // what papers() reports
    std::optional<NamedPaper> chosen;   // what chosenPaper() reports; choosePaper sets it
    // A printer's papers: choosing that printer lists them and starts on A4 when
    // it takes A4, else on the one marked default (the first when none is).
    QMap<QString, std::vector<NamedPaper>> papersOf;

    QStringList printerNames() override { return installed; }
    QString defaultPrinterName() override { return defaultName; }
    bool setCurrentPrinter(const QString& name) override {
        if (!selectionThrows.isEmpty()) throw std::runtime_error(selectionThrows.toStdString());
        if (!installed.contains(name) || refused.contains(name)) return false;
        current = name;
        if (papersOf.contains(name)) startOnA4OrDefault(papersOf.value(name));
        return true;
    }
    void startOnA4OrDefault(const std::vector<NamedPaper>& papers) {
        paperList = papers;
        chosen.reset();
        for (const NamedPaper& p : papers)
            if (isA4Size(p.upright.paperMm)) take(p);
        for (const NamedPaper& p : papers)
            if (!chosen && p.isDefault) take(p);
        if (!chosen && !papers.empty()) take(papers.front());
    }
    // The paper becomes the current printer's sheet, turned a quarter anticlockwise
    // for a landscape page as CUPS prints it.
    void take(const NamedPaper& p) {
        chosen = p;
        paper = p.upright;
        const QRectF& r = p.upright.printableMm;
        turnedPaper = PaperArea{p.upright.paperMm.transposed(),
                                QRectF(p.upright.paperMm.height() - r.bottom(), r.left(),
                                       r.height(), r.width())};
    }
    QString currentPrinterName() override { return current; }
    bool makeDefault(const QString& name) override {
        madeDefault << name;
        defaultName = name;
        return true;
    }
    int printQuality() override { return quality; }
    bool setPrintQuality(int code) override {
        if (current.isEmpty() || !acceptedQualities.contains(code)) return false;
        quality = code;
        return true;
    }
    void setOrientation(PageOrientation o) override { orientation = o; }
    void setCopies(int n) override { copies = n; }
    std::unique_ptr<PrintSurface> beginJob() override {
        ++jobs;
        if (!givesSurface) return nullptr;
        return std::make_unique<RelaySurface>(surface);
    }
    std::optional<PaperArea> paperArea(PageOrientation o) override {
        if (current.isEmpty()) return std::nullopt;
        return o == PageOrientation::Landscape && turnedPaper ? turnedPaper : paper;
    }
    std::optional<PageOrientation> jobOrientation() override { return orientation; }
    std::vector<NamedPaper> papers() override { return paperList; }
    std::optional<NamedPaper> chosenPaper() override {
        if (current.isEmpty()) return std::nullopt;
        return chosen;
    }
    int paperChoices = 0;  // choosePaper calls that took a paper
    bool choosePaper(QSizeF uprightMm) override {
        for (const NamedPaper& p : paperList) {
            if (current.isEmpty() || !sameSheetSize(p.upright.paperMm, uprightMm)) continue;
            take(p);
            ++paperChoices;
            return true;
        }
        return false;
    }
};

}  // namespace vsm::test
