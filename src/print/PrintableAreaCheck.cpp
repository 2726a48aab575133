// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/PrintableAreaCheck.h"

#include "print/PrinterCorrection.h"
#include "settings/UiText.h"

#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <utility>

namespace vsm {

namespace {

std::optional<QRectF> zoneTrim(const PrintZone& zone) {
    std::optional<QRectF> trim;
    if (zone.rect) trim = zone.rect->mm;
    for (const PrintPiece& piece : zone.pieces)
        if (const auto t = piece.trim()) trim = trim ? trim->united(t->mm) : t->mm;
    return trim;
}

// How far a rectangle reaches past each of the area's edges; 0 inside.
QMarginsF beyond(const QRectF& r, QSizeF area) {
    return QMarginsF(std::max(0.0, -r.left()), std::max(0.0, -r.top()),
                     std::max(0.0, r.right() - area.width()),
                     std::max(0.0, r.bottom() - area.height()));
}

double worst(const QMarginsF& m) {
    return std::max({m.left(), m.top(), m.right(), m.bottom()});
}

// Below a hundredth of a millimetre is the arithmetic's, not the printer's.
constexpr double kNoticeableMm = 0.01;

// Whether a cover of that size fits the sheet's printable area when centred on it.
bool holdsCentred(QSizeF coverMm, const PaperArea& page) {
    const QRectF& p = page.printableMm;
    const double sideX = (page.paperMm.width() - coverMm.width()) / 2;
    const double sideY = (page.paperMm.height() - coverMm.height()) / 2;
    return sideX >= std::max(p.left(), page.paperMm.width() - p.right()) &&
           sideY >= std::max(p.top(), page.paperMm.height() - p.bottom());
}

PaperArea turnedPage(const PaperArea& upright) {
    const QRectF& p = upright.printableMm;
    const double tall = upright.paperMm.height();
    // A quarter turn anticlockwise: the sheet's bottom edge becomes the page's left.
    return {upright.paperMm.transposed(),
            QRectF(tall - p.bottom(), p.left(), p.height(), p.width())};
}

}  // namespace

QRectF coverTrim(const PrintValue& value) {
    QRectF all;
    for (const PrintZone& zone : value.zones)
        if (const auto trim = zoneTrim(zone)) all = all.isNull() ? *trim : all.united(*trim);
    return all;
}

PrintValue centredOnSheet(const PrintValue& value, const PaperArea& page) {
    const QRectF trim = coverTrim(value);
    if (trim.isNull()) return value;
    // The sheet's centre, from the printable area's corner.
    const QPointF centre = QPointF(page.paperMm.width(), page.paperMm.height()) / 2 -
                           page.printableMm.topLeft();
    const QPointF shift = centre - trim.center();
    return transformedPrintValue(value, QTransform::fromTranslate(shift.x(), shift.y()));
}

PrintValue placedOnSheet(const PrintValue& value, const PaperArea& page) {
    return isA4Size(page.paperMm) ? value : centredOnSheet(value, page);
}

std::vector<ZoneOverrun> zonesOutside(const PrintValue& value, QSizeF area) {
    std::vector<ZoneOverrun> out;
    for (size_t i = 0; i < value.zones.size(); ++i) {
        const PrintZone& zone = value.zones[i];
        // The trim, not the bleed: a bleed beyond the page is cut off anyway.
        const std::optional<QRectF> trim = zoneTrim(zone);
        const QMarginsF sides = trim ? beyond(*trim, area) : QMarginsF();
        if (worst(sides) >= kNoticeableMm) out.push_back({int(i) + 1, worst(sides), sides});
    }
    return out;
}

bool isInchPaper(QSizeF mm) {
    // Inch papers (Letter, Legal, Tabloid, Executive...) measure whole quarter inches.
    constexpr double kQuarterInchMm = 25.4 / 4, kToleranceMm = 0.3;
    const auto quarters = [](double v) {
        return std::abs(v - std::round(v / kQuarterInchMm) * kQuarterInchMm) < kToleranceMm;
    };
    return quarters(mm.width()) && quarters(mm.height());
}

QString paperThatHolds(QSizeF coverMm, bool turned, const std::vector<NamedPaper>& papers,
                       std::optional<QSizeF> printingOnMm) {
    const NamedPaper* best = nullptr;
    // Someone printing on Letter keeps Legal in the drawer more likely than A4.
    const auto foreign = [&](const NamedPaper& p) {
        return printingOnMm && isInchPaper(p.upright.paperMm) != isInchPaper(*printingOnMm);
    };
    const auto rank = [&](const NamedPaper& p) {
        return std::pair(foreign(p), p.upright.paperMm.width() * p.upright.paperMm.height());
    };
    for (const NamedPaper& paper : papers) {
        const PaperArea page = turned ? turnedPage(paper.upright) : paper.upright;
        if (holdsCentred(coverMm, page) && (!best || rank(paper) < rank(*best))) best = &paper;
    }
    return best ? best->name : QString();
}

QString overrunWarning(const std::vector<ZoneOverrun>& overruns, const UiText& texts,
                       const QString& paper) {
    QStringList lines{texts[TextId::ZonesOutsidePrintableArea]};
    for (const ZoneOverrun& o : overruns) {
        const QMarginsF& b = o.beyondMm;
        for (const auto& [mm, entry] : {std::pair{b.left(), TextId::BeyondLeftEdge},
                                        {b.right(), TextId::BeyondRightEdge},
                                        {b.top(), TextId::BeyondTopEdge},
                                        {b.bottom(), TextId::BeyondBottomEdge}})
            if (mm >= kNoticeableMm)
                lines << texts[entry].arg(o.zone).arg(QLocale::c().toString(mm, 'f', 1));
    }
    if (!paper.isEmpty()) lines << texts[TextId::PaperThatHolds].arg(paper);
    lines << QString() << texts[TextId::PrintAnyway];
    return lines.join(QLatin1Char('\n'));
}

}  // namespace vsm
