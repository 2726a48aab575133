// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/PrintChoice.h"
#include "support/FakePlatform.h"

#include <gtest/gtest.h>

using namespace vsm;

namespace {

struct PrintChoiceTest : ::testing::Test {
    test::FakePlatform fakes;
    // Aliases the fake printer system, so cases can set what it reports and read back what
    // PrintChoice did to it.
    test::FakePrinterSystem& printers = fakes.printers;
    // Shared by every PrintChoice a test makes. Later checks read values PrintChoice wrote into
    // it, such as printQualityIndex after chooseQuality(2).
    PrintDialogState state;

    // Office is both the first installed printer and the default. Cases that fall back to the
    // first printer can only be told apart from the default when a case changes defaultName.
    PrintChoiceTest() {
        printers.installed = {"Office", "Lab", "Plotter"};
        printers.defaultName = QStringLiteral("Office");
    }

    // The argument is the model's orientation word. Per the orientation test, only exact
    // "Verticale" opens in portrait; lower-case "verticale" opens landscape.
    PrintChoice make(const char* modelOrientation = "Verticale") {
        return PrintChoice(fakes.services(), state, QString::fromLatin1(modelOrientation));
    }
};

}  // namespace

// Worked case: "  Plotter,drv,LPT1:  " trims to "Plotter,drv,LPT1:", and the part before the first
// comma is "Plotter". An empty entry gives an empty name.
TEST_F(PrintChoiceTest, TheDefaultIsNamedBeforeTheFirstCommaOfTheTrimmedEntry) {
    const struct {
        const char *entry, *name;
    } cases[] = {{"Office", "Office"},
                 {"Office,winspool,Ne01:", "Office"},
                 {"  Plotter,drv,LPT1:  ", "Plotter"},
                 {" Lab ", "Lab"},
                 {"", ""}};
    for (const auto& c : cases) {
        printers.defaultName = QString::fromLatin1(c.entry);
        EXPECT_EQ(make().defaultPrinter(), c.name) << c.entry;
    }
}

// Each case first chooses Lab and clears madeDefault, so the expected values show what the text
// alone did. For example, "Nowhere" leaves Lab current, and Lab is still made default once more.
TEST_F(PrintChoiceTest, TheBoxTextChoosesOnAnExactNameOrBlanksAndTheCurrentOneBecomesDefault) {
    const struct {
        const char* text;
        std::optional<QString> shows;
        const char* current;
    } cases[] = {
        {"Plotter", "Plotter", "Plotter"},
        {"plotter", std::nullopt, "Lab"},  // letter case counts here
        {"Nowhere", std::nullopt, "Lab"},
        {"  ", "Office", "Office"},  // blanks choose the first printer
        {"", "Office", "Office"},
    };
    for (const auto& c : cases) {
        PrintChoice choice = make();
        ASSERT_TRUE(choice.choosePrinter(QStringLiteral("Lab")));
        printers.madeDefault.clear();

        // A nullopt shows means the text matched no printer and the box is given nothing to
        // display.
        const PrintChoice::TextOutcome outcome = choice.printerTextChanged(c.text);
        EXPECT_EQ(outcome.shows, c.shows) << c.text;
        EXPECT_EQ(choice.chosenPrinter(), c.current) << c.text;
        EXPECT_EQ(printers.madeDefault, QStringList{c.current}) << c.text;
    }
}

// The box shows the printer that prints from the start, and the user's first
// choice counts like every later one.
TEST_F(PrintChoiceTest, OpensOnTheDefaultOrTheFirstPrinterAndTakesTheFirstChoice) {
    // A default entry is cut to its name before the first comma. "plotter" finds Plotter
    // regardless of letter case, unlike text typed in the box. An empty or unknown default opens
    // on Office, the first installed printer, without making it default.
    const struct {
        const char* defaultEntry;
        const char* opensOn;
        QStringList madeDefault;
    } cases[] = {
        {"Lab,drv,port", "Lab", {"Lab"}},
        {"plotter", "Plotter", {"Plotter"}},  // as installed
        {"", "Office", {}},                   // shown, not yet chosen
        {"Gone", "Office", {}},
    };
    // Printer state is reset in each case because the previous case ended with Plotter current and
    // made default.
    for (const auto& c : cases) {
        printers.defaultName = QString::fromLatin1(c.defaultEntry);
        printers.current = QStringLiteral("Elsewhere");  // what the system started on
        printers.installed = {"Office", "Lab", "Plotter"};
        printers.madeDefault.clear();
        PrintChoice choice = make();
        EXPECT_EQ(choice.openOnStartingPrinter(), c.opensOn) << c.defaultEntry;
        EXPECT_EQ(printers.current, c.opensOn) << c.defaultEntry;
        EXPECT_EQ(printers.madeDefault, c.madeDefault) << c.defaultEntry;
        EXPECT_TRUE(choice.boxNamesCurrentPrinter(c.opensOn));

        // The first choice after opening must set current and default, just as later choices do.
        EXPECT_EQ(choice.printerTextChanged(QStringLiteral("Plotter")).shows, "Plotter");
        EXPECT_EQ(printers.current, "Plotter") << c.defaultEntry;
        EXPECT_EQ(printers.madeDefault.last(), "Plotter") << c.defaultEntry;
        // A prefix of the current name does not count as naming it.
        EXPECT_FALSE(choice.boxNamesCurrentPrinter(QStringLiteral("Plott")));
    }
}

// Worked case: accepted {-1, -3} is listed as {-3, -1}. Remembered position 1 selects -1, and the
// printer moves from -4 to -1. Position 3 in a list of two selects nothing, so the printer keeps
// its -1. An empty list keeps -3. Probing never alters the remembered position.
TEST_F(PrintChoiceTest, ProbingListsAcceptedCodesBestFirstAndSelectsTheRememberedPosition) {
    const struct {
        QList<int> accepted;
        int before, remembered;
        std::vector<int> listed;
        int selected, qualityAfter;
    } cases[] = {
        {{-4, -3, -2, -1}, -1, 0, {-4, -3, -2, -1}, 0, -4},
        {{-1, -3}, -4, 1, {-3, -1}, 1, -1},
        {{-2, -1}, -1, 3, {-2, -1}, -1, -1},  // a missing position selects nothing
        {{}, -3, 0, {}, -1, -3},
    };
    for (const auto& c : cases) {
        printers.acceptedQualities = c.accepted;
        printers.quality = c.before;
        state.printQualityIndex = std::int16_t(c.remembered);
        PrintChoice choice = make();
        choice.choosePrinter(QStringLiteral("Lab"));
        choice.probeQualities();
        EXPECT_EQ(choice.qualities(), c.listed) << c.remembered;
        EXPECT_EQ(choice.qualityIndex(), c.selected) << c.remembered;
        EXPECT_EQ(printers.quality, c.qualityAfter) << "probing puts the printer's own back";
        EXPECT_EQ(state.printQualityIndex, c.remembered);
    }
    // Only these two codes are checked. -4 gives 95 and -1 gives 98.
    EXPECT_EQ(PrintChoice::qualityTextNumber(-4), 95);
    EXPECT_EQ(PrintChoice::qualityTextNumber(-1), 98);
}

// Position 2 holds code -2, as the expected printer quality shows.
TEST_F(PrintChoiceTest, ChoosingAQualitySetsItAndRemembersItsPositionWithinTheList) {
    PrintChoice choice = make();
    choice.choosePrinter(QStringLiteral("Lab"));
    choice.probeQualities();
    choice.chooseQuality(2);
    EXPECT_EQ(printers.quality, -2);
    EXPECT_EQ(choice.qualityIndex(), 2);
    EXPECT_EQ(state.printQualityIndex, 2);

    // Positions -1 and 4 lie outside the list. They change neither the printer's quality nor the
    // remembered position.
    for (int outside : {-1, 4}) {
        choice.chooseQuality(outside);
        EXPECT_EQ(printers.quality, -2) << outside;
        EXPECT_EQ(state.printQualityIndex, 2) << outside;
    }
}

// The printer's orientation stays unset until applyToJob. It is reset each case because the
// previous case's applyToJob set it.
TEST_F(PrintChoiceTest, OrientationStartsFromTheModelTogglesAndReachesTheJobOnlyWhenPrinting) {
    const struct {
        const char* model;
        PageOrientation start, toggled;
    } cases[] = {{"Verticale", PageOrientation::Portrait, PageOrientation::Landscape},
                 {"Orizzontale", PageOrientation::Landscape, PageOrientation::Portrait},
                 {"verticale", PageOrientation::Landscape, PageOrientation::Portrait}};
    for (const auto& c : cases) {
        printers.orientation.reset();
        PrintChoice choice = make(c.model);
        EXPECT_EQ(choice.orientation(), c.start) << c.model;
        choice.toggleOrientation();
        EXPECT_EQ(choice.orientation(), c.toggled) << c.model;
        EXPECT_FALSE(printers.orientation.has_value());
        // The argument is the copies text. Here, only the orientation it sends is checked.
        choice.applyToJob(QStringLiteral("1"));
        EXPECT_EQ(printers.orientation, c.toggled) << c.model;
    }
}

// A leading number may carry a sign, decimals or an exponent: "+4 pages" gives 4 and "1e2" gives
// 100. Rounding is half to even, so "0.5" becomes 0 and is refused. "32767.5" becomes 32768, past
// the int16 limit. "-0.6" becomes -1. "x3" has no leading number.
TEST(PrintChoiceCopies, ALeadingNumberCountsWhenItRoundsToAtLeastOneAndFits) {
    const struct {
        const char* text;
        std::optional<int> copies;
    } cases[] = {
        {"1", 1},           {"+4 pages", 4}, {"1e2", 100},
        {"1.5", 2},         {"0.5", {}},      // rounds half to even, to 0
        {"32767.4", 32767}, {"32767.5", {}},  // rounds past the largest count
        {"-0.6", {}},       {"x3", {}},
    };
    for (const auto& c : cases) {
        // The int16 result is widened so it compares with the table's optional<int>.
        const std::optional<std::int16_t> copies = PrintChoice::copiesFrom(c.text);
        EXPECT_EQ(copies ? std::optional<int>(*copies) : std::nullopt, c.copies) << c.text;
    }
}

TEST_F(PrintChoiceTest, PrintingLeavesTheJobsCopiesAloneWithoutACount) {
    PrintChoice choice = make();
    choice.applyToJob(QStringLiteral("3"));
    EXPECT_EQ(printers.copies, 3);
    // "none" has no leading number, so the 3 copies set by the previous call stay on the job.
    choice.applyToJob(QStringLiteral("none"));
    EXPECT_EQ(printers.copies, 3);
}

TEST_F(PrintChoiceTest, AFailingChoiceIsReportedToTheOwnersPrompts) {
    printers.refused = QStringList{"Lab"};
    PrintChoice choice = make();
    EXPECT_FALSE(choice.choosePrinter(QStringLiteral("lab")));
    ASSERT_EQ(fakes.prompts.shown.size(), 1u);
    EXPECT_EQ(fakes.prompts.shown[0].text,
              "Error 482 (Printer error) in procedura ImpostaStampante di Modulo Stampanti");
}

// A default Platform has no printer service. Listing, choosing, probing and applying all give
// nothing and do not throw.
TEST_F(PrintChoiceTest, APlatformWithoutPrintersOrPromptsChoosesNothingAndStaysQuiet) {
    printers.selectionThrows = QStringLiteral("spooler gone");
    Platform bare;
    PrintChoice choice(bare, state, QStringLiteral("Verticale"));
    EXPECT_TRUE(choice.installedPrinters().isEmpty());
    EXPECT_FALSE(choice.choosePrinter(QStringLiteral("Office")));
    EXPECT_FALSE(choice.printerTextChanged(QString()).shows.has_value());
    EXPECT_TRUE(choice.qualities().empty());
    choice.applyToJob(QStringLiteral("2"));

    // With prompts removed, the fake's throwing selection still makes choosing Lab fail. The
    // failure is shown nowhere, so fakes.prompts stays empty.
    Platform noPrompts = fakes.services();
    noPrompts.prompts = nullptr;
    EXPECT_FALSE(PrintChoice(noPrompts, state, QString()).choosePrinter(QStringLiteral("Lab")));
    EXPECT_TRUE(fakes.prompts.shown.empty());
}

// --- Paper ---

namespace {

// The printable area is inset 4 mm on every side. For A4 (210 × 297 mm) that gives the area (4, 4,
// 202, 289).
NamedPaper named(const char* name, double w, double h) {
    return {QString::fromLatin1(name), PaperArea{QSizeF(w, h), QRectF(4, 4, w - 8, h - 8)}};
}

// Marks the queue's default paper on a copy; the original is left unchanged.
NamedPaper byDefault(NamedPaper paper) {
    paper.isDefault = true;
    return paper;
}

// These are the names the queue reports, such as "US Letter". The list shows its own wording for
// them instead. A5 and Executive are not among the five listed sheets.
const NamedPaper kA4 = named("A4", 210, 297), kLetter = named("US Letter", 215.9, 279.4),
                 kLegal = named("US Legal", 215.9, 355.6), kA3 = named("A3", 297, 420),
                 kTabloid = named("Tabloid", 279.4, 431.8), kA5 = named("A5", 148, 210),
                 kExecutive = named("Executive", 184.2, 266.7);

// Returns each entry's displayed text, in list order.
QStringList shownPapers(const PrintChoice& choice) {
    QStringList shown;
    for (const PrintChoice::PaperEntry& e : choice.papers()) shown << e.shown;
    return shown;
}

}  // namespace

// The list holds the five sheets the queue takes, in their order, whatever order
// the queue gives, then the queue's default, by the queue's name, when it is none
// of the five; it starts on A4 when the queue takes it, else on that default.
TEST_F(PrintChoiceTest, ThePaperListHoldsTheSheetsTheQueueTakesAndStartsOnA4OrItsDefault) {
    // Worked cases: A5, which is neither listed nor the default, is dropped. With no A4, the list
    // starts on the default: Letter at 0, Legal at 1. An Executive default is appended last by its
    // bare name and is selected at 1. An empty queue selects -1.
    const struct {
        std::vector<NamedPaper> papers;
        QStringList listed;
        int selected;
    } cases[] = {
        {{byDefault(kLetter), kA5, kTabloid, kA4, kA3, kLegal},
         {"A4 (210 × 297 mm)", "Letter (8.5 × 11 in)", "Legal (8.5 × 14 in)", "A3 (297 × 420 mm)",
          "Tabloid (11 × 17 in)"},
         0},
        {{kLetter, kLegal, byDefault(kExecutive), kA4}, {"A4 (210 × 297 mm)", "Letter (8.5 × 11 in)",
                                                         "Legal (8.5 × 14 in)", "Executive"},
         0},
        {{byDefault(kLetter), kLegal, kExecutive, kTabloid},
         {"Letter (8.5 × 11 in)", "Legal (8.5 × 14 in)", "Tabloid (11 × 17 in)"},
         0},
        {{kLetter, byDefault(kLegal)}, {"Letter (8.5 × 11 in)", "Legal (8.5 × 14 in)"}, 1},
        {{byDefault(kExecutive), kLetter}, {"Letter (8.5 × 11 in)", "Executive"}, 1},
        {{}, {}, -1},  // a queue that does not say
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.listed.join(", ").toStdString());
        // Chosen is cleared each case so a pick from the previous case cannot satisfy this one.
        printers.papersOf["Office"] = c.papers;
        printers.chosen.reset();
        PrintChoice choice = make();
        ASSERT_EQ(choice.openOnStartingPrinter(), "Office");
        EXPECT_EQ(shownPapers(choice), c.listed);
        EXPECT_EQ(choice.paperIndex(), c.selected);
    }
}

// Another queue lists its own papers; a pick goes to the printer at once and again
// before the job, so the page the job and the preview use is the picked sheet.
TEST_F(PrintChoiceTest, ChangingTheQueueListsItsPapersAndAPickGoesToThePrinter) {
    // Office takes A4, so opening picks A4 on the printer. Lab has neither A4 nor a default, and
    // its list starts at index 0.
    printers.papersOf["Office"] = {kA4, kLetter, kLegal};
    printers.papersOf["Lab"] = {kLetter, kLegal};
    PrintChoice choice = make();
    choice.openOnStartingPrinter();
    EXPECT_EQ(shownPapers(choice).size(), 3);
    ASSERT_EQ(printers.chosen->name, "A4");

    choice.printerTextChanged("Lab");
    EXPECT_EQ(shownPapers(choice), QStringList({"Letter (8.5 × 11 in)", "Legal (8.5 × 14 in)"}));
    EXPECT_EQ(choice.paperIndex(), 0);
    // The pick counter stays 0 after switching queues; listing Lab's papers sends no pick.
    EXPECT_EQ(printers.paperChoices, 0) << "listing chooses nothing";

    choice.choosePaper(1);
    EXPECT_EQ(choice.paperIndex(), 1);
    EXPECT_EQ(printers.chosen->name, "US Legal");
    // Landscape swaps the picked sheet's sides: 215.9 × 355.6 becomes 355.6 × 215.9.
    EXPECT_EQ(printers.paperArea(PageOrientation::Portrait)->paperMm, QSizeF(215.9, 355.6));
    EXPECT_EQ(printers.paperArea(PageOrientation::Landscape)->paperMm, QSizeF(355.6, 215.9));
    choice.choosePaper(7);  // no such entry
    EXPECT_EQ(choice.paperIndex(), 1);

    // This moves the printer off the picked sheet. applyToJob must send Legal again before the
    // job.
    printers.startOnA4OrDefault(printers.papersOf["Lab"]);  // as choosing the printer again would
    choice.applyToJob("1");
    EXPECT_EQ(printers.chosen->name, "US Legal");
}
