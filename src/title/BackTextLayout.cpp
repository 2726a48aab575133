// SPDX-License-Identifier: GPL-3.0-or-later
#include "title/BackTextLayout.h"

#include "common/Units.h"
#include "title/TrackLines.h"
#include "tracks/ImportedTracks.h"

#include <QFontMetricsF>
#include <QImage>
#include <algorithm>
#include <cmath>

namespace vsm {

namespace {

constexpr double kColumnGapMm = 4;
// Text is measured once at this size; unhinted widths grow in proportion.
constexpr double kMeasurePoints = 100;
constexpr double kMeasureDpi = 1200;

// Widths and heights in millimetres at kMeasurePoints.
class Measure {
public:
    explicit Measure(const BackText& text)
        : device_(measuringDevice()), metrics_(backTextFont(text, kMeasurePoints), &device_) {}
    double width(const QString& text) const { return toMm(metrics_.horizontalAdvance(text)); }
    double lineHeight() const { return toMm(metrics_.lineSpacing()); }
    // The text whole when it is no wider than widthMm, else cut short with an
    // ellipsis to that width.
    QString fitted(const QString& text, double widthMm) const {
        if (width(text) <= widthMm + 1e-9) return text;
        return metrics_.elidedText(text, Qt::ElideRight, std::max(0.0, widthMm) / kMmPerInch * kMeasureDpi);
    }

private:
    static QImage measuringDevice() {
        QImage device(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = int(std::lround(kMeasureDpi / kMmPerInch * 1000));
        device.setDotsPerMeterX(dotsPerMeter);
        device.setDotsPerMeterY(dotsPerMeter);
        return device;
    }
    static double toMm(double pixels) { return pixels / kMeasureDpi * kMmPerInch; }
    QImage device_;
    QFontMetricsF metrics_;
};

// What the lines need across, at kMeasurePoints.
struct Needs {
    double spaceMm = 0;
    double numberMm = 0;    // the numbers' column, with a space after it
    double durationMm = 0;  // the durations' column, with a space before it
    std::vector<double> lineMm;
};

Needs measureLines(const std::vector<TextLine>& lines, const Measure& m) {
    Needs n;
    const double space = n.spaceMm = m.width(QStringLiteral(" "));
    for (const TextLine& line : lines) {
        if (!line.number.isEmpty()) n.numberMm = std::max(n.numberMm, m.width(line.number) + space);
        if (line.isTrack()) n.durationMm = std::max(n.durationMm, space + m.width(line.duration));
    }
    for (const TextLine& line : lines)
        n.lineMm.push_back(line.isTrack() ? n.numberMm + m.width(line.text) + n.durationMm
                                          : m.width(line.text));
    return n;
}

int rowsFor(int lines, int columns) { return (lines + columns - 1) / columns; }

double columnWidth(const QRectF& area, int columns) {
    return (area.width() - (columns - 1) * kColumnGapMm) / columns;
}

// The largest size at which every line fits in that many columns.
double largestFittingSize(const Needs& needs, double lineHeight, const QRectF& area,
                          int columns) {
    const int lines = int(needs.lineMm.size());
    const double widest = *std::max_element(needs.lineMm.begin(), needs.lineMm.end());
    const double across = columnWidth(area, columns);
    if (across <= 0) return 0;
    const double byWidth = widest > 0 ? across / widest : 1e9;
    const double byHeight = area.height() / (rowsFor(lines, columns) * lineHeight);
    // Tenths of a point, rounded down so that the size found still fits.
    return std::floor(kMeasurePoints * std::min(byWidth, byHeight) * 10) / 10;
}

// Lines that do not show whole at that size: those past the rows the height
// holds, and those wider than their column.
int linesNotFitting(const Needs& needs, double lineHeight, const QRectF& area, int columns,
                    double size) {
    const double scale = size / kMeasurePoints;
    const int lines = int(needs.lineMm.size());
    const int rows = rowsFor(lines, columns);
    const int rowsShown = std::min(rows, int(std::floor(area.height() / (lineHeight * scale) + 1e-9)));
    const double across = columnWidth(area, columns);
    int missing = 0;
    for (int i = 0; i < lines; ++i) {
        const bool shown = i % rows < rowsShown;
        if (!shown || needs.lineMm[size_t(i)] * scale > across + 1e-9) ++missing;
    }
    return missing;
}

struct Choice {
    double size = 0;
    int columns = 1;
    int missing = 0;
};

Choice chooseSizeAndColumns(const BackText& text, const Needs& needs, double lineHeight,
                            const QRectF& area) {
    const int first = text.columns > 0 ? text.columns : 1;
    const int last = text.columns > 0 ? text.columns : BackText::kMostColumns;
    const double smallest = std::min(text.pointSize, BackText::kSmallestPointSize);
    Choice best;
    best.missing = -1;
    for (int columns = first; columns <= last; ++columns) {
        double size = text.pointSize;
        if (text.shrinkToFit)
            size = std::clamp(largestFittingSize(needs, lineHeight, area, columns), smallest,
                              text.pointSize);
        const int missing = linesNotFitting(needs, lineHeight, area, columns, size);
        const bool better = best.missing < 0 || missing < best.missing ||
                            (missing == best.missing && size > best.size);
        if (better) best = {size, columns, missing};
    }
    return best;
}

// A line too wide for its column is cut short with an ellipsis (a track's title,
// keeping its number and duration), so that no text runs over the next column or
// off the panel; the layout counts it among the lines that do not fit.
std::vector<TextRun> placeRuns(const std::vector<TextLine>& lines, const Needs& needs,
                               const BackText& text, const QRectF& area, const Choice& c,
                               const Measure& measure) {
    const double lineHeight = measure.lineHeight();
    const double scale = c.size / kMeasurePoints;
    const double across = columnWidth(area, c.columns);
    const double rowMm = lineHeight * scale;
    const int rows = rowsFor(int(lines.size()), c.columns);
    const int rowsShown = std::min(rows, int(std::floor(area.height() / rowMm + 1e-9)));
    std::vector<TextRun> runs;
    for (int i = 0; i < int(lines.size()); ++i) {
        const int row = i % rows, column = i / rows;
        if (row >= rowsShown) continue;
        const TextLine& line = lines[size_t(i)];
        const double left = area.left() + column * (across + kColumnGapMm);
        const double top = area.top() + row * rowMm;
        const auto box = [&](double from, double width) { return QRectF(from, top, width, rowMm); };
        if (!line.isTrack()) {
            runs.push_back({box(left, across), measure.fitted(line.text, across / scale),
                            text.alignment});
            continue;
        }
        const double numberMm = needs.numberMm * scale, durationMm = needs.durationMm * scale;
        // Numbers end together, so "9." and "10." keep their points in line.
        if (!line.number.isEmpty())
            runs.push_back({box(left, numberMm - needs.spaceMm * scale), line.number,
                            TextAlignment::Right});
        const double titleMm = across - numberMm - durationMm;
        runs.push_back({box(left + numberMm, titleMm), measure.fitted(line.text, titleMm / scale),
                        TextAlignment::Left});
        runs.push_back({box(left + across - durationMm, durationMm), line.duration,
                        TextAlignment::Right});
    }
    return runs;
}

}  // namespace

QFont backTextFont(const BackText& text, double pointSize) {
    QFont font(text.fontName);
    font.setPointSizeF(pointSize);
    font.setBold(text.bold);
    font.setItalic(text.italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

BackTextLayout layOutBackText(const BackText& text, const QRectF& areaMm,
                              const QString& totalLabel) {
    BackTextLayout layout;
    std::vector<TextLine> lines = splitTextLines(text.text);
    if (lines.empty() || areaMm.isEmpty() || text.pointSize <= 0) return layout;
    if (text.totalTime)
        if (const auto total = totalSeconds(lines)) {
            TextLine sum;
            sum.text = totalLabel;
            sum.duration = durationText(*total * 1000);
            sum.seconds = *total;
            lines.push_back(sum);
        }
    const Measure measure(text);
    const Needs needs = measureLines(lines, measure);
    const double lineHeight = measure.lineHeight();
    const Choice choice = chooseSizeAndColumns(text, needs, lineHeight, areaMm);
    layout.pointSize = choice.size;
    layout.columns = choice.columns;
    layout.linesNotFitting = choice.missing;
    layout.runs = placeRuns(lines, needs, text, areaMm, choice, measure);
    return layout;
}

}  // namespace vsm
