// SPDX-License-Identifier: GPL-3.0-or-later
// A queue's stored correction and its paper, end to end: covers printed by
// vessomar-render's printer path onto PostScript queues with hardware margins
// (one that takes A4, one that takes only Letter and its kin), measured on the
// upright sheet of the PDF that cups-pdf writes.
#include "platform/CupsPrinterSystem.h"
#include "print/BatchRender.h"
#include "print/PainterPrintSurface.h"
#include "print/frmStampa.h"
#include "support/CupsPdfOutput.h"
#include "support/MainWindow.h"
#include "support/OutlineExpectations.h"
#include "support/PageMeasure.h"
#include "support/Pictures.h"
#include "support/TempAppFolder.h"
#include "support/WidgetEvents.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <QImageReader>
#include <QProcess>
#include <gtest/gtest.h>

using namespace vsm;

namespace {

// VESSOMAR_MARGINS_QUEUE names another queue to measure, such as a real printer's
// driver on the cups-pdf backend.
const QString kMarginsQueue = qEnvironmentVariableIsEmpty("VESSOMAR_MARGINS_QUEUE")
                                  ? QStringLiteral("Vessomar-PS-Margins")
                                  : qEnvironmentVariable("VESSOMAR_MARGINS_QUEUE");
constexpr double kDpi = 600;

const QString kLetterQueue = QStringLiteral("Vessomar-Letter-Only");

struct Correction {
    double offsetX = 0, offsetY = 0, scaleX = 100, scaleY = 100;
};

// How the job lies on the sheet, from the queue's page layouts.
struct Sheet {
    QPointF pageOrigin;     // the page's printable corner, in the job's orientation
    QSizeF page;            // the page in the job's orientation
    QPointF uprightOrigin;  // the printable corner of the upright sheet
    bool turned = false;
};

// Where an outline drawn at mm (from the page's printable corner) lands on the
// upright sheet, from the paper's corner. A turned page lies on the sheet a
// quarter turn anticlockwise, its top edge along the sheet's left edge. The
// correction was measured on the upright sheet: X across it, Y along it, scaled
// about its printable corner, then moved.
QRectF onUprightSheet(const QRectF& mm, const Sheet& sheet, const Correction& c) {
    QRectF r = mm.translated(sheet.pageOrigin);
    if (sheet.turned) r = QRectF(r.top(), sheet.page.width() - r.right(), r.height(), r.width());
    const QPointF o = sheet.uprightOrigin;
    return QRectF(o.x() + (r.x() - o.x()) * c.scaleX / 100 + c.offsetX,
                  o.y() + (r.y() - o.y()) * c.scaleY / 100 + c.offsetY, r.width() * c.scaleX / 100,
                  r.height() * c.scaleY / 100);
}

struct CalibratedPrint : ::testing::Test {
    test::TempAppFolder dir;
    CupsPrinterSystem printers{&PainterPrintSurface::on};
    CoverCatalogue catalogue;

    void SetUp() override {
        for (const QString& queue : {kMarginsQueue, kLetterQueue})
            if (!printers.printerNames().contains(queue))
                GTEST_SKIP() << "no queue " << queue.toStdString() << " (tools/start-cups.sh)";
        QImageReader::setAllocationLimit(1024);
        test::solidPicture(1200, 900, Qt::white).save(dir.path("/white.png"));
        catalogue.load(dir.folder().catalogueFile());
    }

    void store(const QString& queue, const Correction& c) {
        dir.write("/Files/Printers.ini", QStringLiteral("[%1]\r\nOffsetX=%2\r\nOffsetY=%3\r\n"
                                                        "ScaleX=%4\r\nScaleY=%5\r\n")
                                             .arg(queue)
                                             .arg(c.offsetX).arg(c.offsetY)
                                             .arg(c.scaleX).arg(c.scaleY)
                                             .toUtf8());
    }

    // Prints model m with its cut outlines on the queue and returns the upright
    // sheet as it was fed; notes gets what vessomar-render would say.
    QImage print(const QString& queue, int model, const QString& title, QStringList* notes = nullptr,
                 const PaperSheet* paper = nullptr) {
        const QString project = dir.path("/cover.vsm");
        QStringList lines = {dir.path("/white.png"), dir.path("/white.png"), dir.path("/white.png"),
                             " 0 ", "", "", "Liberation Sans", "12", " 0 ", " 0 ", " 0 ",
                             " 255 ", " 1 ", " 1 ", QStringLiteral(" %1 ").arg(model)};
        dir.write("/cover.vsm", (lines.join("\r\n") + "\r\n").toUtf8());
        RenderRequest request;
        request.project = project;
        request.model = model;
        request.outline = true;
        request.printer = queue;
        if (paper) request.paper = *paper;
        const QStringList before = test::pdfsIn(test::cupsPdfFolder());
        printers.printer().setDocName(title);
        QString error;
        QStringList said;
        EXPECT_EQ(renderCover(request, dir.path(""), &error, printers, &said), 0)
            << error.toStdString();
        if (notes) *notes = said;
        const QString pdf = test::waitForNewPdf(before, title);
        if (pdf.isEmpty()) return {};
        return test::rasterisePdf(pdf, kDpi);
    }

    Sheet sheetOfLastJob() {
        const QPageLayout layout = printers.printer().pageLayout();
        Sheet sheet;
        sheet.pageOrigin = layout.paintRect(QPageLayout::Millimeter).topLeft();
        sheet.page = layout.fullRect(QPageLayout::Millimeter).size();
        sheet.uprightOrigin = printers.paperArea(PageOrientation::Portrait)->printableMm.topLeft();
        sheet.turned = layout.orientation() == QPageLayout::Landscape;
        return sheet;
    }

    // Every outline is where it should be on the upright sheet, within 0.1 mm;
    // the worst figures are printed for the record.
    void expectOnSheet(const QImage& page, std::vector<test::ExpectedOutline> expected,
                       const Sheet& sheet, const Correction& c) {
        ASSERT_FALSE(page.isNull()) << "no PDF from cups-pdf";
        ASSERT_LT(page.width(), page.height()) << "the sheet is fed upright";
        ASSERT_GT(sheet.uprightOrigin.x(), 1.0) << "the queue's driver declares hardware margins";
        for (test::ExpectedOutline& e : expected) e.mm = onUprightSheet(e.mm, sheet, c);
        test::expectOutlinesAt(page, kDpi, expected, QPointF());
        double worst = 0;
        for (const test::ExpectedOutline& e : expected)
            if (const auto m = test::measureOutline(page, kDpi, e, QPointF())) {
                const test::OutlineError err = test::outlineError(*m, e.mm);
                worst = std::max({worst, err.position, err.size});
                std::printf("  outline expected %.2f,%.2f %.2fx%.2f measured %.2f,%.2f %.2fx%.2f\n",
                            e.mm.x(), e.mm.y(), e.mm.width(), e.mm.height(), m->x(), m->y(),
                            m->width(), m->height());
            }
        std::printf("  worst deviation %.3f mm\n", worst);
    }
};

}  // namespace

// The correction is applied on the upright sheet it was measured on: a landscape
// box, drawn on a turned page, grows by ScaleX across the sheet and by ScaleY
// along it like a portrait card; X and Y differ so that a swap shows.
TEST_F(CalibratedPrint, ZonesLandWhereTheQueuesCorrectionPutsThemOnTheSheetAndBackWhenReset) {
    const Correction stored{2.0, -1.5, 101, 99};
    for (int model : {0, 3, 14}) {
        SCOPED_TRACE(model);
        store(kMarginsQueue, stored);
        const QString tag = QStringLiteral("vessomar-cal-%1-%2").arg(getpid()).arg(model);
        const QImage corrected = print(kMarginsQueue, model, tag + "-on");
        std::printf("model %d, corrected:\n", model);
        expectOnSheet(corrected, test::expectedOutlines(catalogue, model), sheetOfLastJob(), stored);
        QFile::remove(dir.path("/Files/Printers.ini"));
        const QImage plain = print(kMarginsQueue, model, tag + "-off");
        std::printf("model %d, no correction:\n", model);
        expectOnSheet(plain, test::expectedOutlines(catalogue, model), sheetOfLastJob(), Correction{});
    }
}

// On a queue without A4 the cover is centred on the sheet, its zones kept where
// they are to each other. A DVD box is wider than Letter's printable area: the
// warning names both sides, by how much, and the queue's Legal paper, which
// would hold it. A CD card fits without a word. A stored correction applies on
// top of the centring.
TEST_F(CalibratedPrint, OnLetterTheCoverIsCentredOnTheSheetAndTheWarningNamesSidesAndLegal) {
    const struct {
        int model;
        Correction correction;
        bool warned;
    } cases[] = {{0, {}, true}, {3, {}, false}, {0, {2.0, -1.5, 101, 99}, true}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        store(kLetterQueue, c.correction);
        QStringList notes;
        const QString tag = QStringLiteral("vessomar-letter-%1-%2").arg(getpid()).arg(++n);
        const QImage page = print(kLetterQueue, c.model, tag, &notes);
        EXPECT_NEAR(page.height() * 25.4 / kDpi, 279.4, 0.5) << "Letter";
        const Sheet sheet = sheetOfLastJob();
        std::printf("model %d on Letter, correction %.1f %.1f %.0f %.0f:\n", c.model,
                    c.correction.offsetX, c.correction.offsetY, c.correction.scaleX,
                    c.correction.scaleY);
        const auto centred = test::centredOnSheet(test::expectedOutlines(catalogue, c.model),
                                                  sheet.page, sheet.pageOrigin);
        expectOnSheet(page, centred, sheet,
                      c.correction);
        const QString said = notes.join('\n');
        std::printf("  vessomar-render says: %s\n", qPrintable(said));
        EXPECT_EQ(said.contains("Zone 1"), c.warned) << said.toStdString();
        if (c.warned && c.correction.offsetX == 0) {
            EXPECT_TRUE(said.contains("Zone 1: 1.5 mm beyond the left edge")) << said.toStdString();
            EXPECT_TRUE(said.contains("Zone 1: 1.5 mm beyond the right edge")) << said.toStdString();
        }
        EXPECT_EQ(said.contains("Legal"), c.warned) << said.toStdString();
    }
}

// The window asks the same before the job goes out; No sends nothing.
TEST_F(CalibratedPrint, TheWindowsWarningOnLetterNamesTheSidesAndLegal) {
    test::MainWindow::Start start;
    start.platform = [&](Platform& p) { p.printers = &printers; };
    test::MainWindow w(start);
    w.form.selectModel(0);
    ASSERT_TRUE(printers.setCurrentPrinter(kLetterQueue));
    printers.setOrientation(PageOrientation::Landscape);
    w.fakes.questions.answerYes = false;
    const int jobsBefore = printers.lastJob() ? printers.lastJob()->id : 0;
    w.form.printCommands().StampaCopertina();
    ASSERT_EQ(w.fakes.questions.asked.size(), 1u);
    const QString asked = w.fakes.questions.asked[0].second;
    std::printf("the window asks: %s\n", qPrintable(asked));
    EXPECT_TRUE(asked.contains("Zone 1: 1.5 mm beyond the left edge")) << asked.toStdString();
    EXPECT_TRUE(asked.contains("Zone 1: 1.5 mm beyond the right edge")) << asked.toStdString();
    EXPECT_TRUE(asked.contains("Legal")) << asked.toStdString();
    EXPECT_TRUE(asked.endsWith("Print anyway?"));
    EXPECT_EQ(printers.lastJob() ? printers.lastJob()->id : 0, jobsBefore) << "nothing sent";
}

// A DVD box asked on Letter is centred there; the warning names Legal, the
// smallest inch paper of the queue that holds it, even where the queue takes A4. In the print dialog, on the queue without
// A4, Letter asks first; Legal picked gets the cover centred and inside the
// printable area, asking nothing.
TEST_F(CalibratedPrint, OnLetterTheWarningNamesAPaperThatHoldsItAndLegalPickedInTheDialogDoes) {
    QStringList notes;
    const QString tag = QStringLiteral("vessomar-paper-%1").arg(getpid());
    const QImage letter = print(kMarginsQueue, 0, tag + "-letter", &notes, paperSheetNamed("letter"));
    EXPECT_NEAR(letter.height() * 25.4 / kDpi, 279.4, 0.5) << "Letter";
    const Sheet onLetter = sheetOfLastJob();
    std::printf("model 0 on Letter asked on %s:\n", qPrintable(kMarginsQueue));
    expectOnSheet(letter, test::centredOnSheet(test::expectedOutlines(catalogue, 0), onLetter.page,
                                               onLetter.pageOrigin),
                  onLetter, Correction{});
    const QString said = notes.join('\n');
    std::printf("  vessomar-render says: %s\n", qPrintable(said));
    EXPECT_TRUE(said.contains("Zone 1") && said.contains("Legal paper would hold")) << said.toStdString();

    test::MainWindow::Start start;
    start.platform = [&](Platform& p) { p.printers = &printers; };
    test::MainWindow w(start);
    const QImage white = test::solidPicture(2400, 1800, Qt::white);
    for (int n = 1; n <= 3; ++n) w.form.session().pictureSlots.put(n, white, dir.path("/white.jpg"));
    w.form.session().outlineOn = true;
    w.form.selectModel(0);
    PrintDialogState state;
    const auto printWith = [&](const char* sheet) {
        frmStampa dialog(w.services, w.form.session(), state,
                         [&] { w.form.printCommands().StampaCopertina(); }, &w.form);
        dialog.findChild<QComboBox*>(QStringLiteral("Combo1"))->setEditText(kLetterQueue);
        auto* papers = dialog.findChild<QComboBox*>(QStringLiteral("cboPaper"));
        ASSERT_NE(papers, nullptr);
        EXPECT_EQ(papers->currentText(), paperSheetNamed("letter")->shown) << "no A4: the default";
        papers->setCurrentIndex(papers->findText(paperSheetNamed(sheet)->shown));
        ASSERT_EQ(papers->currentText(), paperSheetNamed(sheet)->shown);
        QTest::mouseClick(test::indexedChild<QLabel>(&dialog, "Label1", frmStampa::kPrintButton),
                          Qt::LeftButton);
    };
    w.fakes.questions.answerYes = false;
    printWith("letter");
    ASSERT_EQ(w.fakes.questions.asked.size(), 1u);
    const QString asked = w.fakes.questions.asked[0].second;
    std::printf("on Letter the window asks: %s\n", qPrintable(asked));
    EXPECT_TRUE(asked.contains("Legal paper would hold")) << asked.toStdString();

    const QStringList before = test::pdfsIn(test::cupsPdfFolder());
    printers.printer().setDocName(tag + "-legal");
    printWith("legal");
    EXPECT_EQ(w.fakes.questions.asked.size(), 1u) << "Legal holds the cover: nothing more asked";
    const QString pdf = test::waitForNewPdf(before, tag + "-legal");
    ASSERT_FALSE(pdf.isEmpty()) << "no PDF from cups-pdf";
    const QImage page = test::rasterisePdf(pdf, kDpi);
    EXPECT_NEAR(page.height() * 25.4 / kDpi, 355.6, 0.5) << "Legal";
    const Sheet onLegal = sheetOfLastJob();
    std::printf("model 0 on Legal, picked in the print dialog:\n");
    auto expected = test::centredOnSheet(test::expectedOutlines(catalogue, 0), onLegal.page,
                                         onLegal.pageOrigin);
    expectOnSheet(page, expected, onLegal, Correction{});
    QRectF cover;  // measured on the upright sheet
    for (test::ExpectedOutline& e : expected) {
        e.mm = onUprightSheet(e.mm, onLegal, Correction{});
        if (const auto m = test::measureOutline(page, kDpi, e, QPointF()))
            cover = cover.isNull() ? *m : cover.united(*m);
    }
    const QRectF printable = printers.paperArea(PageOrientation::Portrait)->printableMm;
    std::printf("  cover %.2f..%.2f x %.2f..%.2f mm, printable %.2f..%.2f x %.2f..%.2f mm\n",
                cover.left(), cover.right(), cover.top(), cover.bottom(), printable.left(),
                printable.right(), printable.top(), printable.bottom());
    EXPECT_TRUE(printable.contains(cover));
}
