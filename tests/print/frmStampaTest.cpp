// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/Session.h"
#include "print/frmStampa.h"
#include "support/FakePlatform.h"
#include "support/WidgetEvents.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

using namespace vsm;

namespace {

// Three installed names, in system order. The fixture makes Office the default, and tests compare
// list counts against this size.
const QStringList kThreePrinters{"Office", "Lab", "Plotter"};

// What the dialog had done by the time it called the print composition.
struct AtPrint {
    // The window title when the callback runs shows whether Print put up its busy caption first.
    QString caption;
    // True when the application's override cursor is the wait cursor at the moment of composition.
    bool busyPointer = false;
    // What the fake printer system held at composition time. It shows that Print applied the
    // orientation and copies before composing, not after.
    std::optional<PageOrientation> orientation;
    std::optional<int> copies;
};

// Every test drives the dialog against fake platform services. `printers` refers into `fakes`, so
// `fakes = {}` resets the printer system it sees as well. `state` outlives each dialog, which lets
// a remembered choice reach the next opening.
struct PrintDialog : ::testing::Test {
    test::FakePlatform fakes;
    test::FakePrinterSystem& printers = fakes.printers;
    Session session;
    PrintDialogState state;
    std::vector<AtPrint> atPrint;
    std::unique_ptr<frmStampa> dialog;

    // Each text id the dialog reads becomes "text<id>", so a test can tell which caption went to
    // which control.
    PrintDialog() {
        session.folder.root = QStringLiteral("/opt/vessomar");
        session.settings.soundsOn = true;
        session.model.currentOrientation = QStringLiteral("Verticale");
        // Ids 33 to 38 and 225 are captions, and 95 to 98 are the quality names. Tests that need
        // others, such as 146, set them themselves.
        for (int i : {33, 34, 35, 36, 37, 38, 95, 96, 97, 98, 225})
            session.uiText.set(i, QStringLiteral("text%1").arg(i));
        printers.installed = kThreePrinters;
        printers.defaultName = QStringLiteral("Office");
    }

    frmStampa& open() {
        // A new dialog replaces and destroys the one before, sharing the same session, state and
        // fakes, so each call acts as a fresh opening. The lambda stands in for the print
        // composition.
        dialog = std::make_unique<frmStampa>(fakes.services(), session, state,
                                             [this] { recordPrint(); });
        dialog->show();
        return *dialog;
    }

    // Takes a snapshot of caption, pointer, orientation and copies as they are when the dialog
    // hands over to the composition.
    void recordPrint() {
        const QCursor* pointer = QApplication::overrideCursor();
        atPrint.push_back({dialog->windowTitle(), pointer && pointer->shape() == Qt::WaitCursor,
                           printers.orientation, printers.copies});
    }

    template <typename T>
    T* child(const char* name) {
        // Finds a child by object name and gives null when there is none.
        return dialog->findChild<T*>(QLatin1String(name));
    }
    QComboBox* combo1() { return child<QComboBox>("Combo1"); }
    QComboBox* quality() { return child<QComboBox>("cboQualita"); }
    QComboBox* copies() { return child<QComboBox>("Combo2"); }

    // Image1 or Label1 of button index.
    QLabel* button(const char* name, int index) {
        // The print and cancel buttons are each an Image1/Label1 pair; kPrintButton and
        // kCancelButton pick the index within those arrays.
        return test::indexedChild<QLabel>(dialog.get(), name, index);
    }

    QStringList qualityTexts() {
        QStringList texts;
        for (int i = 0; i < quality()->count(); ++i) texts << quality()->itemText(i);
        return texts;
    }

    // Builds the expected sound path from the same session folder the dialog plays from, so
    // comparisons do not depend on how the path is joined.
    QString sound(const char* file) { return session.folder.path(QLatin1String(file)); }
};

using test::click;
using test::moveOver;

}  // namespace

// --- Opening ---

TEST_F(PrintDialog, OpensWithItsCaptionsCopiesListAndOpacity) {
    open();
    // Ids 38 and 37 go to the title, the Print label and the Cancel label; 33 to 36 go to the four
    // field labels; 225 goes to the paper label.
    EXPECT_EQ(dialog->windowTitle(), "text38");
    EXPECT_EQ(button("Label1", frmStampa::kPrintButton)->text(), "text38");
    EXPECT_EQ(button("Label1", frmStampa::kCancelButton)->text(), "text37");
    EXPECT_EQ(child<QLabel>("Label3")->text(), "text33");
    EXPECT_EQ(child<QLabel>("Label4")->text(), "text34");
    EXPECT_EQ(child<QLabel>("Label2")->text(), "text35");
    EXPECT_EQ(child<QLabel>("Label5")->text(), "text36");
    EXPECT_EQ(child<QLabel>("PaperLabel")->text(), "text225");
    for (const char* frame : {"Shape1", "Shape2", "Shape3", "Shape4", "PaperFrame"})
        EXPECT_NE(child<QWidget>(frame), nullptr) << frame;

    QStringList listed;
    for (int i = 0; i < copies()->count(); ++i) listed << copies()->itemText(i);
    EXPECT_EQ(listed, QString("1 2 3 4 5 6 7 8 9 10").split(' '));
    EXPECT_EQ(copies()->currentText(), "1");
    EXPECT_TRUE(copies()->isEditable());
    EXPECT_TRUE(combo1()->isEditable());
    EXPECT_FALSE(quality()->isEditable());
    // Opacity 245 of 255, about 0.961.
    EXPECT_NEAR(dialog->windowOpacity(), 245 / 255.0, 0.01);
    // The busy pointer used while opening must be released once the dialog is shown.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the busy pointer is given back";
}

TEST_F(PrintDialog, OnlyAVerticaleModelStartsWithThePortraitPicture) {
    const struct {
        const char* orientation;
        bool portrait;
    } cases[] = {{"Verticale", true}, {"Orizzontale", false}, {"verticale", false}, {"", false}};
    for (const auto& c : cases) {
        session.model.currentOrientation = QString::fromLatin1(c.orientation);
        open();
        EXPECT_EQ(!child<QLabel>("Image2")->isHidden(), c.portrait) << c.orientation;
        EXPECT_EQ(!child<QLabel>("Image3")->isHidden(), !c.portrait) << c.orientation;
    }
}

// --- Printer list and the default printer ---

TEST_F(PrintDialog, TheDefaultEntryPreselectsItsPrinterAndBecomesCurrent) {
    // The default entry may carry ",driver,port" after the name and blanks around it. The name
    // before the first comma, trimmed, is matched in any letter case, and the box then shows the
    // installed spelling. An unknown or empty default shows the first printer and makes it
    // current, but not default. With nothing installed the index is -1.
    const struct {
        QStringList installed;
        QString defaultEntry;
        int selected;
        QString text, current;
        QStringList madeDefault;
    } cases[] = {
        {kThreePrinters, "Office,winspool,Ne01:", 0, "Office", "Office", {"Office"}},
        {kThreePrinters, "Lab", 1, "Lab", "Lab", {"Lab"}},
        {kThreePrinters, "  Plotter,drv,LPT1:  ", 2, "Plotter", "Plotter", {"Plotter"}},
        // The box names the printer as installed, the one that prints.
        {kThreePrinters, "lab", 1, "Lab", "Lab", {"Lab"}},
        // Without a usable default the first printer is shown and current; it
        // becomes the default only when the user chooses it.
        {kThreePrinters, "Gone,winspool,Ne02:", 0, "Office", "Office", {}},
        {kThreePrinters, "", 0, "Office", "Office", {}},
        {{}, "", -1, "", "", {}},
    };
    for (const auto& c : cases) {
        // Both are reset for every case, so a default or current printer from the previous case
        // cannot leak. The `printers` reference still names the same object after the assignment.
        fakes = {};
        state = {};
        printers.installed = c.installed;
        printers.defaultName = c.defaultEntry;
        open();
        const QString label = c.defaultEntry;
        EXPECT_EQ(combo1()->count(), c.installed.size()) << label.toStdString();
        EXPECT_EQ(combo1()->currentIndex(), c.selected) << label.toStdString();
        EXPECT_EQ(combo1()->currentText(), c.text) << label.toStdString();
        EXPECT_EQ(printers.current, c.current) << label.toStdString();
        EXPECT_EQ(printers.madeDefault, c.madeDefault) << label.toStdString();
        // No case prompts the user, not even an unknown default.
        EXPECT_TRUE(fakes.prompts.shown.empty()) << label.toStdString();
    }
}

// With no printer installed, Print still hands over to the composition exactly once.
TEST_F(PrintDialog, WithNoPrintersTheListsStayEmptyAndPrintingStillRuns) {
    printers.installed.clear();
    printers.defaultName.clear();
    open();
    EXPECT_EQ(combo1()->count(), 0);
    EXPECT_EQ(quality()->count(), 0) << "no printer accepts any quality";
    EXPECT_TRUE(printers.madeDefault.isEmpty());
    EXPECT_TRUE(fakes.prompts.shown.empty());
    click(button("Image1", frmStampa::kPrintButton));
    EXPECT_EQ(atPrint.size(), 1u) << "the composition reports its own failures";
}

// A new user's first dialog: no default. The first pick in the list is the
// printer that prints and the default of the next opening.
TEST_F(PrintDialog, WithNoDefaultTheFirstChoiceInTheListPrintsAndIsKept) {
    printers.defaultName.clear();
    // Opening overrides the system's current Plotter with the first listed printer, Office,
    // without making Office the default.
    printers.current = QStringLiteral("Plotter");  // the system's own pick, not shown
    open();
    EXPECT_EQ(combo1()->currentText(), "Office");
    EXPECT_EQ(printers.current, "Office");
    combo1()->setCurrentIndex(1);
    EXPECT_EQ(combo1()->currentText(), "Lab");
    EXPECT_EQ(printers.current, "Lab");
    EXPECT_EQ(printers.madeDefault, QStringList{"Lab"});
    click(button("Image1", frmStampa::kPrintButton));
    ASSERT_EQ(atPrint.size(), 1u);
    EXPECT_EQ(printers.current, "Lab");

    printers.madeDefault.clear();
    open();
    // The next opening preselects Lab and makes it the default again, so madeDefault gets Lab once
    // more.
    EXPECT_EQ(combo1()->currentText(), "Lab");
    EXPECT_EQ(printers.madeDefault, QStringList{"Lab"}) << "each opening confirms the default";
}

// A typed name that is no printer's would print on another: Print waits and says so.
TEST_F(PrintDialog, PrintWaitsWhileTheBoxNamesNoPrinter) {
    // Text 146 is the prompt Print shows while the box names no installed printer.
    session.uiText.set(146, QStringLiteral("Choose a printer"));
    open();
    // "Plott" matches nothing, so Office stays current. Print then prompts and keeps the dialog
    // open until an exact name is typed.
    combo1()->setEditText(QStringLiteral("Plott"));
    EXPECT_EQ(printers.current, "Office");
    click(button("Image1", frmStampa::kPrintButton));
    EXPECT_TRUE(atPrint.empty());
    EXPECT_TRUE(dialog->isVisible());
    ASSERT_EQ(fakes.prompts.shown.size(), 1u);
    EXPECT_EQ(fakes.prompts.shown[0].text, "Choose a printer");
    combo1()->setEditText(QStringLiteral("Plotter"));
    click(button("Image1", frmStampa::kPrintButton));
    ASSERT_EQ(atPrint.size(), 1u);
    EXPECT_EQ(printers.current, "Plotter");
}

TEST_F(PrintDialog, ATypedNameSwitchesOnlyOnAnExactMatch) {
    // Every case starts from Lab as current. An exact match, letter case included, switches the
    // printer. Any other text leaves Lab and keeps what was typed. Blank or empty text puts the
    // box back on the first printer, Office. In every case the resulting current printer is made
    // default again.
    const struct {
        const char* typed;
        const char* current;
        const char* text;
    } cases[] = {
        {"Plotter", "Plotter", "Plotter"}, {"Nowhere", "Lab", "Nowhere"},
        {"plotter", "Lab", "plotter"},  // the box compares letter case too
        {"   ", "Office", "Office"},    // blanks pick the first printer
        {"", "Office", "Office"},
    };
    for (const auto& c : cases) {
        printers.defaultName = QStringLiteral("Office");
        open();
        combo1()->setEditText(QStringLiteral("Lab"));
        ASSERT_EQ(printers.current, "Lab");
        printers.madeDefault.clear();

        combo1()->setEditText(QString::fromLatin1(c.typed));
        EXPECT_EQ(printers.current, c.current) << c.typed;
        EXPECT_EQ(combo1()->currentText(), c.text) << c.typed;
        EXPECT_EQ(printers.madeDefault.value(0), c.current) << "the current printer is the default";
    }
}

// Typing "Plo" is not completed to "Plotter". Return does not add the typed name as a new item, so
// the count stays at three.
TEST_F(PrintDialog, TypingKeyByKeyNeitherCompletesNorAddsNames) {
    open();
    QLineEdit* edit = combo1()->lineEdit();
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("Plo"));
    EXPECT_EQ(combo1()->currentText(), "Plo");
    EXPECT_EQ(printers.current, "Office") << "a partial name is no printer";
    QTest::keyClicks(edit, QStringLiteral("tter"));
    EXPECT_EQ(printers.current, "Plotter");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(combo1()->count(), kThreePrinters.size());
}

TEST_F(PrintDialog, PickingAPrinterMakesItTheDefaultOfTheNextOpening) {
    open();
    // Choosing by index both switches the printer and makes it default, so the next opening
    // preselects index 2.
    combo1()->setCurrentIndex(2);
    EXPECT_EQ(printers.current, "Plotter");
    EXPECT_EQ(printers.madeDefault.last(), "Plotter");

    open();
    EXPECT_EQ(combo1()->currentIndex(), 2);
    EXPECT_EQ(combo1()->currentText(), "Plotter");
}

// --- ImpostaStampante ---

TEST_F(PrintDialog, ImpostaStampanteMatchesAnyLetterCaseInTheSystemOrder) {
    // The free function walks the installed names in system order and takes the first match in any
    // letter case, so "Lab" finds "LAB" before "lab". A prefix such as "Off" or an empty name is
    // no match. No match returns false, prompts nothing and leaves current and default alone; a
    // match sets both.
    printers.installed = {"Office", "LAB", "lab", "Plotter"};
    const struct {
        const char* name;
        bool found;
        const char* current;
    } cases[] = {{"office", true, "Office"}, {"Lab", true, "LAB"}, {"PLOTTER", true, "Plotter"},
                 {"Nowhere", false, ""},     {"", false, ""},      {"Off", false, ""}};
    for (const auto& c : cases) {
        printers.current.clear();
        printers.madeDefault.clear();
        EXPECT_EQ(ImpostaStampante(printers, fakes.prompts, nullptr, QString::fromLatin1(c.name)),
                  c.found)
            << c.name;
        EXPECT_EQ(printers.current, c.current) << c.name;
        EXPECT_EQ(printers.madeDefault,
                  c.found ? QStringList{QString::fromLatin1(c.current)} : QStringList())
            << c.name;
    }
    EXPECT_TRUE(fakes.prompts.shown.empty()) << "no match shows nothing";
}

TEST_F(PrintDialog, AFailingPrinterChoiceIsReportedWithTheDefaultTitleAndNoIcon) {
    // The first failure is the selection throwing, which reports its own message. The second is a
    // refusal of Lab, reached through "lab", which reports "Printer error". Both come out as error
    // 482 with an empty title and no icon, and the default is left untouched.
    printers.selectionThrows = QStringLiteral("spooler gone");
    EXPECT_FALSE(ImpostaStampante(printers, fakes.prompts, nullptr, QStringLiteral("Lab")));
    printers.selectionThrows.clear();
    printers.refused = QStringList{"Lab"};
    EXPECT_FALSE(ImpostaStampante(printers, fakes.prompts, nullptr, QStringLiteral("lab")));

    ASSERT_EQ(fakes.prompts.shown.size(), 2u);
    EXPECT_EQ(fakes.prompts.shown[0].text,
              "Error 482 (spooler gone) in procedura ImpostaStampante di Modulo Stampanti");
    EXPECT_EQ(fakes.prompts.shown[1].text,
              "Error 482 (Printer error) in procedura ImpostaStampante di Modulo Stampanti");
    for (const auto& shown : fakes.prompts.shown) {
        EXPECT_TRUE(shown.title.isEmpty());
        EXPECT_EQ(shown.icon, MessagePrompts::Icon::None);
    }
    EXPECT_TRUE(printers.madeDefault.isEmpty());
}

// --- Print quality ---

TEST_F(PrintDialog, TheQualityListShowsAcceptedCodesAndSelectsTheRememberedPosition) {
    // Each accepted code shows text 99 plus the code, so -4 gives text95 and -1 gives text98, and
    // the item data keeps the code. The remembered position is selected and its code set on the
    // printer. For example, position 3 of four items is code -1, which replaces -4. A position
    // past the list end, as with two items, selects nothing and changes neither the quality nor
    // the remembered index.
    const struct {
        QList<int> accepted;
        int before, rememberedIndex;
        QStringList texts;
        int selected, qualityAfter;
    } cases[] = {
        {{-4, -3, -2, -1}, -1, 0, {"text95", "text96", "text97", "text98"}, 0, -4},
        {{-4, -3, -2, -1}, -4, 3, {"text95", "text96", "text97", "text98"}, 3, -1},
        {{-4, -3}, -4, 1, {"text95", "text96"}, 1, -3},
        // Draft and low only; position 3 is not there, so nothing changes.
        {{-2, -1}, -1, 3, {"text97", "text98"}, -1, -1},
        {{}, -3, 0, {}, -1, -3},
    };
    for (const auto& c : cases) {
        printers.acceptedQualities = c.accepted;
        printers.quality = c.before;
        state.printQualityIndex = std::int16_t(c.rememberedIndex);
        open();
        EXPECT_EQ(qualityTexts(), c.texts) << c.rememberedIndex;
        EXPECT_EQ(quality()->currentIndex(), c.selected) << c.rememberedIndex;
        EXPECT_EQ(printers.quality, c.qualityAfter) << c.rememberedIndex;
        EXPECT_EQ(state.printQualityIndex, c.rememberedIndex) << "kept when nothing is selected";
        for (int i = 0; i < quality()->count(); ++i)
            EXPECT_EQ(quality()->itemData(i).toInt(), c.accepted[i]);
    }
}

TEST_F(PrintDialog, ChoosingAQualitySetsThePrinterAndIsRememberedForTheNextOpening) {
    open();
    // Here position 2 holds code -2. Choosing it sets the printer's quality and stores the
    // position, not the code.
    quality()->setCurrentIndex(2);
    EXPECT_EQ(printers.quality, -2);
    EXPECT_EQ(state.printQualityIndex, 2);

    printers.quality = -4;
    // Reopening applies the remembered position 2 again, which overrides the printer's -4 with -2.
    open();
    EXPECT_EQ(quality()->currentIndex(), 2);
    EXPECT_EQ(printers.quality, -2);
}

TEST_F(PrintDialog, SwitchingPrinterRefillsTheQualitiesForTheNewOne) {
    printers.acceptedQualities = {-4, -3, -2, -1};
    open();
    // Changing the fake's accepted codes before switching shows that the list is read again from
    // the new printer, which offers only -1 (text98).
    printers.acceptedQualities = {-1};
    combo1()->setEditText(QStringLiteral("Plotter"));
    EXPECT_EQ(qualityTexts(), QStringList{"text98"});
}

// --- Orientation, copies and printing ---

TEST_F(PrintDialog, ClickingTheVisiblePageSwitchesOrientationButOnlyPrintingAppliesIt) {
    // Each click hides the visible picture and shows the other, so an even number of clicks is
    // back to portrait. The printer's orientation stays unset until Print applies what is shown.
    const struct {
        int clicks;
        PageOrientation printed;
    } cases[] = {{0, PageOrientation::Portrait},
                 {1, PageOrientation::Landscape},
                 {2, PageOrientation::Portrait}};
    for (const auto& c : cases) {
        printers.orientation.reset();
        open();
        for (int i = 0; i < c.clicks; ++i) {
            auto* visible = child<QLabel>("Image2")->isHidden() ? child<QLabel>("Image3")
                                                                : child<QLabel>("Image2");
            click(visible);
        }
        EXPECT_EQ(child<QLabel>("Image2")->isHidden(), c.printed == PageOrientation::Landscape);
        EXPECT_EQ(child<QLabel>("Image3")->isHidden(), c.printed == PageOrientation::Portrait);
        EXPECT_FALSE(printers.orientation.has_value()) << "untouched until printing";
        click(button("Image1", frmStampa::kPrintButton));
        EXPECT_EQ(printers.orientation, c.printed) << c.clicks;
    }
}

TEST_F(PrintDialog, TheCopiesTextSetsCopiesOnlyWhenItLeadsWithAFittingPositiveNumber) {
    // The text may start with blanks and end with words. The leading number is rounded with halves
    // going to even, so 2.5 gives 2 and 3.5 gives 4, and it must then lie between 1 and 32767.
    // "0.4" rounds to 0 and "40000" is above the limit, so both leave copies unset, as do empty,
    // negative and non-numeric text.
    const struct {
        const char* text;
        std::optional<int> copies;
    } cases[] = {
        {"3", 3},  {"2.5", 2}, {"3.5", 4},  {" 7 copies", 7}, {"10", 10},    {"32767", 32767},
        {"0", {}}, {"", {}},   {"abc", {}}, {"-2", {}},       {"40000", {}}, {"0.4", {}},
    };
    for (const auto& c : cases) {
        printers.copies.reset();
        open();
        copies()->setEditText(QString::fromLatin1(c.text));
        click(button("Image1", frmStampa::kPrintButton));
        EXPECT_EQ(printers.copies, c.copies) << '"' << c.text << '"';
    }
}

TEST_F(PrintDialog, PrintSetsThePrinterThenComposesUnderABusyCaptionAndCloses) {
    // Both the picture and the label of the print button print. During composition the caption
    // reads "Stampa in corso...", the wait cursor is up, and portrait and 2 copies are already
    // applied. Afterwards the caption and pointer are restored, the dialog is accepted and hidden,
    // and Click2 has played once.
    for (const char* part : {"Image1", "Label1"}) {
        atPrint.clear();
        fakes.sounds.played.clear();
        open();
        copies()->setEditText(QStringLiteral("2"));
        click(button(part, frmStampa::kPrintButton));

        ASSERT_EQ(atPrint.size(), 1u) << part;
        EXPECT_EQ(atPrint[0].caption, "Stampa in corso...");
        EXPECT_TRUE(atPrint[0].busyPointer);
        EXPECT_EQ(atPrint[0].orientation, PageOrientation::Portrait);
        EXPECT_EQ(atPrint[0].copies, 2);
        EXPECT_EQ(dialog->windowTitle(), "text38");
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(fakes.sounds.played, QStringList{sound("/Files/Click2.wav")});
    }
}

TEST_F(PrintDialog, CancelAndTheTitleBarCloseWithoutPrintingOrTouchingTheJob) {
    // Changes made in the dialog before Cancel or the title-bar close never reach the printer.
    // Click2 plays on Cancel only while sounds are on.
    for (bool soundsOn : {true, false}) {
        session.settings.soundsOn = soundsOn;
        fakes.sounds.played.clear();
        open();
        copies()->setEditText(QStringLiteral("5"));
        click(child<QLabel>("Image2"));
        click(button("Label1", frmStampa::kCancelButton));
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(fakes.sounds.played,
                  soundsOn ? QStringList{sound("/Files/Click2.wav")} : QStringList());

        open();
        dialog->close();
        EXPECT_FALSE(dialog->isVisible());
    }
    // Across both loops nothing was composed, no orientation or copies were set, and no job was
    // started.
    EXPECT_TRUE(atPrint.empty());
    EXPECT_FALSE(printers.orientation.has_value());
    EXPECT_FALSE(printers.copies.has_value());
    EXPECT_EQ(printers.jobs, 0);
}

TEST_F(PrintDialog, PrintingWithSoundsOffPlaysNothing) {
    session.settings.soundsOn = false;
    open();
    // Hovering first shows that neither the rise nor the click makes a sound while sounds are off.
    moveOver(button("Image1", frmStampa::kPrintButton));
    click(button("Image1", frmStampa::kPrintButton));
    EXPECT_EQ(atPrint.size(), 1u);
    EXPECT_TRUE(fakes.sounds.played.isEmpty());
}

// --- Hover effect ---

TEST_F(PrintDialog, HoveringRaisesAButtonOnceAndTheBackgroundLowersEveryRaisedOne) {
    // Moving between the picture and the label of one button raises it once: no further shift and
    // no second sound. Raising a second button leaves the first raised. Only the dialog's
    // background lowers them all and removes the underline, after which a button can rise and
    // sound again.
    open();
    QLabel* image[2] = {button("Image1", 0), button("Image1", 1)};
    QLabel* label[2] = {button("Label1", 0), button("Label1", 1)};
    const QPoint restImage[2] = {image[0]->pos(), image[1]->pos()};
    const QPoint restLabel[2] = {label[0]->pos(), label[1]->pos()};
    const QPoint raised(-2, -2);  // 30 twips up and left

    moveOver(image[0]);
    moveOver(label[0]);
    moveOver(image[0]);
    EXPECT_EQ(image[0]->pos(), restImage[0] + raised);
    EXPECT_EQ(label[0]->pos(), restLabel[0] + raised);
    EXPECT_TRUE(label[0]->font().underline());
    EXPECT_EQ(fakes.sounds.played, QStringList{sound("/Files/Click1.wav")}) << "one sound per rise";

    moveOver(label[1]);
    EXPECT_EQ(image[1]->pos(), restImage[1] + raised);
    EXPECT_EQ(fakes.sounds.played.size(), 2);

    moveOver(dialog.get());
    for (int i : {0, 1}) {
        EXPECT_EQ(image[i]->pos(), restImage[i]) << i;
        EXPECT_EQ(label[i]->pos(), restLabel[i]) << i;
        EXPECT_FALSE(label[i]->font().underline()) << i;
    }
    moveOver(image[0]);
    EXPECT_EQ(fakes.sounds.played.size(), 3) << "a lowered button rises again";
}

// The underline still appears on hover; only the sound is held back.
TEST_F(PrintDialog, HoveringWithSoundsOffIsSilent) {
    session.settings.soundsOn = false;
    open();
    moveOver(button("Label1", 1));
    EXPECT_TRUE(button("Label1", 1)->font().underline());
    EXPECT_TRUE(fakes.sounds.played.isEmpty());
}

// --- Paper ---

// The paper list shows the queue's sheets and follows the printer box; a pick is
// the printer's paper when the job starts.
TEST_F(PrintDialog, ThePaperListFollowsThePrinterAndThePickPrints) {
    // Builds a named sheet whose printable area is the whole sheet.
    const auto paper = [](const char* name, double w, double h) {
        return NamedPaper{name, PaperArea{QSizeF(w, h), QRectF(0, 0, w, h)}};
    };
    printers.papersOf["Office"] = {paper("Letter", 215.9, 279.4), paper("A4", 210, 297)};
    printers.papersOf["Lab"] = {paper("Letter", 215.9, 279.4), paper("Legal", 215.9, 355.6)};
    open();
    auto* list = child<QComboBox>("cboPaper");
    ASSERT_NE(list, nullptr);
    const auto items = [&] {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i) texts << list->itemText(i);
        return texts;
    };
    // A4 leads the list and is selected, although Office's queue lists it second. A4 is sized in
    // millimetres, Letter in inches.
    EXPECT_EQ(items(), QStringList({"A4 (210 × 297 mm)", "Letter (8.5 × 11 in)"}));
    EXPECT_EQ(list->currentIndex(), 0);
    combo1()->setEditText("Lab");
    EXPECT_EQ(items(), QStringList({"Letter (8.5 × 11 in)", "Legal (8.5 × 14 in)"}));
    // Lab has no A4, so the first sheet in the queue's order is selected.
    EXPECT_EQ(list->currentIndex(), 0) << "no A4: the queue's default";
    // With Legal gone, choosing it fails. The list goes back to Letter, and Letter stays the
    // chosen paper.
    printers.paperList.pop_back();  // the queue stops taking Legal behind the list's back
    list->setCurrentIndex(1);
    EXPECT_EQ(list->currentIndex(), 0) << "the list shows the paper the printer prints on";
    EXPECT_EQ(printers.chosen->name, "Letter");
    // Once Legal is offered again it can be chosen, and Print applies its 215.9 × 355.6 mm sheet.
    printers.paperList = printers.papersOf["Lab"];
    list->setCurrentIndex(1);
    EXPECT_EQ(printers.chosen->name, "Legal");
    click(button("Image1", frmStampa::kPrintButton));
    ASSERT_EQ(atPrint.size(), 1u);
    EXPECT_EQ(printers.paper->paperMm, QSizeF(215.9, 355.6));
}
