// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/PainterPrintSurface.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <algorithm>
#include <cmath>

namespace vsm {

namespace {

constexpr double kCreditFontPoints = 8;

}  // namespace

PainterPrintSurface::PainterPrintSurface(QPaintDevice* device, QPointF originOffsetMm,
                                         std::function<bool()> finish)
    : device_(device), offsetMm_(originOffsetMm), finish_(std::move(finish)) {
    // font_ holds only a point size. ready() and the text measures bind it to the device, so
    // points become that device's pixels.
    font_ = QFont(QStringLiteral("Liberation Sans"));
    font_.setPointSizeF(kCreditFontPoints);
}

// Ends a painter that is still active when endDoc was never reached.
PainterPrintSurface::~PainterPrintSurface() {
    if (painter_.isActive()) painter_.end();
}

std::unique_ptr<PrintSurface> PainterPrintSurface::on(QPaintDevice* device) {
    return std::make_unique<PainterPrintSurface>(device);
}

double PainterPrintSurface::pixelsPerMmX() const { return device_->logicalDpiX() / kMmPerInch; }
double PainterPrintSurface::pixelsPerMmY() const { return device_->logicalDpiY() / kMmPerInch; }

// The job begins with the first drawing; a device that will not paint fails here.
bool PainterPrintSurface::ready() {
    // begun_ is set before begin(), so a device that refused is not tried again: every later call
    // sees an inactive painter and returns false. After endDoc, nothing more draws.
    if (ended_ || !device_) return false;
    if (!begun_) {
        begun_ = true;
        if (!painter_.begin(device_)) return false;
        painter_.setRenderHint(QPainter::Antialiasing);
        painter_.setRenderHint(QPainter::SmoothPixmapTransform);
        painter_.setFont(QFont(font_, device_));
    }
    return painter_.isActive();
}

QRectF PainterPrintSurface::toDevice(const QRectF& mm) const {
    // Millimetres from the surface origin are shifted by the origin offset and then scaled. With
    // an offset of (5, 5) at 600 dpi (about 23.62 px per mm), a point at (10, 10) mm lands at
    // about (354.3, 354.3) px.
    const QRectF shifted = mm.translated(offsetMm_);
    return QRectF(shifted.x() * pixelsPerMmX(), shifted.y() * pixelsPerMmY(),
                  shifted.width() * pixelsPerMmX(), shifted.height() * pixelsPerMmY());
}

QPen PainterPrintSurface::outlinePen() const {
    QPen pen(Qt::black);
    pen.setWidthF(0);  // the thinnest line the device draws
    // A cosmetic pen keeps its width in device pixels regardless of the painter's transform.
    pen.setCosmetic(true);
    return pen;
}

bool PainterPrintSurface::setScaleToMillimetres() { return ready(); }

bool PainterPrintSurface::paintPicture(const ComposedPicture& picture, const MmRect& rect) {
    const QRectF& mm = rect.mm;
    // A null picture, or a rect with no area, fails without drawing.
    if (!ready() || picture.isNull() || mm.width() <= 0 || mm.height() <= 0) return false;
    const QImage image = picture.render(pictureSize(picture, mm.size()));
    if (image.isNull()) return false;
    painter_.drawImage(toDevice(mm), image);
    return true;
}

void PainterPrintSurface::setPictureResolutionLimit(double dpi) {
    // Zero or a negative value sets no limit of its own and leaves kMaxPicturePixelsPerInch; a
    // larger request is capped at it.
    pictureDpiLimit_ = dpi > 0 ? std::min(dpi, kMaxPicturePixelsPerInch) : kMaxPicturePixelsPerInch;
}

// The device's resolution or the limit, whichever is coarser, at the printed size,
// rounded up so a picture is never sent coarser than that; never more pixels than
// the picture keeps.
QSize PainterPrintSurface::pictureSize(const ComposedPicture& picture, QSizeF mm) const {
    // A 50 mm wide picture on a 1200 dpi device with a 300 dpi limit needs 50 x 300 / 25.4 = 590.6
    // pixels, rounded up to 591. That is raised to at least 1 and then cut to the picture's
    // cropped width if that is smaller.
    const double limit = pictureDpiLimit_ / kMmPerInch;
    const int width = int(std::ceil(mm.width() * std::min(pixelsPerMmX(), limit)));
    const int height = int(std::ceil(mm.height() * std::min(pixelsPerMmY(), limit)));
    const QSize kept = picture.pixelCrop().size();
    return QSize(std::min(std::max(1, width), kept.width()),
                 std::min(std::max(1, height), kept.height()));
}

bool PainterPrintSurface::lineBox(const MmRect& rect) {
    if (!ready()) return false;
    painter_.setPen(outlinePen());
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(toDevice(rect.mm));
    return true;
}

bool PainterPrintSurface::circle(const QPointF& centreMm, double radiusMm) {
    return ellipse(MmRect::of(centreMm.x() - radiusMm, centreMm.y() - radiusMm, 2 * radiusMm,
                              2 * radiusMm));
}

bool PainterPrintSurface::ellipse(const MmRect& bounds) {
    if (!ready()) return false;
    painter_.setPen(outlinePen());
    painter_.setBrush(Qt::NoBrush);
    painter_.drawEllipse(toDevice(bounds.mm));
    return true;
}

bool PainterPrintSurface::line(const QPointF& fromMm, const QPointF& toMm, double widthMm) {
    if (!ready()) return false;
    QPen pen(Qt::black);
    // The width in millimetres becomes pixels through the mean of the two axes' resolutions. Flat
    // caps keep the stroke from reaching past either end.
    pen.setWidthF(widthMm * (pixelsPerMmX() + pixelsPerMmY()) / 2);
    pen.setCapStyle(Qt::FlatCap);
    painter_.setPen(pen);
    // The rect is not normalised, so topLeft and bottomRight stay the mapped from and to points
    // even when to lies left of or above from.
    const QRectF ends = toDevice(QRectF(fromMm, toMm));
    painter_.drawLine(ends.topLeft(), ends.bottomRight());
    return true;
}

std::optional<double> PainterPrintSurface::scaleWidth() {
    if (!device_) return std::nullopt;
    // The device's full size in millimetres; PrintableAreaSurface narrows it to the printable
    // area.
    return device_->width() / pixelsPerMmX();
}

std::optional<double> PainterPrintSurface::scaleHeight() {
    if (!device_) return std::nullopt;
    return device_->height() / pixelsPerMmY();
}

std::optional<double> PainterPrintSurface::textWidth(const QString& text) {
    if (!device_) return std::nullopt;
    return QFontMetricsF(font_, device_).horizontalAdvance(text) / pixelsPerMmX();
}

// Returns the font's line height, whatever the text.
std::optional<double> PainterPrintSurface::textHeight(const QString&) {
    if (!device_) return std::nullopt;
    return QFontMetricsF(font_, device_).height() / pixelsPerMmY();
}

bool PainterPrintSurface::setCurrentPosition(const QPointF& mm) {
    // The position is only stored; print() draws from it.
    current_ = mm;
    return true;
}

bool PainterPrintSurface::print(const QString& text) {
    if (!ready()) return false;
    const QRectF at = toDevice(QRectF(current_, QSizeF(0, 0)));
    painter_.setPen(Qt::black);
    // The position is the text's top-left corner, so the baseline is placed one ascent below it.
    painter_.drawText(QPointF(at.x(), at.y() + QFontMetricsF(painter_.font()).ascent()), text);
    return true;
}

bool PainterPrintSurface::text(const MmRect& box, const QString& text, const TextStyle& style) {
    if (!ready()) return false;
    // save() and restore() keep this text's font and colour from reaching later print() calls.
    painter_.save();
    painter_.setFont(QFont(style.font, device_));
    painter_.setPen(style.colour);
    // Not clipped: a device's own hinting may make a line a hair wider than measured.
    painter_.drawText(toDevice(box.mm),
                      int(style.alignment | Qt::AlignTop) | Qt::TextSingleLine | Qt::TextDontClip,
                      text);
    painter_.restore();
    return true;
}

bool PainterPrintSurface::endDoc() {
    if (ended_) return false;
    // A surface that never drew counts as painted, giving an empty page; one whose painter failed
    // to begin does not. ended_ is set even then, so a second endDoc returns false. finish_ runs
    // only after a painted page has ended successfully.
    const bool painted = !begun_ || painter_.isActive();
    if (painter_.isActive() && !painter_.end()) return false;
    ended_ = true;
    if (!painted) return false;
    return finish_ ? finish_() : true;
}

}  // namespace vsm
