// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/CatalogueEdit.h"

#include "common/LeadingNumber.h"
#include "common/Rounding.h"
#include "model/CaseKinds.h"
#include "model/CoverCatalogue.h"
#include "model/Zones.h"
#include "platform/Platform.h"

#include <QLocale>

namespace vsm {

CatalogueEdit::CatalogueEdit(CoverCatalogue& catalogue, const LocaleSource* locale)
    : catalogue_(catalogue), locale_(locale) {}

bool CatalogueEdit::isDisc(const CoverModel& m) {
    // The shape is trimmed before the lookup, so spaces around it in the catalogue do not change
    // whether a model counts as a disc.
    return zoneShapeNamed(m.shape.trimmed()).isDisc();
}

const CoverModel* CatalogueEdit::select(int model) {
    const CoverModel* m = catalogue_.model(model);
    if (!m) return nullptr;
    // Both flags are taken once, here, and decide what store() writes later. Selecting another
    // model replaces them; a failed select keeps the old ones.
    zone2PositionsShown_ = leadingNumber(m->zone2Top) != 0;
    zone2SizesKept_ = m->zone2Width > 0;
    return m;
}

std::optional<QString> CatalogueEdit::leave(int field, const Texts& texts) {
    lastFieldLeft_ = field;
    // Only the zone-2 top is checked; any other field is just remembered.
    if (field != kZone2Top) return std::nullopt;
    return zone2TopKeptBelow(texts[kZone1Top], texts[kZone2Top]);
}

std::optional<QString> CatalogueEdit::zone2TopKeptBelow(const QString& zone1Top,
                                                        const QString& zone2Top) {
    // Examples: zone 1 "30" and zone 2 "20" return "30"; zone 1 "0" and zone 2 "-5" return "1";
    // zone 2 "40" returns nothing.
    if (leadingNumber(zone1Top) <= leadingNumber(zone2Top)) return std::nullopt;
    if (leadingNumber(zone1Top) < 1) return QStringLiteral("1");
    return zone1Top;
}

bool CatalogueEdit::store(int model, const Texts& texts) const {
    CoverModel* m = catalogue_.model(model);
    if (!m) return false;
    // Positions are written before the sizes, so they stay written even when a size then fails.
    storePositions(*m, texts);
    if (!storeSizes(*m, texts)) return false;
    // The third zone's place is kept once in the catalogue, for the record that has one.
    if (caseKind(model).thirdZone) {
        catalogue_.zone3Left = texts[kZone3Left].trimmed();
        catalogue_.zone3Top = texts[kZone3Top].trimmed();
    }
    return true;
}

void CatalogueEdit::storePositions(CoverModel& m, const Texts& texts) const {
    m.zone1Left = texts[kZone1Left].trimmed();
    m.zone1Top = texts[kZone1Top].trimmed();
    // Hidden zone-2 positions keep their stored values.
    if (!zone2PositionsShown_) return;
    m.zone2Left = texts[kZone2Left].trimmed();
    m.zone2Top = texts[kZone2Top].trimmed();
}

// A disc has one diameter for width and height of every zone it has.
bool CatalogueEdit::storeSizes(CoverModel& m, const Texts& texts) const {
    // On a disc the width text is also used for zone 1's height and both zone-2 sizes; the height
    // fields are ignored.
    const bool disc = isDisc(m);
    if (!storeWholeNumber(m.zone1Width, texts[kWidth]) ||
        !storeWholeNumber(m.zone1Height, texts[disc ? kWidth : kHeight]))
        return false;
    // A model that had no zone-2 width when selected keeps its zone-2 sizes untouched.
    if (!zone2SizesKept_) return true;
    return storeWholeNumber(m.zone2Width, texts[disc ? kWidth : kZone2Width]) &&
           storeWholeNumber(m.zone2Height, texts[disc ? kWidth : kZone2Height]);
}

bool CatalogueEdit::storeWholeNumber(std::int32_t& target, const QString& text) const {
    const std::optional<std::int32_t> number = wholeNumber(text);
    // A text that is no number leaves the target unchanged and fails the store.
    if (number) target = *number;
    return number.has_value();
}

// Sizes are typed in the user's own number format.
std::optional<std::int32_t> CatalogueEdit::wholeNumber(const QString& text) const {
    const QLocale locale = locale_ ? locale_->userLocale() : QLocale();
    bool ok = false;
    // Read in the user's number format, so in a comma-decimal locale "12,5" is 12.5 before it is
    // rounded to a whole number.
    const double value = locale.toDouble(text.trimmed(), &ok);
    if (!ok) return std::nullopt;
    return toIntegerHalfEven<std::int32_t>(value);
}

}  // namespace vsm
