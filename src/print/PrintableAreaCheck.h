// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/PrinterSystem.h"
#include "print/PrintValue.h"

#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>
#include <vector>

namespace vsm {

class UiText;

// The cover's trim: the zones' rectangles, or their pieces' trims, together.
QRectF coverTrim(const PrintValue& value);

// The cover moved so that its trim is centred on the page's sheet, the zones kept
// where they are to each other.
PrintValue centredOnSheet(const PrintValue& value, const PaperArea& page);

// The cover on a sheet: where the catalogue places it on A4 (either way up),
// centred on any other paper.
PrintValue placedOnSheet(const PrintValue& value, const PaperArea& page);

// A zone of the cover that reaches outside the printable area: by how much beyond
// each edge (0 where it stays inside), and at its worst edge.
struct ZoneOverrun {
    int zone = 0;  // 1 for the first
    double mm = 0;
    QMarginsF beyondMm;
};

// The zones (their rectangles or pieces) outside a printable area of that size,
// measured from its corner.
std::vector<ZoneOverrun> zonesOutside(const PrintValue& value, QSizeF printableMm);

// Whether a paper is measured in inches (Letter, Legal, Tabloid) rather than
// millimetres (A4, A3).
bool isInchPaper(QSizeF mm);

// The smallest of the papers whose printable area holds a cover of that trim size
// centred on it, with the page turned or not; empty when none does. Given the
// paper being printed on, papers measured as it is (in inches or millimetres)
// come first.
QString paperThatHolds(QSizeF coverMm, bool turned, const std::vector<NamedPaper>& papers,
                       std::optional<QSizeF> printingOnMm = std::nullopt);

// The warning shown before such a print: each zone's distance beyond each edge,
// a paper of the printer that would hold the cover when there is one, then the
// question whether to print anyway.
QString overrunWarning(const std::vector<ZoneOverrun>& overruns, const UiText& texts,
                       const QString& paperThatHolds = {});

}  // namespace vsm
