// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/CaseKinds.h"
#include "model/CoverCatalogue.h"
#include "model/CatalogueEdit.h"
#include "support/FakePlatform.h"

#include <gtest/gtest.h>

using namespace vsm;
using F = CatalogueEdit::Field;

namespace {

// Indexes into catalogue.models for the three models set up below.
constexpr int kBox = 0, kDisc = 1, kTwoDiscs = 2;

struct CatalogueEditTest : ::testing::Test {
    CoverCatalogue catalogue;
    test::FakeLocale locale;
    // Reads and writes the fixture's catalogue and reads numbers in the format of locale, which
    // some tests change per case.
    CatalogueEdit edit{catalogue, &locale};

    CatalogueEditTest() {
        CoverModel& box = catalogue.models[kBox];
        box.zone1Width = box.zone1Height = 100;
        box.zone2Width = box.zone2Height = 50;
        // The box is the model that shows zone-2 positions in
        // Zone2PositionsAreStoredOnlyForAModelThatShowedThem.
        box.zone2Left = QStringLiteral("10");
        box.zone2Top = QStringLiteral("120");
        CoverModel& disc = catalogue.models[kDisc];
        // Padded shape text; ADiscHasOneDiameterForEveryZoneItHas still expects this model to be
        // treated as a disc.
        disc.shape = QStringLiteral(" Cerchio ");
        disc.zone1Width = disc.zone1Height = 118;
        disc.zone2Height = 7;  // no zone 2: its sizes stay as they are
        CoverModel& twoDiscs = catalogue.models[kTwoDiscs];
        twoDiscs.shape = kCircle;
        twoDiscs.zone2Width = twoDiscs.zone2Height = 118;
        twoDiscs.zone2Top = QStringLiteral("130");
    }

    // Gives each of the four size fields "1", so store can pass unless a case overrides one. It
    // then fills in the typed fields by index, and all other fields stay empty.
    static CatalogueEdit::Texts texts(std::initializer_list<std::pair<int, const char*>> typed) {
        CatalogueEdit::Texts t;
        for (int i : {F::kWidth, F::kHeight, F::kZone2Width, F::kZone2Height}) t[i] = "1";
        for (const auto& [field, text] : typed) t[size_t(field)] = QString::fromLatin1(text);
        return t;
    }
};

}  // namespace

// The zone-2 top is corrected only when it reads lower than the zone-1 top or is not a number. It
// then takes the zone-1 text as typed, or "1" when that is under 1. So "0.5" over "0.2" gives "1",
// while "0" and "0" need nothing.
TEST_F(CatalogueEditTest, Zone2TopIsKeptNoHigherThanZone1TopAndNoHigherThan1mm) {
    const struct {
        const char *top1, *top2;
        std::optional<QString> corrected;
    } cases[] = {
        {"12", "5", "12"},   {"0.5", "0.2", "1"}, {"0.5", "-3", "1"}, {"12", "abc", "12"},
        {"10", "10", {}},    {"0", "0", {}},      {"5", "12", {}},    {"12", "12.0", {}},
        {"12x", "3", "12x"},  // the zone-1 text is copied as typed
    };
    for (const auto& c : cases) {
        const auto t = texts({{F::kZone1Top, c.top1}, {F::kZone2Top, c.top2}});
        EXPECT_EQ(edit.leave(F::kZone2Top, t), c.corrected) << c.top1 << " / " << c.top2;
        // Leaving the zone-1 top never corrects anything.
        EXPECT_EQ(edit.leave(F::kZone1Top, t), std::nullopt) << "only leaving the zone-2 top";
    }
}

TEST_F(CatalogueEditTest, TheLastFieldLeftIsRememberedAndStartsAtTheFirst) {
    // With nothing left yet, the value is the first field, 0.
    EXPECT_EQ(edit.lastFieldLeft(), 0);
    for (int field : {F::kZone2Top, F::kWidth, F::kZone1Left}) {
        edit.leave(field, texts({}));
        EXPECT_EQ(edit.lastFieldLeft(), field);
    }
}

// "130.5" gives 130, "131.5" gives 132 and "-2.5" gives -2, because ties go to the even number.
// German reads the comma as the decimal point and rejects "130.5". Unreadable or empty text makes
// store return false and keeps the old value.
TEST_F(CatalogueEditTest, SizesAreReadInTheUsersFormatAndRoundedHalfToEven) {
    const struct {
        QLocale locale;
        const char* typed;
        std::optional<int> stored;
    } cases[] = {
        {QLocale(QLocale::English), "130.5", 130}, {QLocale(QLocale::English), " 131.5 ", 132},
        {QLocale(QLocale::German), "130,5", 130},  {QLocale(QLocale::German), "131,5", 132},
        {QLocale(QLocale::English), "-2.5", -2},   {QLocale(QLocale::German), "130.5", {}},
        {QLocale(QLocale::English), "wide", {}},   {QLocale(QLocale::English), "", {}},
    };
    for (const auto& c : cases) {
        locale.locale = c.locale;
        // Reset to 100 each case, so a failed store shows as the width left untouched.
        catalogue.models[kBox].zone1Width = 100;
        edit.select(kBox);
        EXPECT_EQ(edit.store(kBox, texts({{F::kWidth, c.typed}})), c.stored.has_value()) << c.typed;
        EXPECT_EQ(catalogue.models[kBox].zone1Width, c.stored.value_or(100)) << c.typed;
    }
}

// For both disc models the typed width 40 becomes every size: the height and, where the model has
// a zone 2, its width and height. The typed 99, 98 and 97 are ignored.
TEST_F(CatalogueEditTest, ADiscHasOneDiameterForEveryZoneItHas) {
    const auto typed = texts(
        {{F::kWidth, "40"}, {F::kHeight, "99"}, {F::kZone2Width, "98"}, {F::kZone2Height, "97"}});
    for (int model : {kDisc, kTwoDiscs}) {
        ASSERT_TRUE(edit.select(model));
        EXPECT_TRUE(edit.store(model, typed));
    }
    const CoverModel& disc = catalogue.models[kDisc];
    EXPECT_EQ(disc.zone1Width, 40);
    EXPECT_EQ(disc.zone1Height, 40);
    EXPECT_EQ(disc.zone2Width, 0) << "a disc without zone 2 keeps its zone-2 sizes";
    EXPECT_EQ(disc.zone2Height, 7);
    const CoverModel& two = catalogue.models[kTwoDiscs];
    EXPECT_EQ(std::vector<int>({two.zone1Width, two.zone1Height, two.zone2Width, two.zone2Height}),
              std::vector<int>({40, 40, 40, 40}));
}

// Sizes are written after the positions, in field order: width, height, zone-2 width, zone-2
// height. The first unreadable one stops the rest. With the height bad, for example, zone1Width is
// 206, zone1Height stays 0 and zone2Width stays 50.
TEST_F(CatalogueEditTest, ASizeThatIsNoNumberStopsTheWriteBackAfterThePositions) {
    for (int bad : {F::kWidth, F::kHeight, F::kZone2Width, F::kZone2Height}) {
        catalogue.models[kBox] = CoverModel{};
        catalogue.models[kBox].zone2Width = 50;
        catalogue.models[kBox].zone2Top = QStringLiteral("120");
        edit.select(kBox);
        auto typed = texts({{F::kZone1Left, " 9 "},
                            {F::kWidth, "206"},
                            {F::kHeight, "207"},
                            {F::kZone2Width, "208"},
                            {F::kZone2Height, "209"}});
        typed[size_t(bad)] = QStringLiteral("wide");
        EXPECT_FALSE(edit.store(kBox, typed)) << bad;

        const CoverModel& m = catalogue.models[kBox];
        EXPECT_EQ(m.zone1Left, "9") << "positions come first";
        EXPECT_EQ(m.zone1Width, bad > F::kWidth ? 206 : 0) << bad;
        EXPECT_EQ(m.zone1Height, bad > F::kHeight ? 207 : 0) << bad;
        EXPECT_EQ(m.zone2Width, bad > F::kZone2Width ? 208 : 50) << bad;
        // zone2Height is the last size, so it is never reached: either it is the bad field or an
        // earlier bad field stopped the write-back.
        EXPECT_EQ(m.zone2Height, 0) << bad;
    }
}

// Zone-2 positions are written, trimmed, only for a model whose selection showed them; the disc's
// stay empty.
TEST_F(CatalogueEditTest, Zone2PositionsAreStoredOnlyForAModelThatShowedThem) {
    const auto typed = texts({{F::kZone2Left, " 20 "}, {F::kZone2Top, "150"}});
    ASSERT_TRUE(edit.select(kBox));
    EXPECT_TRUE(edit.zone2PositionsShown());
    edit.store(kBox, typed);
    EXPECT_EQ(catalogue.models[kBox].zone2Left, "20");
    EXPECT_EQ(catalogue.models[kBox].zone2Top, "150");

    ASSERT_TRUE(edit.select(kDisc));
    EXPECT_FALSE(edit.zone2PositionsShown());
    edit.store(kDisc, typed);
    EXPECT_TRUE(catalogue.models[kDisc].zone2Left.isEmpty());
    EXPECT_TRUE(catalogue.models[kDisc].zone2Top.isEmpty());
}

// -1 and kCapacity lie just outside the table of models.
TEST_F(CatalogueEditTest, NoModelOutsideTheTableIsSelectedOrStored) {
    for (int outside : {-1, CoverCatalogue::kCapacity}) {
        EXPECT_EQ(edit.select(outside), nullptr) << outside;
        EXPECT_FALSE(edit.store(outside, texts({}))) << outside;
    }
}

// Finds the first model whose case kind has a third zone. The third zone's place is stored on the
// catalogue, not on a model.
TEST_F(CatalogueEditTest, TheThirdZonesPlaceIsStoredOnlyForTheRecordThatHasOne) {
    int withThirdZone = -1;
    for (int m = 0; m < CoverCatalogue::kCapacity && withThirdZone < 0; ++m)
        if (caseKind(m).thirdZone) withThirdZone = m;
    ASSERT_GE(withThirdZone, 0);
    const auto typed = texts({{F::kZone3Left, " 40 "}, {F::kZone3Top, "90"}});

    EXPECT_TRUE(edit.store(kBox, typed));
    EXPECT_EQ(catalogue.zone3Left, QString()) << "a box has no third zone";

    auto unreadable = typed;
    unreadable[F::kHeight] = "tall";
    EXPECT_FALSE(edit.store(withThirdZone, unreadable));
    EXPECT_EQ(catalogue.zone3Left, QString()) << "a size that is no number stops the write-back";

    EXPECT_TRUE(edit.store(withThirdZone, typed));
    EXPECT_EQ(catalogue.zone3Left, "40");
    EXPECT_EQ(catalogue.zone3Top, "90");
}
