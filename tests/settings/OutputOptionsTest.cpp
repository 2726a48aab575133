// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/OutputOptions.h"
#include "support/AtomicWrite.h"
#include "support/TempAppFolder.h"

#include <gtest/gtest.h>

using namespace vsm;

// A missing file reads as the default options and raises no warnings.
TEST(OutputOptionsFile, MissingReadsAsDefaultsAndWhatIsWrittenReadsBack) {
    test::TempAppFolder dir;
    const QString file = dir.folder().outputOptionsFile();
    EXPECT_TRUE(file.endsWith("/Files/Output.ini"));
    QStringList warnings;
    EXPECT_EQ(OutputOptions::read(file, &warnings), OutputOptions{});
    EXPECT_TRUE(warnings.isEmpty());

    // The fields in order are bleed in mm, crop marks, clip discs, hole diameter in mm and PDF
    // paper; legal is one of the five known sheets.
    const OutputOptions chosen{2.5, true, true, 38.5, *paperSheetNamed("legal")};
    ASSERT_TRUE(chosen.write(file));
    EXPECT_EQ(OutputOptions::read(file, &warnings), chosen);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
    // The file uses CRLF line ends and stores the paper by its lower-case key.
    EXPECT_TRUE(dir.read("/Files/Output.ini").contains("Bleed=2.5\r\n"));
    EXPECT_TRUE(dir.read("/Files/Output.ini").contains("Paper=legal\r\n"));

    // The paper is left out here, so it takes the member's default.
    const OutputOptions changed{0, false, true, 15};
    // The helper runs the write and reports whether the file was replaced as a whole.
    EXPECT_TRUE(test::replacesTheFileWhole(file, [&] { return changed.write(file); }));
    EXPECT_EQ(OutputOptions::read(file, &warnings), changed);
}

// A hand-edited value that cannot be used is named with its line and its
// default kept; the good lines still count.
TEST(OutputOptionsFile, BadValuesAreSkippedWithTheirLine) {
    // Each line tries one kind of problem. The expected warnings follow file order, and each
    // carries its line number after a colon.
    test::TempAppFolder dir;
    dir.write("/Files/Output.ini",
              "[Output]\r\nBleed=7\r\nCropMarks=yes\r\nClipDiscs=1\r\n"
              "Hole=4,1\r\nColour=red\r\nnonsense\r\nHole=12\r\nPaper=B5\r\n");
    QStringList warnings;
    const OutputOptions read = OutputOptions::read(dir.path("/Files/Output.ini"), &warnings);
    // Bleed 7 is outside the range and CropMarks "yes" is not accepted, so their defaults of 0 and
    // false remain; ClipDiscs=1 is accepted.
    EXPECT_EQ(read.bleedMm, 0);
    EXPECT_FALSE(read.cropMarks);
    EXPECT_TRUE(read.clipDiscs);
    // Hole=4,1 is no number and the later Hole=12 is outside the range, so the hole keeps its
    // default of 41; Paper=B5 leaves A4.
    EXPECT_EQ(read.holeMm, 41);
    EXPECT_EQ(read.pdfPaper, a4Sheet());
    const char* expected[][2] = {{":2: ", "bleed 7 mm is outside 0–5 mm"},
                                 {":3: ", "CropMarks \"yes\""},
                                 {":5: ", "\"4,1\" is not a number"},
                                 {":6: ", "unknown key \"Colour\""},
                                 {":7: ", "\"nonsense\""},
                                 {":8: ", "hole diameter 12 mm is outside 15–46 mm"},
                                 {":9: ", "Paper \"B5\" is not one of a4, letter, legal, a3, tabloid"}};
    // The count must match exactly, so a warning for a good line such as ClipDiscs=1 fails the
    // test.
    ASSERT_EQ(warnings.size(), int(std::size(expected))) << warnings.join('\n').toStdString();
    for (int i = 0; i < warnings.size(); ++i) {
        EXPECT_TRUE(warnings[i].contains(expected[i][0])) << warnings[i].toStdString();
        EXPECT_TRUE(warnings[i].contains(QString::fromUtf8(expected[i][1])))
            << warnings[i].toStdString();
    }
}

// Each sheet is read by its name in any letter case, as a hand-edited file may
// spell it; a later good line wins over an earlier bad one.
TEST(OutputOptionsFile, PaperIsReadInAnyLetterCase) {
    // Each case writes its own file in a fresh folder. "Paper= a3 " shows that surrounding spaces
    // are trimmed, and the last case ends on the valid sheet that follows an unknown one.
    const struct {
        const char* line;
        const char* key;
    } cases[] = {{"Paper=a4", "a4"},         {"Paper=Letter", "letter"}, {"Paper=LEGAL", "legal"},
                 {"Paper= a3 ", "a3"},       {"Paper=tabloid", "tabloid"},
                 {"Paper=ledger\r\nPaper=Tabloid", "tabloid"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        test::TempAppFolder dir;
        dir.write("/Files/Output.ini", QByteArray("[Output]\r\n") + c.line + "\r\n");
        QStringList warnings;
        const OutputOptions read = OutputOptions::read(dir.path("/Files/Output.ini"), &warnings);
        EXPECT_EQ(read.pdfPaper.key, c.key);
    }
}
