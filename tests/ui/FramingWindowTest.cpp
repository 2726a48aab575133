// SPDX-License-Identifier: GPL-3.0-or-later
// Framing in the window: a press that moves pans a filled picture, a still click
// still opens the picture chooser, the wheel zooms, a double-click recentres, the
// zone's menu turns; the preview shows the mark where the framing puts it.
#include "model/Zones.h"
#include "support/MainWindow.h"
#include "support/WidgetEvents.h"
#include "ui/PreviewWidgets.h"

#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QMenu>
#include <QWheelEvent>
#include <gtest/gtest.h>

using namespace vsm;

namespace {

constexpr int kCdTray = 3;

struct Window : test::MainWindow {
    ZoneView* front = nullptr;

    Window() : MainWindow(Start{QString(), true}) {
        form.selectModel(kCdTray);
        QImage image = test::solidPicture(1600, 1200, Qt::white);
        QPainter(&image).fillRect(QRect(1088, 388, 24, 24), Qt::black);  // the mark at 1100, 400
        form.projectCommands().setDropTargetSlot("1");
        form.projectCommands().GotADrop(savedPicture(image));
        form.projectCommands().waitForPictures();
        form.fitModeMenus().choose(1, FitMode::Fill);
        front = child<ZoneView>("Image1");
    }
    QString savedPicture(const QImage& image) {
        const QString path = dir.path("/marked.png");
        image.save(path);
        return path;
    }
    Framing framing() { return form.session().pictureSlots[1].framing; }
    size_t choosersOpened() const { return fakes.fileDialogs.requests.size(); }

    void mouse(QEvent::Type type, QPointF at, Qt::MouseButtons held) {
        QMouseEvent event(type, at, front->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(front, &event);
    }
    // Press, moves of `step` pixels each, release.
    void drag(QPointF from, QPointF step, int moves) {
        mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
        for (int i = 1; i <= moves; ++i) mouse(QEvent::MouseMove, from + step * i, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, from + step * moves, Qt::NoButton);
    }
    // Runs the event loop until the double-click time has passed.
    static void waitPastDoubleClick() {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < QApplication::doubleClickInterval() + 100)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
};

}  // namespace

TEST(FramingWindow, APressThatMovesPansAndAStillClickStillChooses) {
    Window w;
    ASSERT_TRUE(w.front->isFramable());
    const QPointF centre = QRectF(w.front->rect()).center();
    const int least = QApplication::startDragDistance();

    // Less than the drag distance is still a click: no pan, the chooser opens once
    // the double-click time has passed.
    w.drag(centre, QPointF(least / 3.0, 0), 1);
    EXPECT_TRUE(w.framing().isPlain());
    EXPECT_EQ(w.choosersOpened(), 0u) << "not before the double-click time";
    Window::waitPastDoubleClick();
    EXPECT_EQ(w.choosersOpened(), 1u);

    // Moving right shows more of the picture's left; no chooser.
    const QImage before = w.front->grab().toImage();
    w.drag(centre, QPointF(10, 0), 4);
    Window::waitPastDoubleClick();
    EXPECT_LT(w.framing().pan.x(), 0);
    EXPECT_EQ(w.framing().pan.y(), 0) << "a 4:3 picture has no room down at 100 %";
    EXPECT_EQ(w.choosersOpened(), 1u);
    EXPECT_NE(w.front->grab().toImage(), before) << "the preview follows";

    // A long drag stops at the picture's edge.
    w.drag(centre, QPointF(100, 0), 10);
    EXPECT_EQ(w.framing().pan.x(), -1);

    // The wheel and the keys zoom; a double-click recentres without choosing.
    QWheelEvent wheel(centre, w.front->mapToGlobal(centre), QPoint(), QPoint(0, 240),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w.front, &wheel);
    EXPECT_NEAR(w.framing().zoom, 1.21, 1e-9);
    QTest::keyClick(w.front, Qt::Key_Minus);
    EXPECT_NEAR(w.framing().zoom, 1.1, 1e-9);
    w.mouse(QEvent::MouseButtonPress, centre, Qt::LeftButton);
    w.mouse(QEvent::MouseButtonRelease, centre, Qt::NoButton);
    w.mouse(QEvent::MouseButtonDblClick, centre, Qt::LeftButton);
    w.mouse(QEvent::MouseButtonRelease, centre, Qt::NoButton);
    Window::waitPastDoubleClick();
    EXPECT_TRUE(w.framing().isPlain());
    EXPECT_EQ(w.choosersOpened(), 1u) << "a double-click opens no chooser";

    // Stretched, the zone takes no framing: a drag pans nothing.
    w.form.fitModeMenus().choose(1, FitMode::Stretch);
    EXPECT_FALSE(w.front->isFramable());
    w.drag(centre, QPointF(10, 0), 4);
    EXPECT_TRUE(w.framing().isPlain());
}

// Turn right and Turn left in the zone's menu turn the picture in any mode.
TEST(FramingWindow, TheZoneMenuTurnsThePicture) {
    Window w;
    w.form.fitModeMenus().choose(1, FitMode::Fit);
    const QPoint at = w.front->rect().center();
    const auto entry = [&](const char* name) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, w.front->mapToGlobal(at));
        QApplication::sendEvent(w.front, &event);
        QMenu* menu = w.child<QMenu>("mnuZoneFit");
        QAction* action = menu ? menu->findChild<QAction*>(name) : nullptr;
        if (menu) menu->close();
        return action;
    };
    QAction* right = entry("mnuTurnRight");
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->text(), w.form.session().uiText[228]);
    right->trigger();
    EXPECT_EQ(w.framing().turns, 1);
    const ComposedPicture& picture = w.form.session().pictureSlots[1].picture;
    EXPECT_EQ(QSize(picture.width(), picture.height()), QSize(1200, 1600));
    // The mark at the picture's top right turns to its bottom right.
    const QPointF mark = test::inkCentre(w.front->grab().toImage());
    EXPECT_GT(mark.x(), w.front->width() / 2.0);
    EXPECT_GT(mark.y(), w.front->height() / 2.0);
    entry("mnuTurnLeft")->trigger();
    entry("mnuTurnLeft")->trigger();
    EXPECT_EQ(w.framing().turns, 3);
}

// The preview shows the mark where the print puts it, within half a millimetre of
// the zone as printed.
TEST(FramingWindow, ThePreviewShowsTheMarkWhereTheFramingPutsIt) {
    Window w;
    w.form.session().pictureSlots[1].framing = {QPointF(0.5, -0.5), 2, 0};
    w.form.Combo1_Click();
    const QSizeF zoneMm = *zoneOfSlot(w.form.session().catalogue, kCdTray, 1)->pictureMm;
    // The 1600 x 1200 picture's Fill cut at 200 %: 600 high, as wide as the zone's shape.
    const double cutWide = 600 * zoneMm.width() / zoneMm.height();
    const QPointF corner((1600 - cutWide) * 1.5 / 2, (1200 - 600) * 0.5 / 2);
    const QPointF expected((1100 - corner.x()) / cutWide, (400 - corner.y()) / 600);
    const QImage shown = w.front->grab().toImage();
    const QPointF found = test::inkCentre(shown);
    const double mmAcross = zoneMm.width() / shown.width(), mmDown = zoneMm.height() / shown.height();
    const QPointF offMm((found.x() - expected.x() * shown.width()) * mmAcross,
                        (found.y() - expected.y() * shown.height()) * mmDown);
    std::printf("[ preview ] mark off by %.2f mm across, %.2f mm down\n", offMm.x(), offMm.y());
    EXPECT_LT(std::abs(offMm.x()), 0.5);
    EXPECT_LT(std::abs(offMm.y()), 0.5);
}
