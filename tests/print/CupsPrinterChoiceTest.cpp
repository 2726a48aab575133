// SPDX-License-Identifier: GPL-3.0-or-later
// A new user's first print: several CUPS queues and no default printer at all.
// The test runs itself again in a child process whose home and CUPS client
// configuration are empty folders of its own, so the machine's defaults neither
// help nor get changed. Without a scheduler with the test queues it skips.
#include "platform/CupsPrinterSystem.h"
#include "print/PainterPrintSurface.h"
#include "print/frmStampa.h"
#include "support/CupsPdfOutput.h"
#include "support/MainWindow.h"
#include "support/WidgetEvents.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace vsm;

namespace {

const QString kQueue = QStringLiteral("Vessomar-PDF");
// Only whether this variable is set matters: it tells the child run apart from the parent run, and
// its value is never read.
const char* const kPrivateHome = "VESSOMAR_PRIVATE_CUPS_HOME";

// Picks an entry of the box's list with the mouse, as a user does.
void pickFromList(QComboBox* box, const QString& name) {
    // Opening the popup lays out the list, so visualRect gives the item's real place for the
    // click; the short wait lets the queued events deliver the choice before the caller checks it.
    box->showPopup();
    QAbstractItemView* list = box->view();
    const QRect item = list->visualRect(list->model()->index(box->findText(name), 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
    QTest::qWait(50);
}

// Whether the scheduler lists the job as completed on that queue.
bool completedOn(const QString& queue, int job) {
    // Polls lpstat for up to 60 seconds, waiting 300 ms between tries, because the scheduler
    // finishes the job after it has been sent.
    QDeadlineTimer deadline(60000);
    // The trailing space keeps a job from matching a longer id: for job 12 on this queue,
    // "Vessomar-PDF-12 " does not match the line for job 123.
    const QString id = QStringLiteral("%1-%2 ").arg(queue).arg(job);
    while (!deadline.hasExpired()) {
        QProcess lpstat;
        lpstat.start(QStringLiteral("lpstat"), {"-W", "completed", "-o", queue});
        lpstat.waitForFinished(10000);
        if (QString::fromUtf8(lpstat.readAllStandardOutput()).contains(id)) return true;
        QThread::msleep(300);
    }
    return false;
}

// In the child: the user's home has no lpoptions and the system has no default.
void printAsANewUser() {
    CupsPrinterSystem printers(&PainterPrintSurface::on);
    ASSERT_TRUE(printers.printerNames().contains(kQueue));
    // This holds only because the parent cleared LPDEST and PRINTER and pointed HOME and
    // CUPS_SERVERROOT at an empty folder.
    ASSERT_TRUE(printers.defaultPrinterName().isEmpty()) << "no default printer anywhere";
    const std::string first = printers.printerNames().first().toStdString();
    const std::string queue = kQueue.toStdString();
    test::MainWindow::Start start;
    start.platform = [&](Platform& p) { p.printers = &printers; };
    test::MainWindow w(start);
    w.form.selectModel(3);
    PrintDialogState state;
    auto dialog = std::make_unique<frmStampa>(w.services, w.form.session(), state,
                                              [&] { w.form.printCommands().StampaCopertina(); }, &w.form);
    dialog->show();
    auto* box = dialog->findChild<QComboBox*>(QStringLiteral("Combo1"));
    ASSERT_NE(box, nullptr);
    // With no default anywhere, the box must open on the first listed queue, and that queue must
    // also be the printer system's current one.
    EXPECT_EQ(box->currentText().toStdString(), first) << "the box opens on the first queue, not blank";
    EXPECT_EQ(printers.currentPrinterName().toStdString(), first) << "and that queue would print";

    // The choice is made with the mouse, so it goes through the same signals as a user's click; it
    // must move both the current printer and the stored default.
    pickFromList(box, kQueue);
    ASSERT_EQ(box->currentText().toStdString(), queue);
    EXPECT_EQ(printers.currentPrinterName().toStdString(), queue) << "the first choice counts";
    EXPECT_EQ(printers.defaultPrinterName().toStdString(), queue) << "and is kept as the default";

    // A title carrying the process id lets waitForNewPdf tell this job's PDF apart from any others
    // in the cups-pdf folder, which was listed just before.
    const QString title = QStringLiteral("vessomar-choice-%1").arg(getpid());
    printers.printer().setDocName(title);
    const QStringList before = test::pdfsIn(test::cupsPdfFolder());
    test::click(test::indexedChild<QLabel>(dialog.get(), "Label1", frmStampa::kPrintButton));
    ASSERT_TRUE(printers.lastJob().has_value()) << "no job was sent";
    ASSERT_TRUE(printers.lastJob()->problem.isEmpty()) << printers.lastJob()->problem.toStdString();
    // A job can be accepted and still fail on the scheduler, so completion is checked, and a PDF
    // written by cups-pdf is checked as well.
    EXPECT_TRUE(completedOn(kQueue, printers.lastJob()->id))
        << "job " << printers.lastJob()->id << " not completed on " << kQueue.toStdString();
    EXPECT_FALSE(test::waitForNewPdf(before, title).isEmpty()) << "cups-pdf wrote no page";

    // The reopened dialog shares the same state and printer system and is given a print callback
    // that does nothing; it must start on the queue picked above.
    dialog = std::make_unique<frmStampa>(w.services, w.form.session(), state, [] {}, &w.form);
    EXPECT_EQ(dialog->findChild<QComboBox*>(QStringLiteral("Combo1"))->currentText().toStdString(), queue)
        << "the next opening starts on the chosen queue";
}

}  // namespace

TEST(CupsPrinterChoice, WithNoDefaultTheQueueChosenInTheDialogGetsTheJobTheFirstTime) {
    // In the child run, only the new-user steps run, inside the private environment.
    if (qEnvironmentVariableIsSet(kPrivateHome)) {
        printAsANewUser();
        return;
    }
    {
        // This printer system only checks for the queues, and it is gone when the block ends. At
        // least two queues are needed, so that the dialog has a choice to make.
        CupsPrinterSystem printers(&PainterPrintSurface::on);
        if (!printers.printerNames().contains(kQueue) || printers.printerNames().size() < 2)
            GTEST_SKIP() << "no CUPS scheduler with the test queues (tools/start-cups.sh)";
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // CUPS clients take a default destination from LPDEST or PRINTER, so both are removed.
    for (const char* name : {"LPDEST", "PRINTER"}) env.remove(QLatin1String(name));
    // With HOME pointing at the temporary folder, the child's ~/.cups/lpoptions starts out missing
    // and is written there.
    env.insert(QStringLiteral("HOME"), dir.path());
    env.insert(QStringLiteral("CUPS_SERVERROOT"), dir.path());  // no system lpoptions either
    env.insert(QLatin1String(kPrivateHome), QStringLiteral("1"));
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // The child is this same test binary, filtered to this test; the variable set above sends it
    // into printAsANewUser.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=CupsPrinterChoice.*")});
    ASSERT_TRUE(child.waitForFinished(180000)) << "the child did not finish";
    const QString out = QString::fromUtf8(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
    // A child that skipped would still exit with 0 but would report no test passed, so the summary
    // line is checked as well.
    EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.toStdString();
    // The lpoptions file in the private home proves that the dialog's choice was stored as the
    // user's CUPS default.
    QFile lpoptions(dir.path() + QStringLiteral("/.cups/lpoptions"));
    ASSERT_TRUE(lpoptions.open(QIODevice::ReadOnly)) << "the choice was not stored";
    EXPECT_TRUE(lpoptions.readAll().contains("Default " + kQueue.toUtf8()));
}
