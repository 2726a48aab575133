// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/CorrectedJob.h"
#include "print/PrinterCorrectionsFile.h"

#include "settings/UiText.h"
#include "support/FakePrinterSystem.h"
#include "support/MainWindow.h"
#include "support/TempAppFolder.h"
#include "support/TwoZoneCover.h"

#include <gtest/gtest.h>

using namespace vsm;
using test::twoZones;

// The window's print command applies the chosen printer's correction, and asks
// before printing a cover that leaves the printable area.
TEST(PrinterCalibration, TheWindowPrintsCorrectedPerPrinterAndAsksAboutTheArea) {
    // Two fake queues: "Plain" has no stored correction, so the boxes printed on it are the
    // baseline that the "Office" boxes are compared against.
    test::FakePrinterSystem printers;
    printers.installed = {"Office", "Plain"};
    printers.givesSurface = true;
    test::MainWindow::Start start;
    // The window is started on the fake printer system, so the print command draws on the fake's
    // recording surface instead of a real printer.
    start.platform = [&](Platform& p) { p.printers = &printers; };
    test::MainWindow w(start);
    Form1& form = w.form;
    form.session().outlineOn = true;
    form.selectModel(3);
    PrinterCalibrations store;
    // The four figures are the X and Y offsets in mm and then the X and Y scales in percent, as
    // the checks below apply them: a box at x = 50 on "Plain" is expected at 50 × 1.01 + 2 = 52.5
    // on "Office", and one at y = 100 at 100 × 0.99 − 1 = 98.
    store.set("Office", {2, -1, 101, 99});
    ASSERT_TRUE(store.write(form.session().folder.printerCorrectionsFile()));

    // Choosing the queue first lets the print command pick up that queue's correction, and
    // emptying the surface keeps only this print's boxes in the result.
    const auto boxesOn = [&](const QString& queue) {
        printers.setCurrentPrinter(queue);
        printers.surface = {};
        form.printCommands().StampaCopertina();
        return printers.surface.all("box");
    };
    const auto plain = boxesOn("Plain");
    const auto office = boxesOn("Office");
    ASSERT_FALSE(plain.empty());
    ASSERT_EQ(office.size(), plain.size());
    // Each box is matched to the one at the same index, so both prints must draw their boxes in
    // the same order.
    for (size_t i = 0; i < plain.size(); ++i) {
        const QRectF p = plain[i].rect, o = office[i].rect;
        EXPECT_NEAR(o.x(), p.x() * 1.01 + 2, 1e-9);
        EXPECT_NEAR(o.y(), p.y() * 0.99 - 1, 1e-9);
        EXPECT_NEAR(o.width(), p.width() * 1.01, 1e-9);
        EXPECT_NEAR(o.height(), p.height() * 0.99, 1e-9);
    }
    // Neither print asked a question, so with the paper left as it was the cover fitted the
    // printable area.
    EXPECT_TRUE(w.fakes.questions.asked.empty());

    // A printable area 3 mm narrower than the cover needs: the user is asked.
    printers.paper = PaperArea{QSizeF(210, 297), QRectF(5, 5, plain.front().rect.right() - 3, 280)};
    // The printable area's width is 3 mm less than the right edge of the uncorrected boxes;
    // refusing the question must stop the print, and the question must give that shortfall as "3.0
    // mm".
    w.fakes.questions.answerYes = false;
    EXPECT_TRUE(boxesOn("Plain").empty()) << "cancelled";
    ASSERT_EQ(w.fakes.questions.asked.size(), 1u);
    EXPECT_TRUE(w.fakes.questions.asked[0].second.contains("3.0 mm"))
        << w.fakes.questions.asked[0].second.toStdString();
    // Agreeing prints the whole cover even though it leaves the area, and no other message is
    // shown on the way.
    w.fakes.questions.answerYes = true;
    EXPECT_EQ(boxesOn("Plain").size(), plain.size()) << "printed anyway";
    EXPECT_TRUE(w.fakes.prompts.shown.empty());
}

// A job is sent only when the printer gave a page; without one every step is
// reported as failed and nothing counts as sent.
TEST(CorrectedJob, AJobIsSentOnlyOnAPage) {
    test::FakePrinterSystem printers;
    printers.installed = {"Office"};
    printers.current = "Office";
    test::TempAppFolder dir;
    // The cases are a queue that gives a page, the same queue giving none, and the null printer
    // system, which is expected to give no page either.
    const struct {
        PrinterSystem* printers;
        bool givesPage;
        CorrectedJobResult result;
    } cases[] = {{&printers, true, CorrectedJobResult::Sent},
                 {&printers, false, CorrectedJobResult::NotSent},
                 {&nullPrinterSystem(), false, CorrectedJobResult::NotSent}};
    for (const auto& c : cases) {
        printers.givesSurface = c.givesPage;
        int failures = 0;
        CorrectedJobCalls calls;
        // Counting the failed steps shows whether the job reported any; a job that is sent must
        // report none.
        calls.stepFailed = [&] { ++failures; };
        EXPECT_EQ(printCorrectedCover(*c.printers, dir.folder(), UiText(),
                                      twoZones(), calls),
                  c.result);
        EXPECT_EQ(failures > 0, !c.givesPage);
    }
}
