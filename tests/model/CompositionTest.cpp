// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/Composition.h"
#include "project/ProjectFile.h"
#include "support/Pictures.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

using namespace vsm;

namespace {

Composition filled() {
    Composition c;
    c.currentModel = 4;
    c.pictureSlots.put(1, test::solidPicture(40, 30, Qt::red), QStringLiteral("/p/front.jpg"));
    c.pictureSlots.put(2, test::solidPicture(30, 40, Qt::blue), QStringLiteral("/p/back.jpg"));
    c.pictureSlots[2].mode = FitMode::Fill;
    c.pictureSlots[2].framing = {QPointF(0.5, -1), 2.5, 0};
    c.pictureSlots.turnTo(1, 3);
    c.titles.coverTitleText = QStringLiteral("Cover");
    c.titles.spineTitleText = QStringLiteral("Spine");
    c.outlineOn = true;
    return c;
}

// The 15 lines of a project with no pictures, model 2.
QStringList projectLines() {
    return {"", "", "", " 1 ", "Read cover", "Read spine", "Liberation Serif", "10",
            " 1 ", " 0 ", " 0 ", " 255 ", " 0 ", " 1 ", " 2 "};
}

}  // namespace

// Every part of what a project keeps makes two compositions differ; a copy is equal
// and shares its pictures.
TEST(Composition, ComparesEveryPartAProjectKeeps) {
    const Composition base = filled();
    const Composition copy = base;
    EXPECT_EQ(copy, base);
    EXPECT_EQ(copy.pictureSlots[1].picture.source().cacheKey(),
              base.pictureSlots[1].picture.source().cacheKey());

    const std::pair<const char*, std::function<void(Composition&)>> changes[] = {
        {"model", [](Composition& c) { c.currentModel = 5; }},
        {"picture", [](Composition& c) {
             c.pictureSlots.put(3, test::solidPicture(10, 10, Qt::green), "/p/disc.jpg");
         }},
        {"same path, other pixels", [](Composition& c) {
             c.pictureSlots.put(1, test::solidPicture(40, 30, Qt::red), "/p/front.jpg");
         }},
        {"path", [](Composition& c) { c.pictureSlots[2].path = "/p/other.jpg"; }},
        {"fit mode", [](Composition& c) { c.pictureSlots[1].mode = FitMode::Fit; }},
        {"pan", [](Composition& c) { c.pictureSlots[2].framing.pan.rx() = 0.25; }},
        {"zoom", [](Composition& c) { c.pictureSlots[2].framing.zoom = 1; }},
        {"turn", [](Composition& c) { c.pictureSlots.turnTo(3, 2); }},
        {"cover title", [](Composition& c) { c.titles.coverTitleText += "!"; }},
        {"font size", [](Composition& c) { c.titles.fontSize = 9; }},
        {"colour", [](Composition& c) { c.titles.colour = 0; }},
        {"italic", [](Composition& c) { c.titles.italic = true; }},
        {"cover title switch", [](Composition& c) { c.coverTitleOn = 0; }},
        {"spine title switch", [](Composition& c) { c.spineTitleOn = 0; }},
        {"outline", [](Composition& c) { c.outlineOn = false; }},
    };
    for (const auto& [name, change] : changes) {
        Composition changed = base;
        change(changed);
        EXPECT_NE(changed, base) << name;
        EXPECT_EQ(copy, base) << name << ": the copy it was made from changed too";
    }
}

TEST(Composition, EmptiedKeepsOnlyTheModel) {
    const Composition empty = filled().emptied();
    Composition expected;
    expected.currentModel = 4;
    EXPECT_EQ(empty, expected);
    EXPECT_TRUE(empty.pictureSlots[1].path.isEmpty());
    EXPECT_EQ(empty.pictureSlots[2].mode, FitMode::Stretch);
    EXPECT_TRUE(empty.pictureSlots[2].framing.isPlain());
    EXPECT_EQ(empty.pictureSlots[1].picture.width(), blankPicture().width());
    EXPECT_EQ(empty.titles.fontName, TitleSettings{}.fontName);
}

// Reading applies each line over the composition given; on a failure the lines
// before it are applied and the rest is the given composition's. The given one
// itself never changes.
TEST(Composition, AFailedReadGivesBackTheLinesBeforeTheFailure) {
    const Composition from = filled();
    const Composition before = from;
    struct Case {
        int badLine;  // 1-based; 0: none
        bool outline, coverRead, sizeRead, modelRead;
    };
    const Case cases[] = {
        {4, false, false, false, false},   // the outline switch is no number
        {8, true, true, false, false},     // the font size is no number
        {15, true, true, true, false},     // the model is not in the list
        {0, true, true, true, true},
    };
    for (const Case& c : cases) {
        QStringList lines = projectLines();
        if (c.badLine) lines[c.badLine - 1] = c.badLine == 15 ? " 22 " : "x";
        const ProjectFile::ReadOutcome out = ProjectFile::readLines(lines, from, 22);
        const Composition& read = out.composition;
        EXPECT_EQ(out.ok, c.badLine == 0) << c.badLine;
        // Lines 1 to 3 are empty picture paths, read before any failure here.
        EXPECT_TRUE(read.pictureSlots[1].path.isEmpty()) << c.badLine;
        EXPECT_EQ(read.outlineOn, c.outline ? true : from.outlineOn) << c.badLine;
        EXPECT_EQ(read.titles.coverTitleText, c.coverRead ? "Read cover" : "Cover") << c.badLine;
        EXPECT_EQ(read.titles.fontSize, c.sizeRead ? 10.f : from.titles.fontSize) << c.badLine;
        EXPECT_EQ(read.currentModel, c.modelRead ? 2 : from.currentModel) << c.badLine;
        EXPECT_EQ(from, before) << c.badLine;
    }
}

// What is written reads back as the same composition.
TEST(Composition, WrittenLinesReadBackEqual) {
    Composition c;
    c.currentModel = 21;
    c.titles = {"Ünïcode ☺", "Spine", "DejaVu Sans", 12.f, true, true, false, 0x00123456};
    c.spineTitleOn = 0;
    c.outlineOn = true;
    c.pictureSlots[3].mode = FitMode::Fit;
    const auto plain = ProjectFile::readLines(ProjectFile::lines(c), Composition{}, 22);
    ASSERT_TRUE(plain.ok) << plain.error.toStdString();
    EXPECT_EQ(plain.composition, c);
    // Framed and turned slots, the blank pictures among them, read back equal too.
    c.pictureSlots[1].framing = {QPointF(0.1, -0.3), 1.7, 0};
    c.pictureSlots.turnTo(1, 1);
    c.pictureSlots.turnTo(3, 2);
    const auto back = ProjectFile::readLines(ProjectFile::lines(c), Composition{}, 22);
    ASSERT_TRUE(back.ok) << back.error.toStdString();
    EXPECT_EQ(back.composition, c);
}
