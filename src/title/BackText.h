// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "picture/ComposedPicture.h"

#include <QString>

namespace vsm {

enum class TextAlignment { Left = 0, Centre = 1, Right = 2 };

// The words on the back of a cover: any number of lines with their own style. A
// line that ends in a duration is a track (see TrackLines.h).
struct BackText {
    QString text;  // lines separated by '\n'
    QString fontName = QStringLiteral("Liberation Sans");
    double pointSize = 10;
    bool bold = false;
    bool italic = false;
    StoredColour colour = 0x000000;  // black, red in the low byte
    TextAlignment alignment = TextAlignment::Left;
    int columns = 0;  // 1, 2 or 3; 0 chooses
    bool shrinkToFit = true;
    bool totalTime = false;  // a last line with the durations' sum

    static constexpr double kSmallestPointSize = 5;
    static constexpr int kMostColumns = 3;

    // No line with anything on it: nothing prints and nothing is stored.
    bool isEmpty() const { return text.trimmed().isEmpty(); }

    bool operator==(const BackText& o) const {
        return text == o.text && fontName == o.fontName && pointSize == o.pointSize &&
               bold == o.bold && italic == o.italic && colour == o.colour &&
               alignment == o.alignment && columns == o.columns &&
               shrinkToFit == o.shrinkToFit && totalTime == o.totalTime;
    }
    bool operator!=(const BackText& o) const { return !(*this == o); }
};

}  // namespace vsm
