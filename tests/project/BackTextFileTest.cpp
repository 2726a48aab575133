// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/TextFile.h"
#include "model/Composition.h"
#include "project/ProjectFile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vsm;

namespace {

constexpr int kModels = 22;

Composition withBackText(const QString& text) {
    Composition c;
    c.currentModel = 3;
    c.titles.coverTitleText = QStringLiteral("Abbey Road");
    c.titles.fontSize = 12;  // a title's size is stored whole
    c.backText.text = text;
    c.backText.fontName = QStringLiteral("DejaVu Serif");
    c.backText.pointSize = 8.5;
    c.backText.italic = true;
    c.backText.colour = 0x00336699;
    c.backText.alignment = TextAlignment::Centre;
    c.backText.columns = 2;
    c.backText.shrinkToFit = false;
    c.backText.totalTime = true;
    return c;
}

ProjectFile::ReadOutcome reread(const QStringList& lines, const Composition& from = {}) {
    return ProjectFile::readLines(lines, from, kModels);
}

}  // namespace

// The back text and its style come back as they went, after the fit modes,
// whatever characters its lines hold.
TEST(BackTextFile, RoundTripsAfterTheModeLines) {
    const Composition c = withBackText(
        QString::fromUtf8("Side A\n1. Come Together 4:20\n\n2. Ελληνικά – Кириллица (3:03)\n"
                          "  indented, \"quoted\" ;-)  "));
    const QStringList lines = ProjectFile::lines(c);
    ASSERT_EQ(lines.size(), ProjectFile::kLinesWithModes + ProjectFile::kBackTextStyleLines + 1 + 5);
    EXPECT_EQ(lines.mid(15, 3), (QStringList{" 0 ", " 0 ", " 0 "}));  // the modes, all Stretch
    EXPECT_EQ(lines[18], "DejaVu Serif");
    EXPECT_EQ(lines[19], "8.5");
    EXPECT_EQ(lines[27], " 5 ");  // the number of lines that follow
    const auto back = reread(lines);
    ASSERT_TRUE(back.ok) << back.error.toStdString();
    EXPECT_EQ(back.composition.backText, c.backText);
    EXPECT_EQ(back.composition, c);
}

// Without a back text a composition keeps the lines of older files: 15, or 18
// with fit modes; and such a file opens with no back text, whatever came before.
TEST(BackTextFile, OlderFilesStayAsTheyWereAndOpenWithoutOne) {
    Composition plain = withBackText(QString());
    EXPECT_EQ(ProjectFile::lines(plain).size(), ProjectFile::kLines);
    plain.backText.text = QStringLiteral("  \n \n");  // blank lines are no text
    EXPECT_EQ(ProjectFile::lines(plain).size(), ProjectFile::kLines);
    plain.pictureSlots[2].mode = FitMode::Fill;
    EXPECT_EQ(ProjectFile::lines(plain).size(), ProjectFile::kLinesWithModes);

    const Composition had = withBackText(QStringLiteral("1. A 3:00"));
    for (int kept : {ProjectFile::kLines, ProjectFile::kLinesWithModes}) {
        const auto opened = reread(ProjectFile::lines(plain).mid(0, kept), had);
        ASSERT_TRUE(opened.ok) << kept;
        EXPECT_TRUE(opened.composition.backText.isEmpty()) << kept;
        EXPECT_EQ(opened.composition.backText, BackText{}) << kept;
    }
}

// A line break can never shift the file: a carriage return typed inside a line
// is dropped, a line feed starts a stored line of its own, and a block that is cut
// short or damaged opens as no back text while the rest of the project opens.
TEST(BackTextFile, LineBreaksNeverShiftTheFile) {
    const Composition c = withBackText(QStringLiteral("one\rstill one\ntwo\r\n\rthree"));
    const QStringList lines = ProjectFile::lines(c);
    EXPECT_EQ(lines.mid(28), (QStringList{"onestill one", "two", "three"}));
    const auto back = reread(lines);
    ASSERT_TRUE(back.ok);
    EXPECT_EQ(back.composition.backText.text, "onestill one\ntwo\nthree");

    // A file from elsewhere with a carriage return inside a line reads as the
    // same text that writing it back stores.
    QStringList handMade = lines;
    handMade[28] = "one\rstill one";
    const auto fromHand = reread(handMade);
    ASSERT_TRUE(fromHand.ok);
    EXPECT_EQ(fromHand.composition.backText.text, "onestill one\ntwo\nthree");
    EXPECT_EQ(ProjectFile::lines(fromHand.composition), lines);

    // A size with more digits than a title's reads back as the same number.
    Composition precise = withBackText(QStringLiteral("1. A 3:00"));
    precise.backText.pointSize = 8.253333333333334;
    EXPECT_EQ(reread(ProjectFile::lines(precise)).composition.backText, precise.backText);

    // A block whose lines are all blank is no back text, as a blank one is not written.
    QStringList blank = lines;
    for (int i = 28; i < blank.size(); ++i) blank[i] = "  ";
    EXPECT_EQ(reread(blank).composition.backText, BackText{});

    // Written through a file and read back, as a user's save and open do.
    QTemporaryDir dir;
    QString error;
    ASSERT_TRUE(ProjectFile::WriteProject(c, dir.filePath("p.vsm"), &error)) << error.toStdString();
    const auto fromFile = ProjectFile::read(dir.filePath("p.vsm"), Composition{}, kModels);
    ASSERT_TRUE(fromFile.ok) << fromFile.error.toStdString();
    EXPECT_EQ(fromFile.composition.backText.text, "onestill one\ntwo\nthree");
    // Saved again, the file opens to the same composition, style and all.
    Composition saved = c;
    saved.backText.text = fromFile.composition.backText.text;
    EXPECT_EQ(fromFile.composition, saved);

    const struct {
        const char* name;
        QStringList lines;
    } damaged[] = {
        {"one line short", lines.mid(0, lines.size() - 1)},
        {"count not a number", [&] { QStringList l = lines; l[27] = "x"; return l; }()},
        {"style cut off", lines.mid(0, 22)},
        {"alignment out of range", [&] { QStringList l = lines; l[23] = " 7 "; return l; }()},
    };
    for (const auto& d : damaged) {
        const auto opened = reread(d.lines);
        EXPECT_TRUE(opened.ok) << d.name;
        EXPECT_EQ(opened.composition.backText, BackText{}) << d.name;
        EXPECT_EQ(opened.composition.titles.coverTitleText, "Abbey Road") << d.name;
        EXPECT_EQ(opened.composition.currentModel, 3) << d.name;
    }
}
