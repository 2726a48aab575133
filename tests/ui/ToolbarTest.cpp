// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/UiText.h"
#include "support/MainWindow.h"
#include "support/WidgetEvents.h"
#include "ui/Toolbar.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QSet>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

using namespace vsm;

namespace {

// A main window started with sounds on, with shortcuts to its tool bar, the hint line Label1 and
// the session's UI text; hoverSounds counts played sounds whose name contains Click1.wav, and
// moveOver puts the pointer 3 pixels in from a widget's top-left corner.
struct Window : test::MainWindow {
    Window() : MainWindow(withSoundsOn()) {}
    Toolbar& bar() { return form.toolbar(); }
    QString hint() { return form.findChild<QLabel*>("Label1")->text(); }
    const UiText& t() { return form.session().uiText; }
    int hoverSounds() { return int(fakes.sounds.played.filter("Click1.wav").size()); }
    void moveOver(QWidget* w) { test::moveOver(w, QPointF(3, 3)); }
};

}  // namespace

// Button 0 expects t[106] as it stands and the others their entry's text with ampersands stripped,
// except that buttons 3 and 9 expect each other's text, t[9] and t[3].
TEST(Toolbar, HintsAreCrossedForButtonsThreeAndNine) {
    Window w;
    const struct {
        int button;
        QString hint;
    } cases[] = {{0, w.t()[106]}, {1, stripAmpersands(w.t()[1])}, {3, stripAmpersands(w.t()[9])},
                 {9, stripAmpersands(w.t()[3])}, {5, stripAmpersands(w.t()[5])},
                 {8, stripAmpersands(w.t()[8])}};
    for (const auto& c : cases) {
        // Lowering first means each move enters a button while none is raised.
        w.bar().backgroundMoved();
        w.moveOver(w.bar().button(c.button));
        EXPECT_EQ(w.hint(), c.hint) << c.button;
        EXPECT_FALSE(w.hint().contains('&'));
    }
}

// hover(1) raises button 1 by 2 pixels each way and plays one sound. Hovering it again plays none.
// Moving to 5 puts 1 back at rest and plays the second sound.
TEST(Toolbar, OneButtonRaisedAndOneSoundPerEntry) {
    Window w;
    const QPoint rest = w.bar().button(1)->pos();
    w.bar().hover(1);
    EXPECT_EQ(w.bar().button(1)->pos(), rest + QPoint(2, 2));  // 30 twips right and down
    w.bar().hover(1);  // staying on it changes nothing
    EXPECT_EQ(w.hoverSounds(), 1);
    w.bar().hover(5);
    EXPECT_EQ(w.hoverSounds(), 2);
    EXPECT_FALSE(w.bar().isRaised(1));
    EXPECT_EQ(w.bar().button(1)->pos(), rest);
    EXPECT_TRUE(w.bar().isRaised(5));
    EXPECT_EQ(w.hint(), stripAmpersands(w.t()[5]));
    // Of all kButtons buttons, only button 5 is raised.
    for (int i = 0; i < Toolbar::kButtons; ++i)
        EXPECT_EQ(w.bar().isRaised(i), i == 5);
}

TEST(Toolbar, TheBackgroundLowersAndTheNextMoveRestoresTheHint) {
    Window w;
    // A drop target slot set beforehand must be cleared by hovering a button.
    w.form.projectCommands().setDropTargetSlot("2");
    w.bar().hover(0);
    EXPECT_EQ(w.form.projectCommands().dropTargetSlot(), "");
    w.bar().backgroundMoved();
    EXPECT_FALSE(w.bar().isRaised(0));
    EXPECT_EQ(w.hint(), "");  // lowering empties the line after the text was set
    // The outline switch writes its hint only on an empty line.
    w.moveOver(w.form.findChild<QWidget*>("Check1"));
    // On an empty line Check1 writes t[29]. After the next background move the line reads t[14],
    // and Check1 then leaves it, while Label5 writes t[30] over it.
    EXPECT_EQ(w.hint(), w.t()[29]);
    w.bar().backgroundMoved();
    EXPECT_EQ(w.hint(), w.t()[14]);
    w.moveOver(w.form.findChild<QWidget*>("Check1"));
    EXPECT_EQ(w.hint(), w.t()[14]);
    w.moveOver(w.form.findChild<QWidget*>("Label5"));
    EXPECT_EQ(w.hint(), w.t()[30]);
}

// Buttons 6 and 7 each play Click2.wav once, and neither opens a page nor asks for a file. Button
// 2 is the one that opens a page through the shell.
TEST(Toolbar, SoundsOffIsSilentAndEmptyButtonsOnlyClick) {
    Window w;
    QTest::mouseClick(w.bar().button(6), Qt::LeftButton);
    QTest::mouseClick(w.bar().button(7), Qt::LeftButton);
    EXPECT_EQ(w.fakes.sounds.played.filter("Click2.wav").size(), 2);
    EXPECT_TRUE(w.fakes.shell.opened.isEmpty());
    EXPECT_TRUE(w.fakes.fileDialogs.requests.empty());
    QTest::mouseClick(w.bar().button(2), Qt::LeftButton);  // the donation page
    EXPECT_EQ(w.fakes.shell.opened.size(), 1);

    // Turning soundsOn off in the session takes effect at once: the cleared list stays empty after
    // both a hover and a click.
    w.form.session().settings.soundsOn = false;
    w.fakes.sounds.played.clear();
    w.bar().hover(4);
    QTest::mouseClick(w.bar().button(6), Qt::LeftButton);
    EXPECT_TRUE(w.fakes.sounds.played.isEmpty());
}

TEST(Menus, WebPagesVersionHistoryAndAboutOpenFromTheirEntries) {
    Window w;
    const auto trigger = [&](const char* name) {
        w.form.findChild<QAction*>(QString::fromLatin1(name))->trigger();
    };
    for (const char* entry : {"mnuAggLingua", "mnuDonazioniFaiunadonazione", "mnuAggiornamenti"})
        trigger(entry);
    trigger("mnuVersione");
    // Three pages plus Versioni.txt in the app folder make four opens before the site entries.
    ASSERT_EQ(w.fakes.shell.opened.size(), 4);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(w.fakes.shell.opened[i].startsWith("https://"));
    EXPECT_EQ(w.fakes.shell.opened[3], w.dir.path("/Versioni.txt"));
    // Five actions share this object name, and the QSet size of 5 shows each opens a different
    // address.
    const auto sites = w.form.findChildren<QAction*>("mnuCercaCoverSito");
    ASSERT_EQ(sites.size(), 5);
    for (QAction* site : sites) site->trigger();
    EXPECT_EQ(w.fakes.shell.opened.size(), 9);
    EXPECT_EQ(QSet<QString>(w.fakes.shell.opened.begin() + 4, w.fakes.shell.opened.end()).size(), 5);
    // About hides the main window until the about window closes.
    trigger("mnuMenu1Informazioni");
    EXPECT_FALSE(w.form.isVisible());
    QWidget* about = nullptr;
    // The about window is found among top-level widgets by its object name and by being visible.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == "frmAbout2" && top->isVisible()) about = top;
    ASSERT_NE(about, nullptr);
    about->close();
    EXPECT_TRUE(w.form.isVisible());
}

// Rest positions are 16-bit twips. On a wide screen button 2 sits beyond what they
// hold: its rest position stays as it was instead of wrapping round to a
// negative place, so hovering never moves it off the window.
TEST(Toolbar, AWindowWiderThanTheTwipsHoldKeepsButtonTwoOnTheWindow) {
    for (const int width : {2560, 3440, 3840}) {
        Window w;
        QCoreApplication::processEvents();
        // A fresh window for each width records button 2's rest position as designed, before any
        // resize.
        const std::int16_t designed = w.bar().restLeft(2);
        w.form.resize(width, 900);
        QCoreApplication::processEvents();
        QLabel* button = w.bar().button(2);
        // At 15 twips a pixel, int16 holds at most 32767, about 2184 pixels, so an x of 2185 or
        // more is the overflowing case.
        ASSERT_GT(button->x() * 15, 32767) << width;  // the case that does not fit
        EXPECT_EQ(w.bar().restLeft(2), designed) << width;
        w.moveOver(button);
        EXPECT_TRUE(w.bar().isRaised(2));
        EXPECT_GE(button->x(), 0) << width;
        EXPECT_LE(button->x() + button->width(), w.form.width()) << width;
    }
}
