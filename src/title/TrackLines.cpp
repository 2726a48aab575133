// SPDX-License-Identifier: GPL-3.0-or-later
#include "title/TrackLines.h"

#include <QRegularExpression>

namespace vsm {

namespace {

// "m:ss" or "h:mm:ss" at the end of a line, bare or in round or square brackets,
// after a space, a dash or the start of the line.
const QRegularExpression& durationPattern() {
    static const QRegularExpression pattern(QStringLiteral(
        R"((?:^|[\s\-–—.])([\(\[]?)((?:(\d{1,2}):)?(\d{1,3}):(\d{2}))([\)\]]?)\s*$)"));
    return pattern;
}

// "1.", "01 -", "1)", "1:"... or a bare number with a leading zero ("01 Title").
const QRegularExpression& numberPattern() {
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\s*(\d{1,3}\s*[.):\-–]|\d{1,3}\s+[\-–]|0\d{1,2}(?=\s))\s*)"));
    return pattern;
}

bool bracketsMatch(const QString& open, const QString& close) {
    if (open.isEmpty()) return close.isEmpty();
    return (open == QLatin1String("(") && close == QLatin1String(")")) ||
           (open == QLatin1String("[") && close == QLatin1String("]"));
}

// The title without what separated it from the duration: "Title - " gives "Title".
QString withoutTrailingSeparators(QString text) {
    static const QRegularExpression trailing(QStringLiteral(R"([\s\-–—.]+$)"));
    return text.remove(trailing);
}

}  // namespace

TextLine splitTextLine(const QString& line) {
    TextLine out;
    out.text = line.trimmed();
    const QRegularExpressionMatch d = durationPattern().match(line);
    if (!d.hasMatch() || !bracketsMatch(d.captured(1), d.captured(6))) return out;
    const bool hours = d.capturedLength(3) > 0;
    const int minutes = d.captured(4).toInt(), secs = d.captured(5).toInt();
    if (secs >= 60 || (hours && minutes >= 60)) return out;
    QString rest = withoutTrailingSeparators(line.left(d.capturedStart(1)));
    if (rest.trimmed().isEmpty()) return out;  // a time alone is no track
    out.duration = d.captured(2);
    out.seconds = (hours ? d.captured(3).toLongLong() * 3600 : 0) + minutes * 60LL + secs;
    const QRegularExpressionMatch n = numberPattern().match(rest);
    if (n.hasMatch() && n.capturedEnd() < rest.size()) {
        out.number = n.captured(1).trimmed();
        rest = rest.mid(n.capturedEnd());
    }
    out.text = rest.trimmed();
    return out;
}

std::vector<TextLine> splitTextLines(const QString& text) {
    QStringList lines = text.split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty()) lines.removeLast();
    std::vector<TextLine> out;
    out.reserve(size_t(lines.size()));
    for (const QString& line : lines) {
        QString plain = line;
        plain.remove(QLatin1Char('\r'));
        out.push_back(splitTextLine(plain));
    }
    return out;
}

std::optional<qint64> totalSeconds(const std::vector<TextLine>& lines) {
    std::optional<qint64> total;
    for (const TextLine& line : lines)
        if (line.isTrack()) total = total.value_or(0) + line.seconds;
    return total;
}

}  // namespace vsm
