// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace vsm {

// One line of a back text, split the way a track list is laid out: a line that
// ends in a duration ("3:45", "1:02:03", or either in brackets) is a track, whose
// leading number ("1.", "01 -", "1)") and duration stand in columns of their own.
// Any other line (a heading, credits) is only its text.
struct TextLine {
    QString number;    // as typed, e.g. "01 -"; empty when there is none
    QString text;      // the title, or the whole line when it is no track
    QString duration;  // as typed without brackets, e.g. "3:45"; empty: no track
    qint64 seconds = 0;

    bool isTrack() const { return !duration.isEmpty(); }
};

TextLine splitTextLine(const QString& line);

// The lines of a text, one each, with trailing blank lines left off.
std::vector<TextLine> splitTextLines(const QString& text);

// The sum of the tracks' durations, or nothing when no line is a track.
std::optional<qint64> totalSeconds(const std::vector<TextLine>& lines);

}  // namespace vsm
