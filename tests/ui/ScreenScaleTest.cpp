// SPDX-License-Identifier: GPL-3.0-or-later
// Windows on a small or scaled screen: each opens within the screen's available
// area, Fit page fits the page into the view, and the tool-bar pictures have the
// screen's resolution. The ScaledScreen checks hold at any scale; one test runs
// them again in a child process at 200 % on a 1920 x 1080 screen.
#include "common/ScreenFit.h"
#include "print/CoverPage.h"
#include "settings/frmOpzioni.h"
#include "support/MainWindow.h"
#include "support/WidgetEvents.h"
#include "ui/PrintPreviewWindow.h"
#include "ui/Toolbar.h"

#include <QAction>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vsm;

TEST(ScreenFit, AWindowIsBoundedThenMovedInsideTheArea) {
    const QRect area(0, 30, 960, 510);  // a 1920 x 1080 screen at 200 %, a panel on top
    const struct {
        QRect outer, fitted;
    } cases[] = {
        {{100, 100, 400, 300}, {100, 100, 400, 300}},  // inside: unchanged
        {{0, 0, 906, 792}, {0, 30, 906, 510}},         // too tall: cut to the area, moved below the panel
        {{700, 400, 400, 300}, {560, 240, 400, 300}},  // past the right and bottom: moved back
        {{-50, 60, 2000, 100}, {0, 60, 960, 100}},     // too wide and left of the screen
    };
    for (const auto& c : cases) EXPECT_EQ(fitWithin(c.outer, area), c.fitted) << c.outer.x();
}

namespace {

struct Window : test::MainWindow {
    Window() : test::MainWindow(Start{QString(), true, {}, {}}) {}

    PrintPreviewWindow* openPreview() {
        child<QAction>("mnuPrintPreview")->trigger();
        QCoreApplication::processEvents();
        const auto windows = form.findChildren<PrintPreviewWindow*>();
        return windows.isEmpty() ? nullptr : windows.last();
    }
};

QRect available(const QWidget* window) { return window->screen()->availableGeometry(); }

// The ratio the parent test asks for, or 0 when run on its own.
double expectedRatio() { return qEnvironmentVariable("VESSOMAR_EXPECTED_RATIO").toDouble(); }

}  // namespace

TEST(ScaledScreen, EveryWindowOpensWithinTheScreen) {
    Window w;
    if (expectedRatio()) {
        EXPECT_EQ(w.form.devicePixelRatioF(), expectedRatio());
    }
    EXPECT_TRUE(available(&w.form).contains(w.form.frameGeometry())) << "main window";
    PrintPreviewWindow* preview = w.openPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(available(preview).contains(preview->frameGeometry()))
        << preview->frameGeometry().width() << " x " << preview->frameGeometry().height();
    const QPushButton* close = preview->findChild<QPushButton*>("cmdChiudi");
    EXPECT_TRUE(available(preview).contains(QRect(close->mapToGlobal(QPoint()), close->size())));
    preview->close();
    frmOpzioni options(w.services, w.form.session(), 0, [] {}, [] {}, &w.form);
    options.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(available(&options).contains(options.frameGeometry())) << "options";
}

TEST(ScaledScreen, FitPageFillsTheView) {
    Window w;
    PrintPreviewWindow* preview = w.openPreview();
    ASSERT_NE(preview, nullptr);
    test::click(preview->findChild<QPushButton*>("fitPageButton"));
    const QSize view = preview->findChild<QScrollArea*>("pageScroller")->viewport()->size();
    const QSize page = preview->findChild<QLabel*>("page")->size();
    EXPECT_LE(page.width(), view.width());
    EXPECT_LE(page.height(), view.height());
    // The page fills the view across or down, short of the margin and rounding.
    EXPECT_GT(std::max(double(page.width()) / view.width(), double(page.height()) / view.height()), 0.9)
        << page.width() << " x " << page.height() << " in " << view.width() << " x " << view.height();
    preview->close();
}

// The tool bar's pictures and a dialog's picture buttons.
TEST(ScaledScreen, PicturesHaveTheScreensResolution) {
    Window w;
    frmOpzioni options(w.services, w.form.session(), 0, [] {}, [] {}, &w.form);
    QList<const QLabel*> pictures;
    for (const QLabel* button : options.findChildren<QLabel*>("Image1")) pictures << button;
    ASSERT_EQ(pictures.size(), 2);
    for (int i = 0; i < Toolbar::kButtons; ++i) pictures << w.form.toolbar().button(i);
    for (const QLabel* picture : pictures) {
        SCOPED_TRACE(picture->objectName().toStdString() + " " +
                     picture->property("Index").toString().toStdString());
        EXPECT_EQ(picture->pixmap().devicePixelRatio(), picture->devicePixelRatioF());
        EXPECT_EQ(picture->pixmap().deviceIndependentSize().toSize(), picture->size());
    }
}

// The checks above, again in a child process of this program at 200 %.
TEST(ScreenScale, TheScaledChecksHoldAtTwiceTheScale) {
    QTemporaryDir dir;
    const QString config = dir.filePath("screen.json");
    QFile file(config);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"screens": [{"name": "wide", "x": 0, "y": 0, "width": 1920, "height": 1080,
                   "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    file.close();
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + config);
    env.insert("QT_SCALE_FACTOR", "2");
    env.insert("VESSOMAR_EXPECTED_RATIO", "2");
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=ScaledScreen.*"});
    ASSERT_TRUE(child.waitForFinished(120000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    for (const char* name : {"EveryWindowOpensWithinTheScreen", "FitPageFillsTheView",
                             "PicturesHaveTheScreensResolution"})
        EXPECT_TRUE(output.contains(QStringLiteral("[       OK ] ScaledScreen.") + name)) << name;
}
