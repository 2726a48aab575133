// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/PaperSheets.h"

#include <QStringList>
#include <algorithm>

namespace vsm {

const std::vector<PaperSheet>& paperSheets() {
    // The table is built once, on the first call. Its order is the order that lists and
    // paperSheetKeys show, and A4 must stay first because a4Sheet takes the front entry.
    static const std::vector<PaperSheet> sheets{
        {QStringLiteral("a4"), QSizeF(210, 297), QStringLiteral("A4 (210 × 297 mm)")},
        {QStringLiteral("letter"), QSizeF(215.9, 279.4), QStringLiteral("Letter (8.5 × 11 in)")},
        {QStringLiteral("legal"), QSizeF(215.9, 355.6), QStringLiteral("Legal (8.5 × 14 in)")},
        {QStringLiteral("a3"), QSizeF(297, 420), QStringLiteral("A3 (297 × 420 mm)")},
        {QStringLiteral("tabloid"), QSizeF(279.4, 431.8), QStringLiteral("Tabloid (11 × 17 in)")},
    };
    return sheets;
}

const PaperSheet& a4Sheet() { return paperSheets().front(); }

const PaperSheet* paperSheetNamed(const QString& key) {
    const auto& sheets = paperSheets();
    const auto found = std::find_if(sheets.begin(), sheets.end(), [&](const PaperSheet& s) {
        // Only the asked key is trimmed, and the comparison ignores letter case, so " A4 " finds
        // the a4 sheet.
        return s.key.compare(key.trimmed(), Qt::CaseInsensitive) == 0;
    });
    return found == sheets.end() ? nullptr : &*found;
}

const PaperSheet* paperSheetOfSize(QSizeF mm) {
    const auto& sheets = paperSheets();
    // The first sheet within 0.5 mm in each dimension, either way up, is returned. For example,
    // 297.2 × 210.1 matches A4 turned on its side. Letter and Legal share a width but differ in
    // height by far more than the tolerance.
    const auto found = std::find_if(sheets.begin(), sheets.end(), [&](const PaperSheet& s) {
        return sameSheetSize(mm, s.uprightMm) || sameSheetSize(mm.transposed(), s.uprightMm);
    });
    return found == sheets.end() ? nullptr : &*found;
}

bool isA4Size(QSizeF mm) {
    const PaperSheet* sheet = paperSheetOfSize(mm);
    // Sheets compare by key through PaperSheet's operator==.
    return sheet && *sheet == a4Sheet();
}

// The keys are joined in table order.
QString paperSheetKeys() {
    QStringList keys;
    for (const PaperSheet& s : paperSheets()) keys << s.key;
    return keys.join(QStringLiteral(", "));
}

}  // namespace vsm
