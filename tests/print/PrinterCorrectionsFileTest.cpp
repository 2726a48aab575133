// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/PrinterCorrectionsFile.h"

#include "support/AtomicWrite.h"
#include "support/TempAppFolder.h"

#include <gtest/gtest.h>

using namespace vsm;

TEST(PrinterCalibration, PrintersIniRoundTripsAndResets) {
    test::TempAppFolder dir;
    const QString path = dir.folder().printerCorrectionsFile();
    QStringList warnings;
    EXPECT_FALSE(PrinterCalibrations::read(path, &warnings).find("Office"));  // no file yet
    EXPECT_TRUE(warnings.isEmpty());

    PrinterCalibrations store;
    EXPECT_TRUE(store.set("Office", {1.25, -0.5, 99.5, 100.75}));
    EXPECT_TRUE(store.set("Vessomar-PDF", {0, 2, 100, 100}));
    // Offset 21 mm is out of range, so set returns false and Office keeps {1.25, -0.5, 99.5,
    // 100.75}, which the text check below then finds in the file.
    EXPECT_FALSE(store.set("Office", {21, 0, 100, 100})) << "out of range is refused";
    ASSERT_TRUE(store.write(path));
    // The written file has CRLF line ends, one section per queue, and keys in the order OffsetX,
    // OffsetY, ScaleX, ScaleY.
    const QByteArray text = dir.read("/Files/Printers.ini");
    EXPECT_TRUE(text.contains("[Office]\r\nOffsetX=1.25\r\nOffsetY=-0.5\r\nScaleX=99.5\r\nScaleY=100.75"))
        << text.constData();

    const PrinterCalibrations back = PrinterCalibrations::read(path, &warnings);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
    EXPECT_EQ(back.find("Office"), PrinterCorrection({1.25, -0.5, 99.5, 100.75}));
    EXPECT_EQ(back.find("Vessomar-PDF"), PrinterCorrection({0, 2, 100, 100}));
    // A queue with no section gives a default PrinterCorrection through forQueue, while find on
    // such a queue gives a false value, as on the missing file at the start.
    EXPECT_EQ(back.forQueue("Other"), PrinterCorrection{});

    PrinterCalibrations reset = back;
    // After reset, Office's section is gone from the next write, while Vessomar-PDF's section is
    // written as before.
    reset.reset("Office");
    ASSERT_TRUE(test::replacesTheFileWhole(path, [&] { return reset.write(path); }));
    EXPECT_FALSE(dir.read("/Files/Printers.ini").contains("Office"));
    EXPECT_FALSE(PrinterCalibrations::read(path, nullptr).find("Office"));
    EXPECT_TRUE(PrinterCalibrations::read(path, nullptr).find("Vessomar-PDF"));
}

// A user's edits that make no sense are skipped one by one, each with a warning
// naming the line; the good values around them still count.
TEST(PrinterCalibration, HandEditedBadValuesAreIgnoredWithAWarning) {
    test::TempAppFolder dir;
    dir.write("/Files/Printers.ini",
              "; edited by hand\n"
              "OffsetX=1\n"
              "[Office]\n"
              "OffsetX=1,5\n"
              "OffsetY=-2\n"
              "ScaleX=120\n"
              "ScaleY=101\n"
              "Colour=blue\n"
              "garbage\n"
              "[Empty]\n"
              "[Far]\n"
              "OffsetX=35\n"
              "OffsetY=-20.5\n"
              "ScaleY=99\n");
    QStringList warnings;
    const PrinterCalibrations store =
        PrinterCalibrations::read(dir.folder().printerCorrectionsFile(), &warnings);
    // Office drops "1,5" and ScaleX=120, so those two keys stay at their defaults 0 and 100, while
    // OffsetY=-2 and ScaleY=101 are taken.
    EXPECT_EQ(store.find("Office"), PrinterCorrection({0, -2, 100, 101}));
    EXPECT_EQ(store.find("Empty"), PrinterCorrection{});
    // An offset beyond what a measured page can give is a typing slip, not a printer.
    EXPECT_EQ(store.find("Far"), PrinterCorrection({0, 0, 100, 99}));
    // Warnings come in file order, one for each rejected line, seven in all.
    ASSERT_EQ(warnings.size(), 7) << warnings.join('\n').toStdString();
    EXPECT_TRUE(warnings[0].contains(":2:"));
    EXPECT_TRUE(warnings[1].contains(":4:") && warnings[1].contains("\"1,5\""));
    EXPECT_TRUE(warnings[2].contains(":6:") && warnings[2].contains("X scale"));
    EXPECT_TRUE(warnings[3].contains("Colour"));
    EXPECT_TRUE(warnings[4].contains("garbage"));
    EXPECT_TRUE(warnings[5].contains(":12:") && warnings[5].contains("X offset 35.00 mm"));
    EXPECT_TRUE(warnings[6].contains(":13:") && warnings[6].contains("Y offset -20.50 mm"));
}
