// SPDX-License-Identifier: GPL-3.0-or-later
// Every control within reach of the keyboard: Tab alone walks the main window and
// the dialogs through every picture button and zone, each named for a screen
// reader as a button, and Enter does what a click does.
#include "support/MainWindow.h"
#include "ui/PreviewWidgets.h"
#include "ui/Toolbar.h"
#include "widgets/ReachableButton.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>

using namespace vsm;

namespace {

struct Window : test::MainWindow {
    Window() : MainWindow(withSoundsOn()) { activate(); }
    void activate() {
        form.show();
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    int clickSounds() const { return int(fakes.sounds.played.filter("Click2.wav").size()); }
};

// The widgets Tab gives the focus to within the window, from the one that has it
// until it comes back round. The window's own focus widget is followed: an
// offscreen dialog may get the keys without becoming the active window.
QList<QWidget*> tabWalk(QWidget* window) {
    window->activateWindow();
    QList<QWidget*> walked;
    for (int i = 0; i < 200; ++i) {
        QWidget* focus = window->focusWidget();
        QTest::keyClick(focus ? focus : window, Qt::Key_Tab);
        QWidget* now = window->focusWidget();
        if (!now || walked.contains(now)) break;
        walked << now;
    }
    return walked;
}

QString accessibleName(QWidget* w) {
    return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
}

QAccessible::Role accessibleRole(QWidget* w) {
    return QAccessible::queryAccessibleInterface(w)->role();
}

// Closes, soon, what a button opened: a dialog, a menu, another window.
void closeWhatOpens() {
    QTimer::singleShot(50, [] {
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
}

// Runs `inside` on the dialog that `open` shows modally, once it is up. A dialog
// still open a few seconds later is closed, so a failure cannot hang the run.
void withDialog(const std::function<void()>& open, const std::function<void(QDialog&)>& inside) {
    bool ran = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        ran = true;
        QPointer<QDialog> watched = dialog;
        QTimer::singleShot(5000, [watched] {
            if (watched && watched->isVisible()) {
                ADD_FAILURE() << watched->objectName().toStdString() << " stayed open";
                watched->reject();
            }
        });
        inside(*dialog);
    });
    open();
    EXPECT_TRUE(ran);
}

}  // namespace

TEST(KeyboardReach, TabWalksTheMainWindowsButtonsAndZonesAndEnterActs) {
    Window w;
    const QList<QWidget*> walked = tabWalk(&w.form);
    QList<int> buttons;
    QList<ZoneView*> zones;
    for (QWidget* at : walked) {
        if (at->objectName() == "Image5") buttons << at->property("Index").toInt();
        auto* zone = qobject_cast<ZoneView*>(at);
        if (zone) zones << zone;
        if (at->objectName() != "Image5" && !zone) continue;
        SCOPED_TRACE(at->objectName().toStdString());
        EXPECT_FALSE(accessibleName(at).trimmed().isEmpty());
        EXPECT_EQ(accessibleRole(at), QAccessible::Button);
    }
    // The walk starts wherever the focus was; the order is read from button 0 on.
    ASSERT_TRUE(buttons.contains(0));
    std::rotate(buttons.begin(), buttons.begin() + buttons.indexOf(0), buttons.end());
    EXPECT_EQ(buttons, (QList<int>{0, 1, 9, 8, 2, 4, 3, 5, 7, 6}));
    QStringList visibleZones, walkedZones;
    for (ZoneView* zone : w.form.findChildren<ZoneView*>())
        if (zone->isVisible()) visibleZones << zone->objectName();
    for (ZoneView* zone : zones) walkedZones << zone->objectName();
    visibleZones.sort();
    walkedZones.sort();
    EXPECT_EQ(walkedZones, visibleZones);
    ASSERT_FALSE(zones.isEmpty());
    EXPECT_EQ(accessibleName(zones[0]), "Picture 1");
    EXPECT_EQ(w.form.toolbar().button(1)->toolTip(), "Print...");

    for (int i = 0; i < Toolbar::kButtons; ++i) {
        SCOPED_TRACE(i);
        const int before = w.clickSounds();
        w.form.toolbar().button(i)->setFocus(Qt::TabFocusReason);
        closeWhatOpens();
        QTest::keyClick(w.form.toolbar().button(i), i % 2 ? Qt::Key_Return : Qt::Key_Space);
        QTest::qWait(80);
        for (QWidget* other : QApplication::topLevelWidgets())
            if (other != &w.form && other->isVisible() && other->isWindow()) other->close();
        EXPECT_EQ(w.clickSounds(), before + 1);
        w.activate();
    }
    for (ZoneView* zone : zones) {
        SCOPED_TRACE(zone->objectName().toStdString());
        const size_t before = w.fakes.fileDialogs.requests.size();
        zone->setFocus(Qt::TabFocusReason);
        QTest::keyClick(zone, Qt::Key_Enter);
        EXPECT_EQ(w.fakes.fileDialogs.requests.size(), before + 1);  // the picture chooser
    }
    // The menu key opens the focused zone's menu.
    zones[0]->setFocus(Qt::TabFocusReason);
    const QPoint middle = zones[0]->rect().center();
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, middle, zones[0]->mapToGlobal(middle));
    QApplication::sendEvent(zones[0], &menuKey);
    auto* menu = w.form.findChild<QMenu*>("mnuZoneFit");
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    menu->close();
}

// Each dialog with picture buttons: Tab reaches OK and Cancel, named by their
// captions; Enter on Cancel closes the dialog with the click sound, and Enter on
// OK closes the titles and options dialogs too.
TEST(KeyboardReach, TabWalksEachDialogsButtonsAndEnterActs) {
    Window w;
    const struct {
        const char* entry;
        bool okClosesIt;
    } dialogs[] = {{"mnuOpzioni", true}, {"mnuTitolo", true}, {"mnuFileStampa", false}};
    for (const auto& d : dialogs) {
        for (int pressed : {1, 0}) {  // Cancel, then OK
            if (pressed == 0 && !d.okClosesIt) continue;
            SCOPED_TRACE(std::string(d.entry) + (pressed ? " Cancel" : " OK"));
            const int before = w.clickSounds();
            bool closed = false;
            withDialog([&] { w.child<QAction>(d.entry)->trigger(); }, [&](QDialog& dialog) {
                QList<QWidget*> buttons;
                for (QWidget* at : tabWalk(&dialog))
                    if (at->findChild<ReachableButton*>(QString(), Qt::FindDirectChildrenOnly))
                        buttons << at;
                ASSERT_EQ(buttons.size(), 2);
                for (QWidget* b : buttons) {
                    EXPECT_FALSE(accessibleName(b).trimmed().isEmpty());
                    EXPECT_EQ(accessibleRole(b), QAccessible::Button);
                }
                EXPECT_NE(accessibleName(buttons[0]), accessibleName(buttons[1]));
                QWidget* target = nullptr;
                for (QWidget* b : buttons)
                    if (b->property("Index").toInt() == pressed) target = b;
                ASSERT_NE(target, nullptr);
                target->setFocus(Qt::TabFocusReason);
                QTest::keyClick(target, Qt::Key_Enter);
                QTest::qWait(50);
                closed = !dialog.isVisible();
            });
            EXPECT_TRUE(closed);
            EXPECT_EQ(w.clickSounds(), before + 1);
            w.activate();
        }
    }
}
