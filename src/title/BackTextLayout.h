// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "title/BackText.h"

#include <QFont>
#include <QRectF>
#include <QString>
#include <vector>

namespace vsm {

// One piece of laid-out text: it sits at the top of its box, placed across it by
// its alignment. Boxes are in millimetres on the page.
struct TextRun {
    QRectF boxMm;
    QString text;
    TextAlignment alignment = TextAlignment::Left;

    bool operator==(const TextRun& o) const {
        return boxMm == o.boxMm && text == o.text && alignment == o.alignment;
    }
};

// A back text laid out in an area: the size it prints at, its columns and runs,
// and how many lines could not be shown whole even at the smallest size.
struct BackTextLayout {
    double pointSize = 0;
    int columns = 1;
    std::vector<TextRun> runs;
    int linesNotFitting = 0;

    bool fits() const { return linesNotFitting == 0; }
};

// The font a back text prints with at a size: its design shapes, not hinted to
// a screen's pixels, so that its widths hold on every device.
QFont backTextFont(const BackText& text, double pointSize);

// Lays out the text's lines in the area: tracks in the order typed, split evenly
// down the columns, numbers right-aligned before the titles and durations
// right-aligned at each column's right edge; other lines by the text's alignment.
// With shrink to fit the size is the largest, up to the text's own, at which every
// line fits, down to BackText::kSmallestPointSize; "automatic" columns take the
// fewest columns that allow that size. Lines that still do not fit are counted:
// those past the rows a column holds are left out, and one wider than its
// column is cut short with an ellipsis (a track keeps its number and duration),
// so no text runs past its column. totalLabel starts the total-time line.
BackTextLayout layOutBackText(const BackText& text, const QRectF& areaMm,
                              const QString& totalLabel);

}  // namespace vsm
