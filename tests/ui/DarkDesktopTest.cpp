// SPDX-License-Identifier: GPL-3.0-or-later
// A dark desktop and a window that comes back where it was: the tool bar's
// pictures and the preview's furniture stay visible on a dark palette, and the
// window's place and size are kept between runs, always within the screen.
#include "settings/WindowPlace.h"
#include "support/MainWindow.h"
#include "ui/Toolbar.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using namespace vsm;

namespace {

// A dark desktop theme's palette, as a dark Fusion theme gives it.
QPalette darkPalette() {
    QPalette p;
    const QColor window(53, 53, 53), base(42, 42, 42), text(Qt::white);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(QPalette::HighlightedText, Qt::black);
    return p;
}

// The application's palette for one test, put back after it.
struct PaletteForTest {
    QPalette before = QApplication::palette();
    explicit PaletteForTest(const QPalette& p) { QApplication::setPalette(p); }
    ~PaletteForTest() { QApplication::setPalette(before); }
};

double luminance(QColor c) {
    const auto channel = [](double v) {
        v /= 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

// The contrast ratio of two colours as the accessibility guidelines define it.
double contrast(QColor a, QColor b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// How a picture's outline stands out: along its edge (each pixel it paints next
// to one it leaves clear), the best contrast on screen against what lies behind,
// within kRim pixels inside the edge; the median along the edge.
constexpr int kRim = 3;

double outlineContrast(const QLabel* button, const QImage& shown, const QImage& behind,
                       QWidget* window) {
    const QImage alpha = button->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    const auto painted = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < alpha.width() && y < alpha.height() &&
               qAlpha(alpha.pixel(x, y)) >= 128;
    };
    const auto contrastAt = [&](int x, int y) {
        const QPoint at = button->mapTo(window, QPoint(x, y));
        return contrast(shown.pixelColor(at), behind.pixelColor(at));
    };
    std::vector<double> edge;
    for (int y = 0; y < alpha.height(); ++y)
        for (int x = 0; x < alpha.width(); ++x) {
            if (!painted(x, y) || (painted(x - 1, y) && painted(x + 1, y) && painted(x, y - 1) &&
                                   painted(x, y + 1)))
                continue;
            double best = 0;
            for (int dy = -kRim; dy <= kRim; ++dy)
                for (int dx = -kRim; dx <= kRim; ++dx)
                    if (painted(x + dx, y + dy)) best = std::max(best, contrastAt(x + dx, y + dy));
            edge.push_back(best);
        }
    if (edge.empty()) return 0;
    std::nth_element(edge.begin(), edge.begin() + edge.size() / 2, edge.end());
    return edge[edge.size() / 2];
}

QColor middleOf(const QImage& shot, QRect area) { return shot.pixelColor(area.center()); }

// Beside a left-aligned caption's text: its background.
QColor besideText(const QImage& shot, QRect area) {
    return shot.pixelColor(area.right() - 4, area.center().y());
}

}  // namespace

TEST(DarkDesktop, ToolbarPicturesSheetAndFurnitureStayVisible) {
    PaletteForTest dark(darkPalette());
    test::MainWindow w(test::MainWindow::Start{QString(), true});
    QTest::qWait(20);
    Toolbar& bar = w.form.toolbar();
    const QImage shown = w.form.grab().toImage();
    for (int i = 0; i < Toolbar::kButtons; ++i) bar.button(i)->hide();
    const QImage behind = w.form.grab().toImage();
    for (int i = 0; i < Toolbar::kButtons; ++i) bar.button(i)->show();
    for (int i = 0; i < Toolbar::kButtons; ++i) {
        if (i == 6 || i == 7) continue;  // these two show no picture
        SCOPED_TRACE(i);
        EXPECT_GE(outlineContrast(bar.button(i), shown, behind, &w.form), 3.0);
    }
    // The hint line's and the outline switch's text on the backdrop, the sheet
    // and its border on it.
    const QColor text = w.form.palette().color(QPalette::WindowText);
    for (const char* name : {"Label1", "Label6"}) {
        auto* label = w.child<QLabel>(name);
        const QRect at =
            label->geometry().translated(label->parentWidget()->mapTo(&w.form, QPoint()));
        EXPECT_GE(contrast(text, besideText(behind, at)), 3.0) << name;
    }
    for (const char* name : {"Label3", "Bordo"}) {
        auto* part = w.form.findChild<QWidget*>(name);
        if (!part->isVisible()) continue;
        const QRect at = part->geometry().translated(part->parentWidget()->mapTo(&w.form, QPoint()));
        EXPECT_GE(contrast(middleOf(shown, at), shown.pixelColor(at.topLeft() - QPoint(3, 3))), 1.5)
            << name;
    }
    if (const QByteArray folder = qgetenv("VESSOMAR_SCREENSHOT_DIR"); !folder.isEmpty())
        shown.save(QString::fromLocal8Bit(folder) + "/dark-desktop.png");
}

// A desktop switched to a dark theme while the window is open.
TEST(DarkDesktop, TheBackdropFollowsAThemeChangedWhileRunning) {
    test::MainWindow w(test::MainWindow::Start{QString(), true});
    PaletteForTest dark(darkPalette());
    QTest::qWait(20);
    const QImage shown = w.form.grab().toImage();
    auto* hintLine = w.child<QLabel>("Label1");
    const QRect at =
        hintLine->geometry().translated(hintLine->parentWidget()->mapTo(&w.form, QPoint()));
    EXPECT_GE(contrast(w.form.palette().color(QPalette::WindowText), besideText(shown, at)), 3.0);
}

TEST(WindowPlace, ReadsOnlyAWholePlaceInRange) {
    test::TempAppFolder dir(false);
    const QString file = dir.path("/Window.ini");
    ASSERT_TRUE(WindowPlace::write(file, QRect(-20, 30, 700, 500)));
    EXPECT_EQ(WindowPlace::read(file), QRect(-20, 30, 700, 500));
    const char* refused[] = {
        "[Window]\r\nLeft=1\r\nTop=2\r\nWidth=3\r\n",              // a figure missing
        "[Window]\r\nLeft=1\r\nTop=2\r\nWidth=0\r\nHeight=4\r\n",  // no width
        "Left=1\nTop=2\nWidth=-3\nHeight=4\n",
        "Left=1\nTop=2\nWidth=99999999999\nHeight=4\n",
        "Left=x\nTop=2\nWidth=3\nHeight=4\n",
        "\xff\xfe\x00L\x00",
        ""};
    for (const char* bytes : refused) {
        SCOPED_TRACE(bytes);
        dir.write("/Window.ini", bytes);
        EXPECT_FALSE(WindowPlace::read(file).has_value());
    }
    EXPECT_FALSE(WindowPlace::read(dir.path("/none.ini")).has_value());
}

TEST(WindowPlace, TheWindowOpensWhereItWasAndWithinTheScreen) {
    test::MainWindow w(test::MainWindow::Start{QString(), true});
    const QRect available = w.form.screen()->availableGeometry();
    const QPoint place = available.topLeft() + QPoint(40, 30);
    const QSize size = w.form.minimumSize() + QSize(25, 15);
    w.form.move(place);
    w.form.resize(size);
    QTest::qWait(20);
    w.form.close();
    {
        Form1 next(w.services, w.dir.folder(), QString());
        ASSERT_TRUE(next.load());
        next.show();
        QTest::qWait(20);
        EXPECT_EQ(next.pos(), place);
        EXPECT_EQ(next.size(), size);
    }
    // A place on a screen that is no longer there.
    w.dir.write("/Files/Window.ini", "[Window]\r\nLeft=9000\r\nTop=-400\r\nWidth=700\r\nHeight=500\r\n");
    Form1 moved(w.services, w.dir.folder(), QString());
    ASSERT_TRUE(moved.load());
    moved.show();
    QTest::qWait(20);
    EXPECT_TRUE(available.contains(moved.frameGeometry()))
        << moved.frameGeometry().x() << "," << moved.frameGeometry().y();
}
