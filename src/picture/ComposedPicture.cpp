// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/ComposedPicture.h"

#include "common/Units.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <cmath>

namespace vsm {

// Red comes from the low byte, green from the next and blue from the third; any higher byte is
// ignored. For example, a stored 0x00FF00 gives pure green.
QColor toQColor(StoredColour c) {
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// The inverse of toQColor. The colour's alpha is dropped, so a stored colour is always opaque.
StoredColour fromQColor(const QColor& c) {
    return StoredColour(c.red()) | (StoredColour(c.green()) << 8) | (StoredColour(c.blue()) << 16);
}

QFont TitleStroke::font() const {
    QFont f(fontName);
    // A zero or negative pixel size still yields a usable font of one pixel.
    f.setPixelSize(std::max(1, pixelSize));
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

ComposedPicture::ComposedPicture(QImage source)
    : source_(std::move(source)), sourceSize_(source_.size()), crop_(source_.rect()) {}

// When sourceSize is empty, or there are no pixels, the pixels' own size counts as the source
// size. The crop starts as the whole picture in source pixels.
ComposedPicture::ComposedPicture(QImage pixels, QSize sourceSize)
    : source_(std::move(pixels)),
      sourceSize_(sourceSize.isEmpty() || source_.isNull() ? source_.size() : sourceSize),
      crop_(QPoint(0, 0), sourceSize_) {}

// Maps the crop from source pixels onto the kept pixels. For example, with a 4000x3000 source kept
// as 2000x1500, sx is 0.5, so a crop of (100,200,1000,800) becomes edges 50, 100, 550 and 500,
// giving (50,100,500,400).
QRect ComposedPicture::pixelCrop() const {
    if (sourceSize_ == source_.size()) return crop_;
    const double sx = double(source_.width()) / sourceSize_.width();
    const double sy = double(source_.height()) / sourceSize_.height();
    const int left = pixelEdge(crop_.left() * sx);
    const int top = pixelEdge(crop_.top() * sy);
    const int right = pixelEdge((crop_.left() + crop_.width()) * sx);
    const int bottom = pixelEdge((crop_.top() + crop_.height()) * sy);
    // Each side keeps at least one pixel, so a sliver of a crop still renders.
    const QRect kept(left, top, std::max(1, right - left), std::max(1, bottom - top));
    // A frame beyond the source keeps its whole size in kept pixels.
    return isPadded() ? kept : kept.intersected(source_.rect());
}

ComposedPicture ComposedPicture::cropped(const QRect& part) const {
    // The part is given in current picture coordinates. It is clipped to the picture, then moved
    // by the crop's corner into source coordinates. The strokes are shifted by the same amount so
    // they stay over the same pixels.
    const QRect inPicture = part.intersected(QRect(0, 0, width(), height()));
    if (inPicture.isEmpty()) return {};
    ComposedPicture result = *this;
    result.crop_ = inPicture.translated(crop_.topLeft());
    for (TitleStroke& s : result.strokes_) s.position -= inPicture.topLeft();
    return result;
}

ComposedPicture ComposedPicture::framed(const QRect& frame) const {
    if (isNull() || frame.isEmpty()) return {};
    ComposedPicture result = *this;
    // Unlike cropped, the frame is not clipped. The crop may then leave the source rectangle,
    // which is what isPadded detects.
    result.crop_ = frame.translated(crop_.topLeft());
    for (TitleStroke& s : result.strokes_) s.position -= frame.topLeft();
    return result;
}

bool ComposedPicture::isPadded() const {
    return !isNull() && !sourceRect().contains(crop_);
}

ComposedPicture ComposedPicture::turned(int quarterTurns) const {
    // Reduces any count to the range 0 to 3, so -1 becomes 3 and 5 becomes 1.
    const int turns = ((quarterTurns % 4) + 4) % 4;
    if (turns == 0 || isNull()) return *this;
    const QImage pixels = source_.transformed(QTransform().rotate(90.0 * turns));
    // Odd turns swap width and height. The new picture's crop is the whole turned source, and its
    // strokes are dropped. The disc mask is copied unchanged as fractions, not turned.
    const QSize size = turns % 2 ? sourceSize_.transposed() : sourceSize_;
    ComposedPicture result(pixels, size);
    result.discMask_ = discMask_;
    return result;
}

ComposedPicture ComposedPicture::withStroke(const TitleStroke& stroke) const {
    ComposedPicture result = *this;
    result.strokes_.append(stroke);
    return result;
}

ComposedPicture ComposedPicture::withoutStrokes() const {
    ComposedPicture result = *this;
    result.strokes_.clear();
    return result;
}

void paintStroke(QPainter& painter, const TitleStroke& stroke) {
    const QFont font = stroke.font();
    const QFontMetrics metrics(font);
    painter.save();
    painter.translate(stroke.position);
    painter.rotate(-stroke.angle);
    painter.setFont(font);
    painter.setPen(toQColor(stroke.colour));
    painter.drawText(QPointF(0, metrics.ascent()), stroke.text);
    painter.restore();
}

void ComposedPicture::paintStrokes(QPainter& painter, const QSize& size) const {
    if (strokes_.isEmpty() || isNull()) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Strokes are placed in the picture's current pixels, the crop size. This scale maps those
    // pixels onto the target size.
    painter.scale(double(size.width()) / width(), double(size.height()) / height());
    for (const TitleStroke& s : strokes_) paintStroke(painter, s);
    painter.restore();
}

QImage ComposedPicture::render(const QSize& size) const {
    if (isNull() || size.isEmpty()) return {};
    // A padded picture is rendered through renderPadded. The mask is applied here once, over the
    // white margins too.
    if (isPadded()) {
        QImage out = renderPadded(size);
        applyDiscMask(out);
        return out;
    }
    const QRect kept = pixelCrop();
    // Skips the copy when the kept crop is the whole source.
    QImage part = kept == source_.rect() ? source_ : source_.copy(kept);
    // A photo many times the target size is first thinned out to four times it,
    // then averaged: as smooth to the eye, and it reads a small part of the pixels.
    if (part.width() > 4 * size.width() && part.height() > 4 * size.height())
        part = part.scaled(size * 4, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // Converting to RGB32 gives a format QPainter can draw strokes on. Scaling is skipped when the
    // size already matches.
    QImage out = size == part.size()
                     ? part.convertToFormat(QImage::Format_RGB32)
                     : part.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                           .convertToFormat(QImage::Format_RGB32);
    {
        QPainter painter(&out);
        paintStrokes(painter, size);
    }
    // The mask is applied after the strokes so that it also cuts the titles.
    applyDiscMask(out);
    return out;
}

QPainterPath DiscMask::pathOn(const QSize& size) const {
    // The mask's fractions are multiplied by the size. For example, on 200x200 with disc (0,0,1,1)
    // and hole 0.2, the result is a 200-wide ellipse less a 40-wide ellipse centred at (100,100).
    const QRectF shown(disc.x() * size.width(), disc.y() * size.height(),
                       disc.width() * size.width(), disc.height() * size.height());
    QPainterPath path;
    path.addEllipse(shown);
    if (hole > 0) {
        QPainterPath centre;
        // The hole is a fraction of the shown disc, not of the picture.
        const QSizeF holeSize = shown.size() * hole;
        centre.addEllipse(
            QRectF(shown.center() - QPointF(holeSize.width(), holeSize.height()) / 2, holeSize));
        path = path.subtracted(centre);
    }
    return path;
}

ComposedPicture ComposedPicture::withDiscMask(const std::optional<DiscMask>& mask) const {
    ComposedPicture result = *this;
    result.discMask_ = mask;
    return result;
}

QPainterPath ComposedPicture::discMaskPath(const QSize& size) const {
    if (discMask_) return discMask_->pathOn(size);
    QPainterPath whole;
    whole.addRect(QRectF(QPointF(), size));
    return whole;
}

// Clears what lies off the disc or in its hole, with soft edges.
void ComposedPicture::applyDiscMask(QImage& image) const {
    if (!discMask_ || image.isNull()) return;
    // RGB32 has no alpha channel, so Clear could not leave transparency. Premultiplied ARGB is
    // needed for that.
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainterPath off;
    off.addRect(QRectF(QPointF(), image.size()));
    // The area to clear is the whole image less the visible disc path.
    off = off.subtracted(discMaskPath(image.size()));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Clear mode zeroes every pixel under the path, whatever the brush.
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.fillPath(off, Qt::transparent);
}

// White around the part of the source in use, which is rendered as a picture of
// its own into its share of the size; the titles go over the whole.
QImage ComposedPicture::renderPadded(const QSize& size) const {
    QImage out(size, QImage::Format_RGB32);
    out.fill(Qt::white);
    // This is the part of the crop that lies on the source, in crop-relative coordinates. For
    // example, with a 100x100 source and a crop of (-20,0,140,100), inside is (20,0,100,100). At a
    // size of 280x200, sx is 2, so the share spans x 40 to 240, giving 200x200.
    const QRect inside = crop_.intersected(sourceRect()).translated(-crop_.topLeft());
    if (!inside.isEmpty()) {
        const double sx = double(size.width()) / width(), sy = double(size.height()) / height();
        const int left = pixelEdge(inside.left() * sx), top = pixelEdge(inside.top() * sy);
        const int right = pixelEdge((inside.left() + inside.width()) * sx);
        const int bottom = pixelEdge((inside.top() + inside.height()) * sy);
        const QSize share(right - left, bottom - top);
        if (!share.isEmpty()) {
            QPainter painter(&out);
            painter.drawImage(left, top,
                              cropped(inside).withoutStrokes().withDiscMask({}).render(share));
        }
    }
    QPainter painter(&out);
    // Titles are drawn over the whole output, margins included, in the full frame's coordinates.
    paintStrokes(painter, size);
    return out;
}

bool ComposedPicture::operator==(const ComposedPicture& o) const {
    // The source is compared by QImage's cache key. Identical pixels loaded into separate images
    // therefore count as different.
    if (source_.cacheKey() != o.source_.cacheKey() || sourceSize_ != o.sourceSize_ ||
        crop_ != o.crop_ || discMask_ != o.discMask_ ||
        strokes_.size() != o.strokes_.size())
        return false;
    // The counts already match, so strokes are compared in order, field by field.
    for (int i = 0; i < strokes_.size(); ++i) {
        const TitleStroke &a = strokes_[i], &b = o.strokes_[i];
        if (a.text != b.text || a.fontName != b.fontName || a.pixelSize != b.pixelSize ||
            a.bold != b.bold || a.italic != b.italic || a.underline != b.underline ||
            a.angle != b.angle || a.position != b.position || a.colour != b.colour)
            return false;
    }
    return true;
}

}  // namespace vsm
