// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CupsPrinterSystem.h"
#include "model/CoverCatalogue.h"
#include "print/PainterPrintSurface.h"
#include "print/PrintChoice.h"

#include <gtest/gtest.h>
#include <QPageSize>
#include <QPrintEngine>

using namespace vsm;

namespace {

// The sizes are printer resolutions in dots per inch across and down.
const QSize k1200(1200, 1200), k600(600, 600), k300(300, 300), k600x300(600, 300);
const QString kCiQueue = QStringLiteral("Vessomar-PDF");

}  // namespace

TEST(CupsQuality, CodesMapOntoWhatTheDestinationReports) {
    // The first list holds the print-quality values a destination reports (3, 4 and 5 are draft,
    // normal and high in IPP), and the second holds its resolutions.
    const CupsQualitySupport allThree{{3, 4, 5}, {}};
    const CupsQualitySupport normalOnly{{4}, {k600}};  // print-quality wins over resolutions
    const CupsQualitySupport threeResolutions{{}, {k1200, k600, k300}};
    const CupsQualitySupport oneResolution{{}, {k600}};
    const CupsQualitySupport nothing{};
    // An empty printQuality means the code is refused and no choice is returned. A printQuality of
    // 0 with a resolution means the resolution is used, and 0 with an empty size means nothing is
    // set: "resolutions, medium" gives the middle 600 dpi, and draft gives the lowest, 300 dpi.
    const struct {
        const char* name;
        const CupsQualitySupport& support;
        int code;
        std::optional<int> printQuality;
        std::optional<QSize> resolution;
    } cases[] = {
        {"high", allThree, -4, 5, QSize()},
        {"medium", allThree, -3, 4, QSize()},
        {"low", allThree, -2, 3, QSize()},
        {"draft", allThree, -1, 3, QSize()},
        {"normal only, high", normalOnly, -4, {}, {}},
        {"normal only, medium", normalOnly, -3, 4, QSize()},
        {"normal only, draft", normalOnly, -1, {}, {}},
        {"resolutions, high", threeResolutions, -4, 0, k1200},
        {"resolutions, medium", threeResolutions, -3, 0, k600},
        {"resolutions, low", threeResolutions, -2, 0, k300},
        {"resolutions, draft", threeResolutions, -1, 0, k300},
        {"one resolution, high", oneResolution, -4, 0, k600},
        {"one resolution, medium", oneResolution, -3, {}, {}},
        {"one resolution, low", oneResolution, -2, {}, {}},
        {"one resolution, draft", oneResolution, -1, 0, k600},
        {"nothing reported", nothing, -2, 0, QSize()},
        {"not a code", nothing, 0, {}, {}},
        {"not a code", allThree, -5, {}, {}},
    };
    for (const auto& c : cases) {
        const std::optional<CupsQualityChoice> choice = cupsQualityFor(c.code, c.support);
        ASSERT_EQ(choice.has_value(), c.printQuality.has_value()) << c.name;
        // A refused code has no fields to compare, and the check just before it has already
        // confirmed that a refusal was expected.
        if (!choice) continue;
        EXPECT_EQ(choice->printQuality, *c.printQuality) << c.name;
        EXPECT_EQ(choice->resolution, *c.resolution) << c.name;
    }
}

// Whatever the machine has (no scheduler, no queues or some), names that are not
// installed are refused without a hang.
TEST(CupsPrinterSystem, RefusesPrintersThatAreNotInstalled) {
    // This test runs on any machine. The checks before the early return hold whatever queues
    // exist; the ones after it hold only where no queue is installed.
    CupsPrinterSystem cups(&PainterPrintSurface::on);
    const QString missing = QStringLiteral("No such queue 7f3c");
    EXPECT_FALSE(cups.printerNames().contains(missing));
    EXPECT_FALSE(cups.setCurrentPrinter(missing));
    EXPECT_FALSE(cups.setCurrentPrinter(QString()));
    EXPECT_FALSE(cups.makeDefault(missing));
    // Even with no queue chosen, the printer's page stays A4.
    EXPECT_EQ(cups.printer().pageLayout().pageSize().id(), QPageSize::A4);
    if (!cups.printerNames().isEmpty()) return;
    EXPECT_TRUE(cups.defaultPrinterName().isEmpty());
    EXPECT_TRUE(cups.currentPrinterName().isEmpty());
    for (int code = -4; code <= -1; ++code) EXPECT_FALSE(cups.setPrintQuality(code)) << code;
    EXPECT_FALSE(cups.beginJob());
}

// Runs where the CI's cups-pdf queue is installed.
TEST(CupsPrinterSystem, PreparesAJobOnAnInstalledQueue) {
    CupsPrinterSystem cups(&PainterPrintSurface::on);
    if (!cups.printerNames().contains(kCiQueue)) GTEST_SKIP() << "no " << kCiQueue.toStdString();
    ASSERT_TRUE(cups.setCurrentPrinter(kCiQueue));
    EXPECT_EQ(cups.currentPrinterName(), kCiQueue);
    EXPECT_EQ(cups.printer().printerName(), kCiQueue);

    // The codes are tried from -4 to -1, so the quality left set is the last one accepted.
    QList<int> accepted;
    for (int code = -4; code <= -1; ++code)
        if (cups.setPrintQuality(code)) accepted << code;
    ASSERT_FALSE(accepted.isEmpty());
    EXPECT_EQ(cups.printQuality(), accepted.last());
    // A code of 0 is outside the range from -4 to -1; refusing it must leave the earlier quality
    // in place.
    EXPECT_FALSE(cups.setPrintQuality(0));
    EXPECT_EQ(cups.printQuality(), accepted.last()) << "a refused code changes nothing";

    cups.setOrientation(PageOrientation::Portrait);
    cups.setCopies(3);
    EXPECT_EQ(cups.printer().pageLayout().orientation(), QPageLayout::Portrait);
    EXPECT_EQ(cups.printer().copyCount(), 3);
    EXPECT_TRUE(cups.beginJob());
    // The job's options are read back from the print engine: the list must have two entries, and
    // the first must be the option name "print-quality".
    const QStringList options = cups.printer()
                                    .printEngine()
                                    ->property(QPrintEngine::PrintEnginePropertyKey(0xfe00))
                                    .toStringList();
    // The scheduler reports print-quality for every queue, so the job carries it.
    ASSERT_EQ(options.size(), 2) << options.join(',').toStdString();
    EXPECT_EQ(options[0], "print-quality");
}

// A queue starts on A4 when it takes A4, else on its default; another of its
// papers can be chosen, one it lacks cannot. The print dialog's list is the five
// sheets the queue takes. tools/start-cups.sh makes both queues.
TEST(CupsPrinterSystem, ChoosesAPaperTheQueueTakesAndTheDialogListsThem) {
    CupsPrinterSystem cups(&PainterPrintSurface::on);
    const struct {
        const char* queue;
        const char* startsOn;
        bool saysWhyNotA4;
        QStringList listed;
    } cases[] = {
        {"Vessomar-PS-Margins", "a4", false, {"a4", "letter", "legal", "a3", "tabloid"}},
        {"Vessomar-Letter-Only", "letter", true, {"letter", "legal", "a3", "tabloid"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.queue);
        // GTEST_SKIP leaves the whole test, so if one queue is missing, the other case is not
        // checked either.
        if (!cups.printerNames().contains(c.queue)) GTEST_SKIP() << "no " << c.queue;
        ASSERT_TRUE(cups.setCurrentPrinter(c.queue));
        ASSERT_TRUE(cups.chosenPaper());
        EXPECT_EQ(paperSheetOfSize(cups.chosenPaper()->upright.paperMm)->key, c.startsOn);
        // paperInsteadOfA4 is non-empty only when the queue could not take A4 and another paper
        // was chosen instead.
        EXPECT_EQ(!cups.paperInsteadOfA4().isEmpty(), c.saysWhyNotA4);

        // The dialog's paper list is built from a Platform whose printer system is this CUPS one,
        // so it shows what the current queue reports.
        PrintDialogState state;
        Platform platform;
        platform.printers = &cups;
        PrintChoice choice(platform, state, kPortrait);
        choice.listPapers();
        QStringList listed;
        for (const PrintChoice::PaperEntry& e : choice.papers())
            listed << paperSheetOfSize(e.uprightMm)->key;
        EXPECT_EQ(listed, c.listed);
        // paperIndex must point at the sheet the queue started on, so the dialog opens on the
        // paper that is actually chosen.
        EXPECT_EQ(listed.value(choice.paperIndex()), c.startsOn);

        const PaperSheet& legal = *paperSheetNamed("legal");
        // Legal is in both queues' lists, so choosing it must succeed, and afterwards it counts as
        // a choice rather than a fallback.
        ASSERT_TRUE(cups.choosePaper(legal.uprightMm));
        EXPECT_TRUE(sameSheetSize(cups.paperArea(PageOrientation::Portrait)->paperMm, legal.uprightMm));
        EXPECT_TRUE(sameSheetSize(cups.chosenPaper()->upright.paperMm, legal.uprightMm));
        EXPECT_TRUE(cups.paperInsteadOfA4().isEmpty()) << "Legal was chosen, not fallen back on";
        // A 100 × 100 mm sheet is in neither queue's list, so it is refused and Legal stays
        // chosen.
        EXPECT_FALSE(cups.choosePaper(QSizeF(100, 100)));
        EXPECT_TRUE(sameSheetSize(cups.chosenPaper()->upright.paperMm, legal.uprightMm));
    }
}
