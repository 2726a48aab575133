// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/CaseKinds.h"

#include "model/CoverCatalogue.h"

namespace vsm {

namespace {

// Template paths below the program folder, one picture per case family, shared by several rows of
// the table.
const QString kBox = QStringLiteral("/Modelli/Box/01 Empty Smile.jpg");
const QString kBoxSlim = QStringLiteral("/Modelli/Box Slim/01 Empty Smile.jpg");
const QString kBluRay = QStringLiteral("/Modelli/Box Blue-Ray/01 Empty Smile.jpg");
const QString kBluRaySlim7 = QStringLiteral("/Modelli/Box Slim Blue-Ray/01 Empty Smile 7 mm.jpg");
const QString kBluRaySlim9 = QStringLiteral("/Modelli/Box Slim Blue-Ray/02 Empty Smile 9 mm.jpg");
const QString kFront = QStringLiteral("/Modelli/CD-DVD Front/01 Empty Smile.jpg");
const QString kBack = QStringLiteral("/Modelli/CD-DVD Back/01 Empty Smile.jpg");
const QString kFrontInside = QStringLiteral("/Modelli/CD-DVD Front and Inside/01 Empty Smile.jpg");
const QString kDisc = QStringLiteral("/Modelli/CD-DVD/01 Empty Smile.jpg");
const QString kVhs = QStringLiteral("/Modelli/VHS/01 Empty Smile.jpg");
const QString kPsp = QStringLiteral("/Modelli/PSP/01 Empty Smile.jpg");

using T = TitleLayout;

// A plain kind has no slim cut, no mirror strips, no third zone, a zone top gap of 200 twips, no
// spine width, and no back text until withBackText sets one.
CaseKind plain(TitleLayout titles, std::array<QString, 3> templates) {
    return CaseKind{titles, std::nullopt, std::move(templates), false, false, 200, 0};
}

// The slot defaults to zone 1; only kinds with a separate back card pass another.
CaseKind withBackText(CaseKind kind, BackTextPlace place, int slot = 1) {
    kind.backText = place;
    kind.backTextSlot = slot;
    return kind;
}

// Slim kinds fill only slot 1's template. The cut is read in field order: for row 1, {137, 130,
// 260, 7, 144} is frontOffset 137, spineStart 130, spineStripLess 260, visibleSpine 7,
// previewBackLess 144.
CaseKind slim(SlimCut cut, const QString& box) {
    return withBackText(CaseKind{T::Slim, cut, {box, {}, {}}, false, false, 200, 0},
                        BackTextPlace::BackPanel);
}

// A front card and a back card: the back text goes on the back card.
CaseKind frontAndBack(BackTextPlace backCard) {
    // The front card is slot 1 and the back card slot 2, so the back text's slot is 2.
    return withBackText(plain(T::Front, {kFront, kBack, {}}), backCard, 2);
}

// Folded in the middle: the back text goes on the inside page.
CaseKind booklet() {
    // The booklet flag is set after the back text so it survives that copy; the text stays on slot
    // 1.
    CaseKind kind = withBackText(plain(T::FullCoverNoSpine, {kFrontInside, {}, {}}),
                                 BackTextPlace::BackPanel);
    kind.booklet = true;
    return kind;
}

CaseKind discFaces() {
    // The same disc template fills all three slots.
    return withBackText(plain(T::DiscFaces, {kDisc, kDisc, kDisc}), BackTextPlace::DiscBand);
}

// Back, spine and front side by side; back and front share what the spine leaves.
CaseKind fullCover(const QString& box, double spineMm) {
    CaseKind kind = withBackText(plain(T::FullCover, {box, {}, {}}), BackTextPlace::BackPanel);
    kind.spineMm = spineMm;
    return kind;
}

// Each with… helper takes a copy and returns it changed, so they nest: withZoneTopGap(booklet(),
// 100) is a booklet whose zone 1 starts 100 twips from the top instead of 200.
CaseKind withMirrorStrips(CaseKind kind) {
    kind.mirrorStrips = true;
    return kind;
}

CaseKind asReferenceBox(CaseKind kind) {
    kind.referenceBox = true;
    return kind;
}

CaseKind withThirdZone(CaseKind kind) {
    kind.thirdZone = true;
    return kind;
}

CaseKind withZoneTopGap(CaseKind kind, int twips) {
    kind.zoneTopGap = twips;
    return kind;
}

using Table = std::array<CaseKind, CoverCatalogue::kModelRecords>;

// Full covers' spines: the box's depth, back and front each the case's face.
Table makeTable() {
    // Rows must follow the catalogue's record order. Rows past those listed, up to kModelRecords,
    // are value-initialised to a default CaseKind, and more rows than kModelRecords would not
    // compile.
    return {{
        /*  0 */ asReferenceBox(fullCover(kBox, 14)),
        /*  1 */ slim({137, 130, 260, 7, 144}, kBoxSlim),
        /*  2 */ slim({139, 130, 260, 9, 144}, kBoxSlim),
        /*  3 */ withMirrorStrips(frontAndBack(BackTextPlace::BackPanel)),
        /*  4 */ frontAndBack(BackTextPlace::WholeZone),
        /*  5 */ booklet(),
        /*  6 */ withMirrorStrips(frontAndBack(BackTextPlace::BackPanel)),
        /*  7 */ frontAndBack(BackTextPlace::WholeZone),
        /*  8 */ withZoneTopGap(booklet(), 100),
        /*  9 */ fullCover(kVhs, 25),
        /* 10 */ discFaces(),
        /* 11 */ discFaces(),
        /* 12 */ discFaces(),
        /* 13 */ discFaces(),
        /* 14 */ withThirdZone(discFaces()),
        /* 15 */ fullCover(kBluRay, 14),
        /* 16 */ fullCover(kBox, 22),
        /* 17 */ fullCover(kBox, 27),
        /* 18 */ fullCover(kPsp, 14),
        /* 19 */ slim({133, 128, 256, 5, 148}, kBoxSlim),
        /* 20 */ slim({132.5, 125.5, 251, 7, 148}, kBluRaySlim7),
        /* 21 */ slim({134.5, 125.5, 251, 9, 148}, kBluRaySlim9),
    }};
}

}  // namespace

const CaseKind& caseKind(int model) {
    // Both statics are built once, on the first call.
    static const Table table = makeTable();
    static const CaseKind none;
    // An index outside the table, such as -1 for no selection, gets the shared default kind.
    return model >= 0 && model < int(table.size()) ? table[size_t(model)] : none;
}

int referenceBoxRecord() {
    // A linear scan of the table; with this table it returns 0, the only row built with
    // asReferenceBox, and -1 would mean no row has it.
    for (int model = 0; model < CoverCatalogue::kModelRecords; ++model)
        if (caseKind(model).referenceBox) return model;
    return -1;
}

}  // namespace vsm
