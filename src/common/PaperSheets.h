// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSizeF>
#include <QString>
#include <cmath>
#include <vector>

namespace vsm {

// Whether two paper sizes are one: drivers round a size's millimetres their own way.
inline bool sameSheetSize(QSizeF a, QSizeF b) {
    constexpr double kToleranceMm = 0.5;
    return std::abs(a.width() - b.width()) < kToleranceMm &&
           std::abs(a.height() - b.height()) < kToleranceMm;
}

// A sheet a cover can be printed or exported on.
struct PaperSheet {
    QString key;       // on the command line and in Output.ini: a4, letter, ...
    QSizeF uprightMm;  // width and height, portrait
    QString shown;     // its name in lists, the same in every language

    bool operator==(const PaperSheet& o) const { return key == o.key; }
};

// A4 (the catalogue's own sheet: its places hold there exactly), Letter, Legal,
// A3 and Tabloid, in that order.
const std::vector<PaperSheet>& paperSheets();
const PaperSheet& a4Sheet();

// The sheet of that key in any letter case; nothing for another word.
const PaperSheet* paperSheetNamed(const QString& key);
// The sheet of that size either way up; nothing for another size.
const PaperSheet* paperSheetOfSize(QSizeF mm);
// Whether a paper of that size, either way up, is A4.
bool isA4Size(QSizeF mm);
// The keys, for messages: "a4, letter, legal, a3, tabloid".
QString paperSheetKeys();

}  // namespace vsm
