// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/PreviewWidgets.h"

#include "model/CoverBackText.h"
#include "model/FramingEdit.h"
#include "widgets/ReachableButton.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWheelEvent>

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace vsm {

ZoneView::ZoneView(const QString& name, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);  // a click chooses the zone's picture
    pendingClick_ = new QTimer(this);
    pendingClick_->setSingleShot(true);
    connect(pendingClick_, &QTimer::timeout, this, &ZoneView::clicked);
    // Tab reaches the zone, Enter chooses its picture; the menu key opens its menu
    // through the context-menu event Qt sends to the focused widget.
    ReachableButton::make(this, nullptr, [this] { emit clicked(); });
}

void ZoneView::setFramable(bool framable) {
    if (framable == framable_) return;
    framable_ = framable;
    setFocusPolicy(framable ? Qt::StrongFocus : Qt::TabFocus);
    setCursor(framable ? Qt::OpenHandCursor : Qt::PointingHandCursor);
}

void ZoneView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    pressedAt_ = lastAt_ = event->position();
    dragging_ = false;
}

void ZoneView::mouseReleaseEvent(QMouseEvent* event) {
    // The release after a double-click has no press of its own: no click.
    if (event->button() != Qt::LeftButton || !pressedAt_) return;
    const bool wasDrag = dragging_;
    pressedAt_.reset();
    dragging_ = false;
    if (wasDrag || !rect().contains(event->position().toPoint())) return;
    if (framable_)
        pendingClick_->start(QApplication::doubleClickInterval());
    else
        emit clicked();
}

void ZoneView::mouseMoveEvent(QMouseEvent* event) {
    emit hovered();
    if (!pressedAt_ || !framable_ || !(event->buttons() & Qt::LeftButton)) return;
    const QPointF at = event->position();
    if (!dragging_ &&
        !FramingEdit::isDrag((at - *pressedAt_).toPoint(), QApplication::startDragDistance()))
        return;
    dragging_ = true;
    const QPointF moved = at - lastAt_;
    lastAt_ = at;
    if (!moved.isNull()) emit dragged(moved);
}

void ZoneView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!framable_ || event->button() != Qt::LeftButton) {
        QWidget::mouseDoubleClickEvent(event);  // a second press
        return;
    }
    pendingClick_->stop();
    emit recentred();
}

void ZoneView::wheelEvent(QWheelEvent* event) {
    const int steps = event->angleDelta().y() / QWheelEvent::DefaultDeltasPerStep;
    if (!framable_ || steps == 0) {
        event->ignore();
        return;
    }
    emit zoomed(steps);
}

void ZoneView::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (framable_ && (key == Qt::Key_Plus || key == Qt::Key_Equal))
        emit zoomed(1);
    else if (framable_ && key == Qt::Key_Minus)
        emit zoomed(-1);
    else
        QWidget::keyPressEvent(event);
}

void ZoneView::setPicture(const ComposedPicture& picture) {
    if (picture == picture_) return;
    picture_ = picture;
    update();
}

// The source at the density the zone shows its part in use at, with room for a
// few zoom steps; made again only for other pixels or a denser need.
const QImage& ZoneView::displaySource() {
    const QImage& source = picture_.source();
    const QSize whole = picture_.sourceSize();
    const double kept = double(source.width()) / whole.width();
    const double needed = std::min(
        kept, std::max(double(width()) / picture_.width(), double(height()) / picture_.height()));
    if (source.cacheKey() != displayedKey_ || displayScale_ < needed * 0.999 ||
        displayScale_ > needed * 3) {
        displayScale_ = std::min(kept, needed * 1.5);
        const QSize size(std::max(1, pixelEdge(whole.width() * displayScale_)),
                         std::max(1, pixelEdge(whole.height() * displayScale_)));
        display_ = ComposedPicture(source, whole).render(size);
        displayedKey_ = source.cacheKey();
    }
    return display_;
}

void ZoneView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintPicture(painter);
    if (!keyboardFocus_) return;
    painter.setClipping(false);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

// The frame marks a focus the keyboard brought; a zone clicked for framing, or
// focused as the window opens, shows its picture as it is.
void ZoneView::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    const Qt::FocusReason reason = event->reason();
    keyboardFocus_ = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
    update();
}

void ZoneView::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    keyboardFocus_ = false;
    update();
}

void ZoneView::paintPicture(QPainter& painter) {
    if (picture_.isNull() || width() <= 0 || height() <= 0) {
        painter.fillRect(rect(), Qt::white);
        paintLoadingMark(painter);
        return;
    }
    paintClippedDisc(painter);
    const QImage& shown = displaySource();
    const double sx = double(shown.width()) / picture_.sourceSize().width();
    const double sy = double(shown.height()) / picture_.sourceSize().height();
    const QRect part = picture_.crop();
    // A part reaching beyond the source shows white there.
    if (picture_.isPadded()) painter.fillRect(rect(), Qt::white);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(rect()), shown,
                      QRectF(part.x() * sx, part.y() * sy, part.width() * sx, part.height() * sy));
    picture_.paintStrokes(painter, size());
    paintLoadingMark(painter);
}

void ZoneView::setLoadingMark(const QString& text) {
    if (text == loadingMark_) return;
    loadingMark_ = text;
    update();
}

// Small text on a translucent strip at the zone's foot, over whatever it shows.
void ZoneView::paintLoadingMark(QPainter& painter) {
    if (loadingMark_.isEmpty()) return;
    painter.setClipping(false);
    const int strip = std::min(height(), fontMetrics().height() + 4);
    const QRect foot(0, height() - strip, width(), strip);
    painter.fillRect(foot, QColor(255, 255, 255, 200));
    painter.setPen(QColor(90, 90, 90));
    painter.drawText(foot, Qt::AlignCenter | Qt::TextSingleLine, loadingMark_);
}

// A clipped disc face shows the sheet off the disc and in its hole, and its titles
// only on the disc, as it prints.
void ZoneView::paintClippedDisc(QPainter& painter) {
    if (!picture_.discMask()) return;
    painter.fillRect(rect(), Qt::white);
    painter.setClipPath(picture_.discMaskPath(size()));
}

BackTextView::BackTextView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("BackText"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void BackTextView::setBackText(const BackTextControl& text) {
    text_ = text;
    update();
}

void BackTextView::paintEvent(QPaintEvent*) {
    if (text_.zoneMm.width() <= 0) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const double pxPerMm = width() / text_.zoneMm.width();
    const TextStyle any = backTextStyle(text_.text, text_.layout.pointSize, TextAlignment::Left);
    QFont font = any.font;
    // Points on the page become the pixels of its millimetres here.
    font.setPointSizeF(text_.layout.pointSize * kMmPerInch * pxPerMm / logicalDpiY());
    painter.setFont(font);
    painter.setPen(any.colour);
    for (const TextRun& run : text_.layout.runs) {
        const QRectF& mm = run.boxMm;
        const QRectF box(mm.x() * pxPerMm, mm.y() * pxPerMm, mm.width() * pxPerMm,
                         mm.height() * pxPerMm);
        const Qt::Alignment across =
            backTextStyle(text_.text, text_.layout.pointSize, run.alignment).alignment;
        painter.drawText(box, int(across | Qt::AlignTop) | Qt::TextSingleLine | Qt::TextDontClip,
                         run.text);
    }
}

OutlineView::OutlineView(const QString& name, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void OutlineView::setOutline(const OutlineControl& outline) {
    outline_ = outline;
    update();
}

void OutlineView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QPen pen(outline_.colour);
    pen.setStyle(outline_.style == OutlineControl::Style::Dotted ? Qt::DotLine : Qt::SolidLine);
    pen.setCosmetic(true);
    painter.setPen(pen);
    const QRectF inside = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (outline_.form == OutlineControl::Form::Circle) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.drawEllipse(inside);
    } else {
        painter.drawRect(inside);
    }
}

}  // namespace vsm
