// SPDX-License-Identifier: GPL-3.0-or-later
#include "title/BackTextLayout.h"

#include <QFontMetricsF>
#include <QImage>
#include <cmath>
#include <gtest/gtest.h>
#include <set>

using namespace vsm;

namespace {

QString trackList(int tracks, const QString& heading = QString()) {
    QStringList lines;
    if (!heading.isEmpty()) lines << heading;
    for (int i = 1; i <= tracks; ++i)
        lines << QStringLiteral("%1. Track number %1 of the album %2:%3")
                     .arg(i)
                     .arg(2 + i % 5)
                     .arg(i % 60, 2, 10, QLatin1Char('0'));
    return lines.join('\n');
}

BackText withText(const QString& text, double size = 10) {
    BackText t;
    t.text = text;
    t.pointSize = size;
    return t;
}

bool inside(const QRectF& area, const QRectF& box) {
    return box.left() >= area.left() - 1e-9 && box.right() <= area.right() + 1e-9 &&
           box.top() >= area.top() - 1e-9 && box.bottom() <= area.bottom() + 1e-9;
}

// The runs that hold durations, in reading order.
std::vector<TextRun> durations(const BackTextLayout& layout) {
    std::vector<TextRun> out;
    for (const TextRun& run : layout.runs)
        if (run.alignment == TextAlignment::Right && run.text.contains(':')) out.push_back(run);
    return out;
}

// The width a run's text takes when drawn on a device of that resolution, hinted
// as a printer's painter may hint it.
double drawnWidthMm(const BackText& text, double size, const QString& run, int dpi) {
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    device.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    QFont font = backTextFont(text, size);
    return QFontMetricsF(font, &device).horizontalAdvance(run) / dpi * 25.4;
}

}  // namespace

// A tray card's back panel holds 14 tracks at 10 pt in one column; the durations
// end together at the column's right edge and the titles follow their numbers.
TEST(BackTextLayout, FourteenTracksLineUpInOneColumn) {
    const QRectF area(10, 20, 125, 105);
    const BackText text = withText(trackList(14));
    const BackTextLayout layout = layOutBackText(text, area, "Total time");
    EXPECT_EQ(layout.pointSize, 10);
    EXPECT_EQ(layout.columns, 1);
    EXPECT_TRUE(layout.fits());
    const auto ends = durations(layout);
    ASSERT_EQ(ends.size(), 14u);
    for (const TextRun& d : ends) EXPECT_NEAR(d.boxMm.right(), area.right(), 1e-9);
    for (size_t i = 1; i < ends.size(); ++i) EXPECT_GT(ends[i].boxMm.top(), ends[i - 1].boxMm.top());
    for (const TextRun& run : layout.runs) EXPECT_TRUE(inside(area, run.boxMm)) << run.text.toStdString();
    // Every run's text, drawn at 300 and 600 dpi, stays within its box.
    for (const TextRun& run : layout.runs)
        for (int dpi : {300, 600})
            EXPECT_LE(drawnWidthMm(text, layout.pointSize, run.text, dpi), run.boxMm.width() + 0.1)
                << run.text.toStdString() << " at " << dpi;
}

// Shrinking: each case's text ends inside its area, at the largest size that lets
// it, never below 5 pt, in the columns chosen; tracks never split across columns.
TEST(BackTextLayout, ShrinkToFitChoosesSizeAndColumns) {
    struct Case {
        const char* name;
        int tracks;
        int columns;  // asked for; 0 chooses
        QRectF area;
        double expectAtMost, expectAtLeast;
        int expectColumnsAtLeast;
    };
    const Case cases[] = {
        {"40 tracks on a DVD box's back", 40, 0, QRectF(6, 6, 117, 171), 10, 5, 1},
        {"40 tracks in a short band", 40, 0, QRectF(0, 0, 180, 40), 10, 5, 2},
        {"20 tracks asked in 2 columns", 20, 2, QRectF(0, 0, 120, 60), 10, 5, 2},
        {"3 tracks fit as they are", 3, 0, QRectF(0, 0, 120, 60), 10, 10, 1},
    };
    for (const Case& c : cases) {
        BackText text = withText(trackList(c.tracks), 10);
        text.columns = c.columns;
        const BackTextLayout layout = layOutBackText(text, c.area, "Total time");
        EXPECT_TRUE(layout.fits()) << c.name;
        EXPECT_LE(layout.pointSize, c.expectAtMost) << c.name;
        EXPECT_GE(layout.pointSize, c.expectAtLeast) << c.name;
        EXPECT_GE(layout.columns, c.expectColumnsAtLeast) << c.name;
        if (c.columns) EXPECT_EQ(layout.columns, c.columns) << c.name;
        for (const TextRun& run : layout.runs)
            EXPECT_TRUE(inside(c.area, run.boxMm)) << c.name << ": " << run.text.toStdString();
        // A tenth of a point larger would not fit: the size is the largest.
        if (layout.pointSize < c.expectAtMost) {
            BackText larger = text;
            larger.pointSize = layout.pointSize + 0.1;
            larger.shrinkToFit = false;
            larger.columns = layout.columns;
            EXPECT_FALSE(layOutBackText(larger, c.area, "").fits()) << c.name;
        }
        // Each track's number, title and duration share one row of one column.
        const auto ends = durations(layout);
        ASSERT_EQ(int(ends.size()), c.tracks) << c.name;
        std::set<double> columnRights;
        for (const TextRun& d : ends) columnRights.insert(std::round(d.boxMm.right() * 1000));
        EXPECT_EQ(int(columnRights.size()), layout.columns) << c.name;
    }
}

// 14 tracks in two columns: 1 to 7 on the left, 8 to 14 on the right.
TEST(BackTextLayout, ColumnsTakeTheTracksEvenlyAndInOrder) {
    BackText text = withText(trackList(14));
    text.columns = 2;
    const BackTextLayout layout = layOutBackText(text, QRectF(0, 0, 200, 100), "");
    const auto ends = durations(layout);
    ASSERT_EQ(ends.size(), 14u);
    for (int i = 0; i < 7; ++i) {
        EXPECT_LT(ends[size_t(i)].boxMm.right(), 100) << i;
        EXPECT_GT(ends[size_t(i + 7)].boxMm.right(), 100) << i;
        EXPECT_DOUBLE_EQ(ends[size_t(i)].boxMm.top(), ends[size_t(i + 7)].boxMm.top()) << i;
    }
    // The numbers end together: "9." under "1.", "10." beside them in its column.
    std::set<double> numberRights;
    for (const TextRun& run : layout.runs)
        if (run.alignment == TextAlignment::Right && run.text.endsWith('.'))
            numberRights.insert(std::round(run.boxMm.right() * 1000));
    EXPECT_EQ(numberRights.size(), 2u);
}

// Text that cannot fit even at 5 pt is counted, never cut silently; nothing is
// placed outside the area. Without shrink to fit the size stays.
TEST(BackTextLayout, WhatDoesNotFitIsCounted) {
    const QRectF area(0, 0, 60, 30);
    const BackTextLayout tooMany = layOutBackText(withText(trackList(200)), area, "");
    EXPECT_EQ(tooMany.pointSize, BackText::kSmallestPointSize);
    EXPECT_GT(tooMany.linesNotFitting, 0);
    EXPECT_LT(tooMany.linesNotFitting, 200);
    for (const TextRun& run : tooMany.runs) EXPECT_TRUE(inside(area, run.boxMm));

    BackText fixed = withText(trackList(30), 12);
    fixed.shrinkToFit = false;
    fixed.columns = 1;
    const BackTextLayout kept = layOutBackText(fixed, area, "");
    EXPECT_EQ(kept.pointSize, 12);
    EXPECT_GT(kept.linesNotFitting, 0);

    BackText wide = withText(QString(300, 'W'));
    const BackTextLayout cut = layOutBackText(wide, area, "");
    EXPECT_EQ(cut.linesNotFitting, 1);
}

TEST(BackTextLayout, HeadingsKeepTheirAlignmentAndTheTotalEndsTheList) {
    BackText text = withText(trackList(3, "Abbey Road"));
    text.alignment = TextAlignment::Centre;
    text.totalTime = true;
    const BackTextLayout layout = layOutBackText(text, QRectF(0, 0, 120, 80), "Total time");
    ASSERT_FALSE(layout.runs.empty());
    EXPECT_EQ(layout.runs.front().text, "Abbey Road");
    EXPECT_EQ(layout.runs.front().alignment, TextAlignment::Centre);
    EXPECT_DOUBLE_EQ(layout.runs.front().boxMm.width(), 120);
    // 3:01 + 4:02 + 5:03
    EXPECT_EQ(layout.runs[layout.runs.size() - 2].text, "Total time");
    EXPECT_EQ(layout.runs.back().text, "12:06");
    EXPECT_TRUE(layOutBackText(withText("  \n \n"), QRectF(0, 0, 50, 50), "").runs.empty());
}

// A line wider than its column at the size kept (no shrinking) is cut short with
// an ellipsis within its box: a track keeps its number and duration, and neither
// runs over the next column. Both count among the lines that do not fit; lines
// that fit are left whole.
TEST(BackTextLayout, ALineTooWideIsCutShortWithinItsColumn) {
    const QString longTitle = QStringLiteral("A title far too long for one column of a tray card's panel");
    const QString credits = QStringLiteral("Recorded, mixed and mastered at a studio with a long name in a far town");
    BackText text = withText("1. Short 3:45\n2. " + longTitle + " 12:01\n" + credits + "\nSide B", 10);
    text.shrinkToFit = false;
    text.columns = 2;
    const QRectF area(10, 20, 110, 100);
    const BackTextLayout layout = layOutBackText(text, area, QStringLiteral("Total"));
    EXPECT_EQ(layout.linesNotFitting, 2);
    const double column = (area.width() - 4) / 2;
    QStringList shown;
    for (const TextRun& run : layout.runs) {
        shown << run.text;
        const double drawn = drawnWidthMm(text, layout.pointSize, run.text, 1200);
        EXPECT_LE(drawn, run.boxMm.width() + 0.01) << run.text.toStdString();
        EXPECT_LE(run.boxMm.right(), run.boxMm.left() < area.left() + column
                                         ? area.left() + column + 1e-9
                                         : area.right() + 1e-9)
            << run.text.toStdString();
    }
    EXPECT_TRUE(shown.contains("Short"));
    EXPECT_TRUE(shown.contains("Side B"));
    EXPECT_TRUE(shown.contains("12:01"));
    EXPECT_FALSE(shown.contains(longTitle));
    EXPECT_FALSE(shown.contains(credits));
    const auto cut = [&](const QString& whole) {
        return std::any_of(shown.begin(), shown.end(), [&](const QString& s) {
            return s.endsWith(QChar(0x2026)) && whole.startsWith(s.chopped(1)) && s.size() > 10;
        });
    };
    EXPECT_TRUE(cut(longTitle)) << shown.join('|').toStdString();
    EXPECT_TRUE(cut(credits)) << shown.join('|').toStdString();
}
