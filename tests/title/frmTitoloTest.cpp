// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/TitleDrawing.h"
#include "support/FakePlatform.h"
#include "support/SessionFixture.h"
#include "title/ShowColor.h"
#include "title/frmTitolo.h"
#include "support/WidgetEvents.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

using namespace vsm;

namespace {

// f and fakes are declared before dialog, so they are built before it and destroyed after it; each
// dialog is built from the services and session they hold.
struct Dialog {
    test::SessionFixture f;
    test::FakePlatform fakes;
    int refreshes = 0;
    std::unique_ptr<frmTitolo> dialog;

    Dialog() {
        f.session.uiText.readLanguageFile(f.dir.path("/Files/Lang/English.lng"));
        f.session.titles.fontName = "Liberation Serif";
        f.session.titles.fontSize = 8.25f;
        open();
    }
    // Assigning a new dialog destroys the old one, so a test can change the session and call
    // open() again; every dialog of one Dialog raises the same counter.
    void open() {
        dialog = std::make_unique<frmTitolo>(fakes.services(), f.session, f.session, [this] { ++refreshes; });
        dialog->show();
    }
    template <typename T>
    T* child(const char* name) {
        return dialog->findChild<T*>(name);
    }
    // Index 0 of the widgets named Label1 acts as OK, which writes the session back, and index 1
    // as Cancel, which does not.
    QLabel* button(int index) {
        return test::indexedChild<QLabel>(dialog.get(), "Label1", index);
    }
};

}  // namespace

TEST(TitleDialog, OkWithoutChangesWritesBackTheSameValuesButAWholeSize) {
    Dialog d;
    d.f.session.titles.coverTitleText = "Cover";
    d.open();
    const TitleSettings before = d.f.session.titles;
    EXPECT_EQ(d.child<QComboBox>("Combo2")->currentText(), "8");
    EXPECT_EQ(d.child<QComboBox>("Combo1")->currentText(), "Liberation Serif");
    EXPECT_EQ(d.child<QLabel>("Label2")->text(), "Liberation Serif");
    EXPECT_DOUBLE_EQ(d.child<QLabel>("Label2")->font().pointSizeF(), 8);
    EXPECT_DOUBLE_EQ(d.dialog->windowOpacity(), 245 / 255.0);
    QTest::mouseClick(d.button(0), Qt::LeftButton);
    const TitleSettings& after = d.f.session.titles;
    EXPECT_EQ(after.coverTitleText, before.coverTitleText);
    EXPECT_EQ(after.fontName, before.fontName);
    // This is not before.fontSize: the stored 8.25 comes back as 8, the size the combo showed.
    EXPECT_EQ(after.fontSize, 8.0f);
    EXPECT_EQ(after.colour, before.colour);
    EXPECT_EQ(after.bold, before.bold);
    EXPECT_EQ(d.refreshes, 1);
}

// Each text is read by its leading number and taken only in 1 to 1638; a refused text leaves the
// last size taken. Traced: 0 and 2000 keep the starting 8, 12 and 12a give 12, abc keeps that 12,
// 1639 keeps 1638, and 6.5 keeps its fraction.
TEST(TitleDialog, SizeFieldTakesOnlyOneTo1638ByItsLeadingNumber) {
    Dialog d;
    auto* size = d.child<QComboBox>("Combo2");
    const struct {
        const char* text;
        double size;
    } cases[] = {{"0", 8}, {"2000", 8}, {"12", 12}, {"12a", 12}, {"abc", 12}, {"1638", 1638},
                 {"1639", 1638}, {"6.5", 6.5}};
    for (const auto& c : cases) {
        size->setEditText(c.text);
        EXPECT_DOUBLE_EQ(d.dialog->previewFont().pointSizeF(), c.size) << c.text;
    }
}

TEST(TitleDialog, EnterInTheSpineEntryConfirmsAndCancelWritesNothing) {
    Dialog d;
    d.child<QLineEdit>("Text2")->setText("New spine");
    d.child<QCheckBox>("Check1")->click();  // bold
    // Return in the spine entry confirms like OK: both edits reach the session and one refresh is
    // asked for.
    QTest::keyClick(d.child<QLineEdit>("Text2"), Qt::Key_Return);
    EXPECT_EQ(d.f.session.titles.spineTitleText, "New spine");
    EXPECT_TRUE(d.f.session.titles.bold);
    EXPECT_EQ(d.refreshes, 1);

    d.open();
    d.child<QLineEdit>("Text1")->setText("Not kept");
    d.f.session.settings.soundsOn = true;
    // Cancel drops the cover edit, yet it still asks for a refresh and, with sounds on, plays
    // Click2.wav.
    QTest::mouseClick(d.button(1), Qt::LeftButton);
    EXPECT_TRUE(d.f.session.titles.coverTitleText.isEmpty());
    EXPECT_EQ(d.refreshes, 2);
    EXPECT_EQ(d.fakes.sounds.played.value(0), d.f.dir.path("/Files/Click2.wav"));
}

TEST(TitleDialog, ColourChooserStartsFromTheCompositionsColourEachTime) {
    Dialog d;
    // The fake answers green, then blue; swatchColour has red in the low byte, so green reads
    // 0x00FF00.
    d.fakes.colourDialogs.answer = QColor(0, 255, 0);
    auto* swatchArea = d.child<QLabel>("Label35");
    QTest::mouseClick(swatchArea, Qt::LeftButton);
    EXPECT_EQ(d.dialog->swatchColour(), 0x00FF00u);
    d.fakes.colourDialogs.answer = QColor(0, 0, 255);
    QTest::mouseClick(swatchArea, Qt::LeftButton);
    ASSERT_EQ(d.fakes.colourDialogs.starts.size(), 2u);
    EXPECT_EQ(d.fakes.colourDialogs.starts[1], QColor(255, 0, 0));  // not the green just picked
    // Cancelling the dialog after picking keeps the old colour for the next opening.
    QTest::mouseClick(d.button(1), Qt::LeftButton);
    d.open();
    EXPECT_EQ(d.dialog->swatchColour(), 0x0000FFu);  // pure red, red in the low byte
}

// Clicking a caption flips its switch: Label8 turns Check4 off and on again, and after one click
// on Label9, OK is expected to store the spine switch off.
TEST(TitleDialog, SwitchCaptionsToggleTheirSwitches) {
    Dialog d;
    auto* cover = d.child<QCheckBox>("Check4");
    ASSERT_TRUE(cover->isChecked());
    QTest::mouseClick(d.child<QLabel>("Label8"), Qt::LeftButton);
    EXPECT_FALSE(cover->isChecked());
    QTest::mouseClick(d.child<QLabel>("Label8"), Qt::LeftButton);
    EXPECT_TRUE(cover->isChecked());
    QTest::mouseClick(d.child<QLabel>("Label9"), Qt::LeftButton);
    QTest::mouseClick(d.button(0), Qt::LeftButton);
    EXPECT_EQ(d.f.session.coverTitleOn, 1);
    EXPECT_EQ(d.f.session.spineTitleOn, 0);
}

// The note line says at once, as the user types, when a title will be drawn
// smaller and at what size; what OK then draws is what it said.
TEST(TitleDialog, TheNoteLineSaysWhenATitleIsDrawnSmaller) {
    Dialog d;
    d.f.refresh(1);  // a slim box: 130 mm of front, 7 mm of spine
    const Session& s = d.f.session;
    // The callback works out the notes from the composition as edited; the note below changes as
    // soon as a text or the size is set, so the dialog calls it on each edit.
    d.dialog->showFitNotes(
        [&s](const Composition& edited) { return titleFitNotes(s.uiText, titleFitsWith(s, edited)); });
    auto* note = d.child<QLabel>("Label12");
    EXPECT_EQ(note->text(), "");
    d.child<QLineEdit>("Text1")->setText("Summer Holidays 2024");
    EXPECT_EQ(note->text(), "");  // at size 8 it fits
    d.child<QComboBox>("Combo2")->setEditText("28");
    // Group 1 is the reduced size; the whole match is compared again once the spine title is off.
    const QRegularExpression said("^The cover title is drawn at (\\d+) pt so that it fits.$");
    const QRegularExpressionMatch cover = said.match(note->text());
    ASSERT_TRUE(cover.hasMatch()) << note->text().toStdString();
    const int size = cover.captured(1).toInt();
    EXPECT_LT(size, 28);
    d.child<QLineEdit>("Text2")->setText("Summer Holidays 2024");
    EXPECT_TRUE(note->text().contains("\nThe spine title is drawn at ")) << note->text().toStdString();
    d.child<QCheckBox>("Check5")->click();  // no spine title
    EXPECT_EQ(note->text(), cover.captured(0));
    QTest::mouseClick(d.button(0), Qt::LeftButton);
    // Refreshed again so that titleFits describes what OK wrote; the size drawn must be the one
    // the note named.
    d.f.refresh(1);
    ASSERT_TRUE(s.titleFits.cover.has_value());
    EXPECT_EQ(s.titleFits.cover->size, size);
}

// A cancelled opening keeps the last result; a pick is packed as red | green << 8 | blue << 16, so
// 10, 20, 30 gives 0x1E140A; CustomColors comes back 64 characters long in every case here, with
// short text padded with spaces and long text cut.
TEST(ShowColorClass, FreshCancelAndCustomColours) {
    test::FakeColourDialogs dialogs;
    ShowColor chooser(dialogs);
    chooser.showColor();  // cancelled: the fake has no answer
    EXPECT_EQ(dialogs.starts.back(), QColor(0, 0, 0));  // a fresh instance starts on black
    EXPECT_TRUE(chooser.ColorAnnulla());
    chooser.setRGBResult(0x123456);
    chooser.showColor();
    EXPECT_EQ(chooser.RGBResult(), 0x123456u);
    dialogs.answer = QColor(10, 20, 30);
    chooser.showColor();
    EXPECT_FALSE(chooser.ColorAnnulla());
    EXPECT_EQ(chooser.RGBResult(), 10u | (20u << 8) | (30u << 16));
    // The first four characters hold the pick, one channel to a character with red first, then a
    // zero.
    const QChar first[4] = {QChar(10), QChar(20), QChar(30), QChar(0)};
    EXPECT_EQ(chooser.CustomColors().left(4), QString(first, 4));
    chooser.setCustomColors("abcd");
    EXPECT_EQ(chooser.CustomColors().size(), 64);
    EXPECT_EQ(chooser.CustomColors().mid(4), QString(60, ' '));
    chooser.setCustomColors(QString(80, 'x'));
    EXPECT_EQ(chooser.CustomColors(), QString(64, 'x'));
}
