// SPDX-License-Identifier: GPL-3.0-or-later
// The framing in the project file: three optional lines after the back text block,
// written only when a slot is panned, zoomed or turned.
#include "common/TextFile.h"
#include "project/ProjectFile.h"
#include "support/Pictures.h"
#include "support/TempAppFolder.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace vsm;

namespace {

constexpr int kModels = 22;

// The 15 lines of a project with a picture in slot 1, model 3.
QStringList fifteenLines(const QString& picture) {
    return {picture, "", "", " 0 ", "Cover", "", "Liberation Sans", "16",
            " 0 ", " 0 ", " 0 ", " 255 ", " 1 ", " 1 ", " 3 "};
}

const QStringList kModeLines = {" 1 ", " 0 ", " 2 "};
const QStringList kBackTextBlock = {"Liberation Sans", "10", " 0 ", " 0 ", " 0 ", " 0 ",
                                    " 0 ", " 1 ", " 0 ", " 2 ", "1. Intro 1:02", "2. Outro 3:04"};

struct Project {
    test::TempAppFolder dir{false};
    QString picture = dir.path("/photo.png");

    Project() {
        // 40 x 20, its left half red: its turn can be told.
        QImage image = test::solidPicture(40, 20, Qt::white);
        QPainter(&image).fillRect(0, 0, 20, 20, Qt::red);
        image.save(picture);
    }
    ProjectFile::ReadOutcome read(const QStringList& lines) const {
        return ProjectFile::readLines(lines, Composition{}, kModels);
    }
    // The file written for what the lines read as.
    QStringList writtenBack(const QStringList& lines) const {
        const auto outcome = read(lines);
        EXPECT_TRUE(outcome.ok) << outcome.error.toStdString();
        QString error;
        EXPECT_TRUE(ProjectFile::WriteProject(outcome.composition, dir.path("/back.vsm"), &error));
        return TextFile::readLines(dir.path("/back.vsm")).value_or(QStringList{});
    }
};

}  // namespace

// Projects with no framing are written back line for line and byte for byte as
// they were: 15 lines, 18 with the modes, and with a back text.
TEST(FramingFile, ProjectsWithoutFramingAreWrittenBackAsTheyWere) {
    Project p;
    const QStringList fifteen = fifteenLines(p.picture);
    const QStringList files[] = {fifteen, fifteen + kModeLines,
                                 fifteen + kModeLines + kBackTextBlock};
    for (const QStringList& lines : files) {
        SCOPED_TRACE(lines.size());
        p.dir.write("/original.vsm", (lines.join("\r\n") + "\r\n").toUtf8());
        EXPECT_EQ(p.writtenBack(lines), lines);
        EXPECT_EQ(p.dir.read("/back.vsm"), p.dir.read("/original.vsm"));
    }
}

// Framed slots write the modes, the back text block (empty when there is no back
// text) and one line per slot; they read back as the same composition, the
// turned picture turned again from its file.
TEST(FramingFile, FramingAndTurnsReadBackEqual) {
    Project p;
    const auto plain = p.read(fifteenLines(p.picture) + kModeLines);
    ASSERT_TRUE(plain.ok);
    for (const bool withBackText : {false, true}) {
        SCOPED_TRACE(withBackText);
        Composition c = plain.composition;
        if (withBackText) c.backText.text = "1. Intro 1:02";
        c.pictureSlots[1].framing.pan = QPointF(0.1, -0.75);
        c.pictureSlots[1].framing.zoom = 2.5;
        c.pictureSlots.turnTo(1, 1);
        c.pictureSlots.turnTo(3, 2);  // an empty slot turned
        const QStringList lines = ProjectFile::lines(c);
        EXPECT_EQ(lines.mid(lines.size() - 3),
                  (QStringList{"0.1 -0.75 2.5 1", "0 0 1 0", "0 0 1 2"}));
        EXPECT_EQ(lines.mid(0, 18), (fifteenLines(p.picture) + kModeLines));
        if (!withBackText) EXPECT_EQ(lines.size(), 18 + 10 + 3) << "an empty back text block";

        const auto back = p.read(lines);
        ASSERT_TRUE(back.ok) << back.error.toStdString();
        EXPECT_EQ(back.composition.pictureSlots[1].framing, c.pictureSlots[1].framing);
        EXPECT_EQ(back.composition.pictureSlots[3].framing.turns, 2);
        EXPECT_EQ(back.composition.backText, c.backText);
        const ComposedPicture& turned = back.composition.pictureSlots[1].picture;
        ASSERT_EQ(QSize(turned.width(), turned.height()), QSize(20, 40));
        EXPECT_EQ(QColor(turned.render(QSize(20, 40)).pixel(10, 5)), QColor(Qt::red))
            << "the red half turned to the top";
        EXPECT_EQ(back.composition.pictureSlots.master, turned);
        EXPECT_EQ(ProjectFile::lines(back.composition), lines);
    }
}

// Damaged framing lines open the project with no framing, never fail it.
TEST(FramingFile, DamagedFramingOpensWithNone) {
    Project p;
    const QStringList before = fifteenLines(p.picture) + kModeLines + kBackTextBlock;
    const QString good = "0.5 0.5 2 1";
    const struct {
        const char* name;
        QStringList framing;
    } cases[] = {
        {"cut short", {good, good}},
        {"not a number", {good, "0 zero 1 0", good}},
        {"pan out of range", {good, "1.5 0 1 0", good}},
        {"zoom out of range", {good, "0 0 4.5 0", good}},
        {"no turns", {good, "0 0 1", good}},
        {"five turns", {good, "0 0 1 5", good}},
        {"not finite", {good, "nan 0 1 0", good}},
        {"one item too many", {good, "0 0 1 0 7", good}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto outcome = p.read(before + c.framing);
        ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
        for (int slot = 1; slot <= 3; ++slot)
            EXPECT_TRUE(outcome.composition.pictureSlots[slot].framing.isPlain()) << slot;
        EXPECT_EQ(outcome.composition.pictureSlots[1].picture.width(), 40);
        EXPECT_FALSE(outcome.composition.backText.isEmpty());
    }
    // A damaged back text block hides the framing after it too.
    QStringList damagedBlock = before + QStringList{good, good, good};
    damagedBlock[18 + 9] = " 99 ";
    const auto outcome = p.read(damagedBlock);
    ASSERT_TRUE(outcome.ok);
    EXPECT_TRUE(outcome.composition.pictureSlots[1].framing.isPlain());
}
