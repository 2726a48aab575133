// SPDX-License-Identifier: GPL-3.0-or-later
// What size a title gets on the room its panel leaves it, and what is said of it.
#include "settings/UiText.h"
#include "support/TempAppFolder.h"
#include "title/TitleFit.h"

#include <gtest/gtest.h>

using namespace vsm;

namespace {

// An infinite room, so that direction never limits the size.
constexpr double kAny = std::numeric_limits<double>::infinity();

// A text 10 pixels wide and 2 high for each point of its size.
QSizeF linear(double size) {
    return QSizeF(10 * size, 2 * size);
}

// Hinting can make a text jump: from 20 points on it is 50 pixels wider.
QSizeF jumping(double size) {
    return QSizeF(10 * size + (size >= 20 ? 50 : 0), 2 * size);
}

struct Case {
    const char* what;
    double size;
    TitleRoom room;
    TitleMeasure measure;
    TitleSize expected;
};

}  // namespace

TEST(TitleSizeInRoom, KeepsATitleThatFitsAndMakesOneThatDoesNotJustSmallEnough) {
    // Worked: linear is 10 pixels a point, so 28 pt is 280 wide; a room of 279 takes 27 (270), one
    // of 185 takes 18 (180, while 19 is 190). A 40 pixel spine allows 2 × 20. With jumping, 19 is
    // 190 wide but 20 is 250, past 240, so 19 is kept. When even 1 pt is too long, 1 pt comes back
    // with fits false; a size set below 1 is kept as it is.
    const Case cases[] = {
        {"fits with room to spare", 28, {300, kAny}, linear, {28, true}},
        {"fits exactly", 28, {280, kAny}, linear, {28, true}},
        {"a pixel too long: the next whole size", 28, {279, kAny}, linear, {27, true}},
        {"much too long", 28, {185, kAny}, linear, {18, true}},
        {"a fractional size that fits stays", 15.75, {157.5, kAny}, linear, {15.75, true}},
        {"a fractional size too long: the whole size below",
         15.75,
         {157, kAny},
         linear,
         {15, true}},
        {"too tall across a spine", 28, {1000, 40}, linear, {20, true}},
        {"the tighter of length and breadth", 28, {200, 50}, linear, {20, true}},
        {"a size with a jump in width", 28, {240, kAny}, jumping, {19, true}},
        {"the largest size of the dialog", 1638, {1000, kAny}, linear, {100, true}},
        {"not even the smallest size fits", 28, {5, kAny}, linear, {1, false}},
        {"the smallest size fits, no more", 28, {10, kAny}, linear, {1, true}},
        {"no room at all", 12, {0, kAny}, linear, {1, false}},
        {"set below the smallest size and too long", 0.5, {1, kAny}, linear, {0.5, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A size that fits comes back as is; otherwise the answer is a whole size.
        const TitleSize got = titleSizeInRoom(c.size, c.room, c.measure);
        EXPECT_EQ(got.size, c.expected.size);
        EXPECT_EQ(got.fits, c.expected.fits);
    }
}

TEST(TitleFits, KeepTheSmallestSizeOfEachTitleAndSayIt) {
    std::optional<TitleSize> kept;
    // Keeps the smaller: 20, then 18, and 19 does not replace 18. At equal size, {18, false}
    // replaces {18, true}.
    TitleFits::keepSmaller(kept, {20, true});
    TitleFits::keepSmaller(kept, {18, true});
    TitleFits::keepSmaller(kept, {19, true});
    EXPECT_EQ(kept, (TitleSize{18, true}));
    TitleFits::keepSmaller(kept, {18, false});
    EXPECT_EQ(kept, (TitleSize{18, false}));

    test::TempAppFolder dir;
    UiText english;
    // The English language file supplies the sentences below.
    ASSERT_TRUE(english.readLanguageFile(dir.path("/Files/Lang/English.lng")));
    const struct {
        TitleFits fits;
        QStringList said;
    } cases[] = {
        {{}, {}},
        {{TitleSize{18, true}, std::nullopt},
         {"The cover title is drawn at 18 pt so that it fits."}},
        {{std::nullopt, TitleSize{5, true}},
         {"The spine title is drawn at 5 pt so that it fits the spine."}},
        {{TitleSize{1, false}, TitleSize{0.5, false}},
         {"The cover title does not fit even at 1 pt.",
          "The spine title does not fit the spine even at 0.5 pt."}},
    };
    // No titles give no sentences; each given title gives one, cover before spine, worded by
    // whether it fits.
    for (const auto& c : cases) EXPECT_EQ(titleFitNotes(english, c.fits), c.said);
}
