// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ToolbarIcons.h"

#include "widgets/TransparentPixmap.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace vsm {

namespace {

// Outline colour for every drawn icon.
const QColor kInk(52, 64, 84);
// Fill for the slider knobs and the "i" disc.
const QColor kAccent(66, 133, 214);

// Round caps and joins soften line ends and corners. The width is in the painter's logical pixels.
QPen ink(double width = 2) { return QPen(kInk, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

void folder(QPainter& p, const QRectF& r) {
    p.setPen(ink());
    p.setBrush(QColor(247, 204, 92));
    // The outline starts on the left edge, 20% down, which is the top of the tab.
    QPainterPath path(QPointF(r.left(), r.top() + r.height() * 0.2));
    path.lineTo(r.left() + r.width() * 0.35, r.top() + r.height() * 0.2);
    // The tab slopes from 35% to 45% of the width, dropping to the body's top at 32% of the
    // height.
    path.lineTo(r.left() + r.width() * 0.45, r.top() + r.height() * 0.32);
    path.lineTo(r.right(), r.top() + r.height() * 0.32);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.drawPath(path);
}

void printer(QPainter& p, const QRectF& r) {
    p.setPen(ink(1.6));
    p.setBrush(Qt::white);
    // The paper feed is a white sheet across the middle half of the width, covering the top 35% of
    // the height.
    p.drawRect(QRectF(r.left() + r.width() * 0.25, r.top(), r.width() * 0.5, r.height() * 0.35));
    p.setBrush(QColor(96, 108, 128));
    // The body spans the full width from 30% to 70% of the height. Being drawn after the feed, it
    // covers the feed's lower part.
    p.drawRoundedRect(QRectF(r.left(), r.top() + r.height() * 0.3, r.width(), r.height() * 0.4), 3, 3);
    p.setBrush(Qt::white);
    // The printed sheet sits over the body's lower part and runs down to the bottom.
    p.drawRect(QRectF(r.left() + r.width() * 0.2, r.top() + r.height() * 0.6, r.width() * 0.6, r.height() * 0.4));
}

void heart(QPainter& p, const QRectF& r) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(226, 76, 96));
    // Two cubic curves start and end at the bottom centre and meet at a dip 30% down from the top.
    // Their control points lie up to 10% outside r, which rounds the two lobes.
    QPainterPath path(QPointF(r.center().x(), r.bottom()));
    path.cubicTo(r.left() - r.width() * 0.1, r.center().y(), r.left() + r.width() * 0.1,
                 r.top() - r.height() * 0.1, r.center().x(), r.top() + r.height() * 0.3);
    path.cubicTo(r.right() - r.width() * 0.1, r.top() - r.height() * 0.1,
                 r.right() + r.width() * 0.1, r.center().y(), r.center().x(), r.bottom());
    p.drawPath(path);
}

void sliders(QPainter& p, const QRectF& r) {
    p.setPen(ink(2));
    for (int i = 0; i < 3; ++i) {
        // The three rails lie at 20%, 50% and 80% of the height.
        const double y = r.top() + r.height() * (0.2 + 0.3 * i);
        p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
        p.setBrush(kAccent);
        // The knobs sit at 30%, 50% and 70% of the width, each with a radius of a tenth of the
        // width, and are outlined by the ink pen.
        p.drawEllipse(QPointF(r.left() + r.width() * (0.3 + 0.2 * i), y), r.width() * 0.1, r.width() * 0.1);
    }
}

void letterDisc(QPainter& p, const QRectF& r, const QColor& colour, const QString& letter) {
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    // The disc's diameter is the smaller side of r, centred in it.
    const double d = std::min(r.width(), r.height());
    const QRectF disc(r.center().x() - d / 2, r.center().y() - d / 2, d, d);
    p.drawEllipse(disc);
    QFont font(QStringLiteral("Liberation Serif"));
    font.setBold(true);
    // The letter height is 70% of the disc, truncated to whole pixels. For a 20-pixel disc it is
    // 14.
    font.setPixelSize(int(d * 0.7));
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(disc, Qt::AlignCenter, letter);
}

void magnifier(QPainter& p, const QRectF& r) {
    p.setPen(ink(2.5));
    p.setBrush(QColor(220, 234, 250));
    // The lens is 65% of the smaller side, set in the top-left corner.
    const double d = std::min(r.width(), r.height()) * 0.65;
    p.drawEllipse(QRectF(r.left(), r.top(), d, d));
    // The handle runs from near the lens's lower-right rim (0.85 of its diameter along the
    // diagonal) to r's bottom-right corner.
    p.drawLine(QPointF(r.left() + d * 0.85, r.top() + d * 0.85), r.bottomRight());
}

// A pale rim round everything drawn: invisible on the light backdrop, it keeps
// each picture's edge clear of a dark one.
constexpr double kHaloPixels = 1.5;
const QColor kHalo(250, 250, 252);

QPixmap withHalo(const QPixmap& picture) {
    QImage drawn = picture.toImage();
    const qreal ratio = drawn.devicePixelRatio();
    drawn.setDevicePixelRatio(1);  // the rim is worked out in device pixels
    QImage out(drawn.size(), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter p(&out);
    // The reach grows with the ratio. At ratio 2 the rim is 3 device pixels wide.
    const double reach = kHaloPixels * ratio;
    // Offsets go from -reach to +reach in half-reach steps, giving five per axis. The circle test
    // keeps 13 of the 25 pairs. The epsilons keep the end values despite floating-point steps.
    for (double dx = -reach; dx <= reach + 1e-9; dx += reach / 2)
        for (double dy = -reach; dy <= reach + 1e-9; dy += reach / 2)
            if (dx * dx + dy * dy <= reach * reach + 1e-9) p.drawImage(QPointF(dx, dy), drawn);
    // SourceIn keeps the alpha of the stamped copies and replaces their colour with kHalo, giving
    // a pale silhouette widened by the reach.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(out.rect(), kHalo);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // The original picture is drawn over its own halo.
    p.drawImage(0, 0, drawn);
    p.end();
    // The ratio is restored, so the result shows at the button's logical size.
    out.setDevicePixelRatio(ratio);
    return QPixmap::fromImage(out);
}

void drawIcon(QPainter& p, int button, QSize size) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The icon fills a centred square of 80% of the smaller side. For a 32×28 button, the side is
    // 22.4 and r starts at (4.8, 2.8).
    const double side = std::min(size.width(), size.height()) * 0.8;
    const QRectF r(QPointF((size.width() - side) / 2, (size.height() - side) / 2), QSizeF(side, side));
    switch (button) {
        case 0: folder(p, r); break;
        case 1: printer(p, r); break;
        case 2: heart(p, r); break;
        case 3: sliders(p, r); break;
        case 4: letterDisc(p, r, kAccent, QStringLiteral("i")); break;
        case 5: letterDisc(p, r, QColor(72, 160, 96), QStringLiteral("?")); break;
        case 8: magnifier(p, r); break;
        case 9: letterDisc(p, r, QColor(226, 120, 48), QStringLiteral("T")); break;
        // Buttons 6 and 7 and any unknown index draw nothing.
        default: break;
    }
}

}  // namespace

QPixmap toolbarIcon(int button, QSize size, qreal ratio) {
    QPixmap pixmap = transparentPixmap(size, ratio);
    // Buttons 6 and 7 stay fully transparent, with no halo either.
    if (button == 6 || button == 7) return pixmap;
    {
        QPainter p(&pixmap);
        drawIcon(p, button, size);
    }
    return withHalo(pixmap);
}

}  // namespace vsm
