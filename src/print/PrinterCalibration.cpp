// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/PrinterCalibration.h"

#include "common/TextFile.h"
#include "platform/PrintSurface.h"
#include "settings/UiText.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace vsm {

namespace {

// The file's key names in the order field() numbers the figures; read() turns a matched name into
// its index here and write() emits the four in this order.
const char* const kKeys[] = {"OffsetX", "OffsetY", "ScaleX", "ScaleY"};

// Figures 0 to 2 pick the offsets and the X scale; every other number falls to the Y scale.
double* field(PrinterCorrection& c, int key) {
    switch (key) {
        case 0: return &c.offsetXMm;
        case 1: return &c.offsetYMm;
        case 2: return &c.scaleXPercent;
        default: return &c.scaleYPercent;
    }
}

QString number(double v) { return QLocale::c().toString(v, 'f', 2); }

QString offsetProblem(const char* axis, double mm) {
    if (std::isfinite(mm) && std::abs(mm) <= kMaxCorrectionOffsetMm) return {};
    return QStringLiteral("the %1 offset %2 mm is beyond ±%3 mm")
        .arg(QLatin1String(axis), number(mm), number(kMaxCorrectionOffsetMm));
}

QString scaleProblem(const char* axis, double percent) {
    if (std::isfinite(percent) && percent >= kMinCorrectionScalePercent &&
        percent <= kMaxCorrectionScalePercent)
        return {};
    return QStringLiteral("the %1 scale %2 % is outside %3–%4 %")
        .arg(QLatin1String(axis), number(percent), number(kMinCorrectionScalePercent),
             number(kMaxCorrectionScalePercent));
}

// A single-key problem for a hand-edited value, in the same words as a whole correction's.
QString keyProblem(int key, double v) {
    switch (key) {
        case 0: return offsetProblem("X", v);
        case 1: return offsetProblem("Y", v);
        case 2: return scaleProblem("X", v);
        default: return scaleProblem("Y", v);
    }
}

// Only scales and moves: what is left of a quarter turn there and back is rounding.
QTransform scaleAndMove(const QTransform& t) {
    return QTransform(t.m11(), 0, 0, t.m22(), t.dx(), t.dy());
}

void transform(std::optional<MmRect>& rect, const QTransform& t) {
    if (rect) rect->mm = t.mapRect(rect->mm);
}

// A piece's bleed scales with it, so that its trim lands where the zone's does.
void transform(PrintPiece& piece, const QTransform& t) {
    transform(piece.rect, t);
    const QMarginsF& b = piece.bleedMm;
    // Absolute values keep the bleed non-negative when an axis is mirrored; a 101% X scale turns a
    // 3 mm side bleed into 3.03 mm.
    const double sx = std::abs(t.m11()), sy = std::abs(t.m22());
    piece.bleedMm = QMarginsF(b.left() * sx, b.top() * sy, b.right() * sx, b.bottom() * sy);
}

std::optional<QRectF> zoneTrim(const PrintZone& zone) {
    std::optional<QRectF> trim;
    if (zone.rect) trim = zone.rect->mm;
    for (const PrintPiece& piece : zone.pieces)
        if (const auto t = piece.trim()) trim = trim ? trim->united(t->mm) : t->mm;
    return trim;
}

// How far a rectangle reaches past each of the area's edges; 0 inside.
QMarginsF beyond(const QRectF& r, QSizeF area) {
    // An area 200 x 287 and a rectangle at (-2, 5) sized 100 x 290 give left 2, top 0, right 0 and
    // bottom 8, its bottom lying at 295.
    return QMarginsF(std::max(0.0, -r.left()), std::max(0.0, -r.top()),
                     std::max(0.0, r.right() - area.width()),
                     std::max(0.0, r.bottom() - area.height()));
}

QMarginsF widest(const QMarginsF& a, const QMarginsF& b) {
    return QMarginsF(std::max(a.left(), b.left()), std::max(a.top(), b.top()),
                     std::max(a.right(), b.right()), std::max(a.bottom(), b.bottom()));
}

double worst(const QMarginsF& m) {
    return std::max({m.left(), m.top(), m.right(), m.bottom()});
}

// Below a hundredth of a millimetre is the arithmetic's, not the printer's.
constexpr double kNoticeableMm = 0.01;

// Whether a cover of that size fits the sheet's printable area when centred on it.
bool holdsCentred(QSizeF coverMm, const PaperArea& page) {
    // Centring leaves equal sides, so each must cover the larger unprintable margin on its axis:
    // on paper 210 wide printable from 4 to 205, a 190 mm cover leaves 10 mm a side against a 5 mm
    // margin and fits, while a 202 mm cover leaves 4 and does not.
    const QRectF& p = page.printableMm;
    const double sideX = (page.paperMm.width() - coverMm.width()) / 2;
    const double sideY = (page.paperMm.height() - coverMm.height()) / 2;
    return sideX >= std::max(p.left(), page.paperMm.width() - p.right()) &&
           sideY >= std::max(p.top(), page.paperMm.height() - p.bottom());
}

// Upright 210 x 297 paper printable from (4, 5) to (206, 292) becomes 297 x 210 paper printable
// from (5, 4), sized 287 x 202.
PaperArea turnedPage(const PaperArea& upright) {
    const QRectF& p = upright.printableMm;
    const double tall = upright.paperMm.height();
    // A quarter turn anticlockwise: the sheet's bottom edge becomes the page's left.
    return {upright.paperMm.transposed(),
            QRectF(tall - p.bottom(), p.left(), p.height(), p.width())};
}

bool line(PrintSurface& s, QPointF from, QPointF to) {
    // lineBox gets the rectangle the two ends span, normalized so the ends may come in either
    // order.
    return s.lineBox(MmRect{QRectF(from, to).normalized()});
}

bool cross(PrintSurface& s, QPointF c) {
    constexpr double arm = 8;
    return line(s, c - QPointF(arm, 0), c + QPointF(arm, 0)) &&
           line(s, c - QPointF(0, arm), c + QPointF(0, arm)) && s.circle(c, arm / 2);
}

// Ticks every millimetre, longer every 5 and 10; along is the ruler's direction.
bool ruler(PrintSurface& s, QPointF start, QPointF along, QPointF across, double length) {
    bool ok = line(s, start, start + along * length);
    // The loop includes the length, so 100 mm gets 101 ticks: 6 mm at 0, 10, 20, 4 mm at 5, 15,
    // and 2 mm elsewhere.
    for (int mm = 0; mm <= int(length); ++mm) {
        const double tick = mm % 10 == 0 ? 6 : mm % 5 == 0 ? 4 : 2;
        const QPointF at = start + along * mm;
        // The call comes before && ok, so one failed tick does not stop the later ones; the
        // failure is still returned.
        ok = line(s, at, at + across * tick) && ok;
    }
    return ok;
}

bool text(PrintSurface& s, QPointF at, const QString& t) {
    return s.setCurrentPosition(at) && s.print(t);
}

}  // namespace

QString correctionProblem(const PrinterCorrection& c) {
    // Each figure is checked on a copy since field() needs a non-const correction; all reasons are
    // joined with "; ", so the result is empty only when all four pass.
    QStringList problems;
    for (int key = 0; key < 4; ++key) {
        PrinterCorrection copy = c;
        const QString p = keyProblem(key, *field(copy, key));
        if (!p.isEmpty()) problems << p;
    }
    return problems.join(QStringLiteral("; "));
}

CorrectionResult correctionFromMeasurement(const CalibrationMeasurement& m, QPointF origin,
                                           const CalibrationLayout& layout) {
    // Both lengths divide the layout length below, so zero, negative or non-finite ones are
    // refused before any arithmetic.
    const double rulers[] = {m.rulerXMm, m.rulerYMm};
    for (const double r : rulers)
        if (!std::isfinite(r) || r <= 0)
            return {std::nullopt, QStringLiteral("a ruler's length must be a positive number of "
                                                 "millimetres, not %1").arg(number(r))};
    // The printer puts a point drawn at p (from the printable corner) at
    // origin + error + p * stretch on the paper; each cross gives the error.
    const double sx = m.rulerXMm / layout.rulerLengthMm, sy = m.rulerYMm / layout.rulerLengthMm;
    // Example: origin (4, 5), rulers measured at 101 mm so sx = sy = 1.01, and cross 1 at (30, 30)
    // measured at (31, 30.5) gives the error (0.74, 0.25).
    const auto error = [&](QPointF measured, QPointF nominal) {
        const QPointF drawn = nominal - origin;
        return measured - origin - QPointF(drawn.x() * sx, drawn.y() * sy);
    };
    // The mean of the two crosses' estimates, so neither alone decides the offset.
    const QPointF e = (error(m.cross1, layout.cross1) + error(m.cross2, layout.cross2)) / 2;
    // Drawing at p / stretch - error / stretch undoes both.
    PrinterCorrection c{-e.x() / sx, -e.y() / sy, 100 / sx, 100 / sy};
    // Rounded as the file keeps them, so what is shown is what is stored.
    for (int key = 0; key < 4; ++key) {
        // Rounding before the range check means the check sees the stored figure: 100 / 1.01 =
        // 99.0099 is kept as 99.01. Adding 0.0 turns a rounded -0 into 0, so "-0" is never stored.
        double* v = field(c, key);
        *v = std::round(*v * 100) / 100 + 0.0;
    }
    const QString problem = correctionProblem(c);
    if (!problem.isEmpty()) return {std::nullopt, problem};
    return {c, {}};
}

QString PrinterCalibrations::fileIn(const QString& dataFilesFolder) {
    return dataFilesFolder + QStringLiteral("/Printers.ini");
}

PrinterCalibrations PrinterCalibrations::read(const QString& path, QStringList* warnings) {
    PrinterCalibrations store;
    // A missing path or one that is not a regular file gives an empty store without a warning.
    if (!TextFile::isRegularFile(path)) return store;
    const std::optional<QStringList> lines = TextFile::readLines(path);
    const auto warn = [&](int lineNo, const QString& what) {
        if (warnings) *warnings << QStringLiteral("%1:%2: %3, ignored").arg(path).arg(lineNo).arg(what);
    };
    if (!lines) {
        warn(0, QStringLiteral("cannot be read"));
        return store;
    }
    QString section;
    for (int i = 0; i < lines->size(); ++i) {
        const QString l = lines->at(i).trimmed();
        if (l.isEmpty() || l.startsWith(QLatin1Char(';')) || l.startsWith(QLatin1Char('#'))) continue;
        if (l.startsWith(QLatin1Char('[')) && l.endsWith(QLatin1Char(']'))) {
            section = l.mid(1, l.size() - 2).trimmed();
            // A header alone registers the queue with the default correction, so a section without
            // valid keys still exists; a repeated header keeps figures already read, and "[]"
            // leaves the section empty so its keys are warned about.
            if (!section.isEmpty() && !store.byQueue_.contains(section))
                store.byQueue_.insert(section, PrinterCorrection{});
            continue;
        }
        const int eq = l.indexOf(QLatin1Char('='));
        if (eq < 0 || section.isEmpty()) {
            warn(i + 1, QStringLiteral("\"%1\" is not a key=value line of a printer's section").arg(l));
            continue;
        }
        const QString key = l.left(eq).trimmed();
        const QString value = l.mid(eq + 1).trimmed();
        const auto known = std::find_if(std::begin(kKeys), std::end(kKeys),
                                        [&](const char* k) { return key == QLatin1String(k); });
        if (known == std::end(kKeys)) {
            warn(i + 1, QStringLiteral("unknown key \"%1\"").arg(key));
            continue;
        }
        bool ok = false;
        const double v = QLocale::c().toDouble(value, &ok);
        const int index = int(known - std::begin(kKeys));
        const QString problem = ok ? keyProblem(index, v) : QString();
        // A refused value leaves the figure as it was; when a key repeats, the last valid line
        // wins.
        if (!ok || !problem.isEmpty()) {
            warn(i + 1, ok ? problem
                           : QStringLiteral("%1 \"%2\" is not a number with a \".\" decimal point")
                                 .arg(key, value));
            continue;
        }
        *field(store.byQueue_[section], index) = v;
    }
    return store;
}

bool PrinterCalibrations::write(const QString& path) const {
    QStringList lines;
    for (auto it = byQueue_.cbegin(); it != byQueue_.cend(); ++it) {
        if (!lines.isEmpty()) lines << QString();
        lines << QLatin1Char('[') + it.key() + QLatin1Char(']');
        PrinterCorrection c = it.value();
        // QMap iterates in key order, so sections come out sorted by queue name, each with all
        // four keys; 'g' with 12 significant digits writes a hundredths figure such as 99.01 as it
        // is.
        for (int key = 0; key < 4; ++key)
            lines << QLatin1String(kKeys[key]) + QLatin1Char('=') +
                         QLocale::c().toString(*field(c, key), 'g', 12);
    }
    return TextFile::writeLines(path, lines);
}

std::optional<PrinterCorrection> PrinterCalibrations::find(const QString& queue) const {
    const auto it = byQueue_.constFind(queue);
    if (it == byQueue_.cend()) return std::nullopt;
    return *it;
}

PrinterCorrection PrinterCalibrations::forQueue(const QString& queue) const {
    return find(queue).value_or(PrinterCorrection{});
}

bool PrinterCalibrations::set(const QString& queue, const PrinterCorrection& correction) {
    // An empty queue name or any out-of-range figure is refused; otherwise the queue's earlier
    // correction is replaced.
    if (queue.isEmpty() || !correctionProblem(correction).isEmpty()) return false;
    byQueue_.insert(queue, correction);
    return true;
}

void PrinterCalibrations::reset(const QString& queue) { byQueue_.remove(queue); }

PrintValue transformedPrintValue(const PrintValue& value, const QTransform& t) {
    if (t.isIdentity()) return value;
    PrintValue out = value;
    for (PrintZone& zone : out.zones) {
        transform(zone.rect, t);
        // Multiplied by the ratio of the Y to the X scale: 100% across and 101% down multiplies
        // the circle stretch by 1.01.
        zone.circleStretch *= std::abs(t.m22() / t.m11());
        for (PrintPiece& piece : zone.pieces) transform(piece, t);
    }
    for (QLineF& mark : out.cropMarksMm) mark = t.map(mark);
    return out;
}

PrintValue correctedPrintValue(const PrintValue& value, const PrinterCorrection& c) {
    return transformedPrintValue(
        value, QTransform(c.scaleXPercent / 100, 0, 0, c.scaleYPercent / 100, c.offsetXMm,
                          c.offsetYMm));
}

QTransform correctionOnPage(const PrinterCorrection& c, const PaperArea& page,
                            const PaperArea& upright) {
    const QPointF corner = upright.printableMm.topLeft();
    // Qt composes left to right: the upright printable corner moves to the origin, the scale is
    // applied about it, then it moves back plus the offset.
    const QTransform onSheet = QTransform::fromTranslate(-corner.x(), -corner.y()) *
                               QTransform::fromScale(c.scaleXPercent / 100, c.scaleYPercent / 100) *
                               QTransform::fromTranslate(corner.x() + c.offsetXMm,
                                                         corner.y() + c.offsetYMm);
    const bool turned = page.paperMm.width() > page.paperMm.height();
    const QTransform pageToSheet =
        turned ? QTransform(0, -1, 1, 0, 0, page.paperMm.width()) : QTransform();
    const QPointF origin = page.printableMm.topLeft();
    const QTransform fromCorner = QTransform::fromTranslate(origin.x(), origin.y());
    // Read left to right: from the page's printable corner to the page, onto the sheet, corrected,
    // and back; the sheet's Y scale thus becomes a turned page's X scale, and scaleAndMove drops
    // the rounding-sized shears.
    return scaleAndMove(fromCorner * pageToSheet * onSheet * pageToSheet.inverted() *
                        fromCorner.inverted());
}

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
    // A4 210 x 297 with printable corner (4, 5) gives the centre (101, 143.5); a trim centred at
    // (90, 120) is moved by (11, 23.5).
    const QPointF shift = centre - trim.center();
    return transformedPrintValue(value, QTransform::fromTranslate(shift.x(), shift.y()));
}

std::vector<ZoneOverrun> zonesOutside(const PrintValue& value, QSizeF area) {
    std::vector<ZoneOverrun> out;
    // Zones are numbered from 1 in the value's order; only a zone whose worst edge reaches
    // kNoticeableMm is listed.
    for (size_t i = 0; i < value.zones.size(); ++i) {
        const PrintZone& zone = value.zones[i];
        QMarginsF sides = zone.rect ? beyond(zone.rect->mm, area) : QMarginsF();
        // The trim, not the bleed: a bleed beyond the page is cut off anyway.
        for (const PrintPiece& piece : zone.pieces)
            if (const auto trim = piece.trim()) sides = widest(sides, beyond(trim->mm, area));
        if (worst(sides) >= kNoticeableMm) out.push_back({int(i) + 1, worst(sides), sides});
    }
    return out;
}

QString paperThatHolds(QSizeF coverMm, bool turned, const std::vector<NamedPaper>& papers) {
    // Compares whole sheet areas, not printable ones; on equal areas the earlier paper in the list
    // is kept.
    const NamedPaper* best = nullptr;
    const auto area = [](const NamedPaper& p) {
        return p.upright.paperMm.width() * p.upright.paperMm.height();
    };
    for (const NamedPaper& paper : papers) {
        const PaperArea page = turned ? turnedPage(paper.upright) : paper.upright;
        if (holdsCentred(coverMm, page) && (!best || area(paper) < area(*best))) best = &paper;
    }
    return best ? best->name : QString();
}

QString overrunWarning(const std::vector<ZoneOverrun>& overruns, const UiText& texts,
                       const QString& paper) {
    constexpr int kBeyondLeft = 147, kBeyondRight = 148, kBeyondTop = 149, kBeyondBottom = 150;
    constexpr int kPaperThatHolds = 151;
    QStringList lines{texts[116]};
    for (const ZoneOverrun& o : overruns) {
        const QMarginsF& b = o.beyondMm;
        // Edges are listed left, right, top, bottom, each only from kNoticeableMm up, with the
        // zone number and the distance to one decimal.
        for (const auto& [mm, entry] : {std::pair{b.left(), kBeyondLeft}, {b.right(), kBeyondRight},
                                        {b.top(), kBeyondTop}, {b.bottom(), kBeyondBottom}})
            if (mm >= kNoticeableMm)
                lines << texts[entry].arg(o.zone).arg(QLocale::c().toString(mm, 'f', 1));
    }
    // The paper line appears only when a paper was found; a blank line then precedes entry 118.
    if (!paper.isEmpty()) lines << texts[kPaperThatHolds].arg(paper);
    lines << QString() << texts[118];
    return lines.join(QLatin1Char('\n'));
}

bool drawCalibrationPage(PrintSurface& s, QPointF origin, const UiText& texts,
                         const CalibrationLayout& layout) {
    if (!s.setScaleToMillimetres()) return false;
    // The surface measures from the printable corner, so each layout point loses the origin: with
    // origin (4, 5), cross 1 at (30, 30) is drawn at (26, 25).
    const auto at = [&](QPointF paper) { return paper - origin; };
    // The crosses short-circuit, so a failed first cross skips the second; each later step runs
    // whatever ok already holds.
    bool ok = cross(s, at(layout.cross1)) && cross(s, at(layout.cross2));
    ok = ruler(s, at(layout.rulerXStart), {1, 0}, {0, -1}, layout.rulerLengthMm) && ok;
    ok = ruler(s, at(layout.rulerYStart), {0, 1}, {1, 0}, layout.rulerLengthMm) && ok;
    const QString label = QStringLiteral("%1 %2, %3 mm");
    ok = text(s, at(layout.cross1 + QPointF(6, 3)),
              label.arg(1).arg(layout.cross1.x()).arg(layout.cross1.y())) && ok;
    ok = text(s, at(layout.cross2 + QPointF(6, 3)),
              label.arg(2).arg(layout.cross2.x()).arg(layout.cross2.y())) && ok;
    ok = text(s, at(layout.rulerXStart + QPointF(0, 2)), QStringLiteral("X 100 mm")) && ok;
    ok = text(s, at(layout.rulerYStart + QPointF(8, layout.rulerLengthMm - 6)),
              QStringLiteral("Y 100 mm")) && ok;
    double y = 250;
    for (int entry : {111, 112, 113}) {
        ok = text(s, at(QPointF(20, y)), texts[entry]) && ok;
        y += 8;
    }
    return s.endDoc() && ok;
}

}  // namespace vsm
