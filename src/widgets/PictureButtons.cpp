// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/PictureButtons.h"

#include "common/Units.h"
#include "widgets/ReachableButton.h"
#include "widgets/TransparentPixmap.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <functional>

namespace vsm {

namespace {

// Turns pairs of labels into hoverable picture buttons and draws the OK and Cancel discs they can
// show. One PictureButtons filters the mouse events of the dialog and of every added picture and
// caption. A move onto either label raises that button, a move over the dialog itself lowers all
// of them, and a left release on either label calls clicked with the button's position in add
// order. Each picture also gets a ReachableButton that calls the same index, so keyboard and
// assistive presses reach the same handler. Rest positions are taken when add runs, so the labels
// must be laid out first.
constexpr int kRaiseTwips = 30;

// The disc is inset 6 pixels on each side, so a 40×40 picture gets a 28×28 disc starting at (6,6);
// a size of 12 or less leaves an empty disc.
QRectF disc(QSize size) { return QRectF(QPointF(0, 0), QSizeF(size)).adjusted(6, 6, -6, -6); }

// A coloured disc with a white mark drawn on it by drawMark, at the screens'
// resolution so that it stays sharp on a scaled screen.
QPixmap markedDisc(QSize size, const QColor& colour,
                   const std::function<void(QPainter&, const QRectF&)>& drawMark) {
    QPixmap pixmap = transparentPixmap(size, qGuiApp->devicePixelRatio());
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF d = disc(size);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(d);
    // drawMark gets the painter with antialiasing still on and the disc rectangle, so every mark
    // is sized in proportion to the disc.
    drawMark(p, d);
    return pixmap;
}

}  // namespace

// The position is tested against the receiving widget's own rectangle, so a press dragged off the
// widget and released outside it is not a click; any other event type, or a non-widget, gives
// false.
bool isLeftClickInside(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseButtonRelease) return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const auto* widget = qobject_cast<QWidget*>(watched);
    return mouse->button() == Qt::LeftButton && widget &&
           widget->rect().contains(mouse->position().toPoint());
}

PictureButtons::PictureButtons(QWidget* dialog, std::function<void()> hoverSound,
                               std::function<void(int)> clicked)
    : QObject(dialog), dialog_(dialog), hoverSound_(std::move(hoverSound)),
      clicked_(std::move(clicked)) {
    // Mouse tracking lets the dialog receive moves with no button held, and those moves are what
    // lower raised buttons.
    dialog_->setMouseTracking(true);
    dialog_->installEventFilter(this);
}

void PictureButtons::add(QLabel* picture, QLabel* caption) {
    for (QLabel* label : {picture, caption}) {
        label->setMouseTracking(true);
        label->installEventFilter(this);
        label->setCursor(Qt::PointingHandCursor);
    }
    // The index is the button's position in buttons_, taken before the push so that the
    // ReachableButton press and clicked_ get the same number.
    const int index = int(buttons_.size());
    ReachableButton::make(picture, caption, [this, index] { clicked_(index); });
    // Rest positions are kept here; place always moves relative to them, so raising or lowering
    // twice never makes the labels drift.
    buttons_.push_back({picture, caption, picture->pos(), caption->pos()});
}

bool PictureButtons::isRaised(int index) const {
    // An index out of range answers false instead of reading past the vector.
    return index >= 0 && index < int(buttons_.size()) && buttons_[size_t(index)].raised;
}

void PictureButtons::place(Button& b, QPoint shift, bool underline) {
    b.picture->move(b.pictureRest + shift);
    b.caption->move(b.captionRest + shift);
    QFont font = b.caption->font();
    font.setUnderline(underline);
    b.caption->setFont(font);
}

void PictureButtons::raise(int index) {
    Button& b = buttons_[size_t(index)];
    // An already raised button is not moved again and its hover sound is not repeated while the
    // mouse keeps moving over it.
    if (b.raised) return;
    b.raised = true;
    // The raise is 30 twips up and to the left, converted to pixels at each call.
    const int raise = twipsToPixels(kRaiseTwips);
    place(b, QPoint(-raise, -raise), true);
    if (hoverSound_) hoverSound_();
}

void PictureButtons::lowerAll() {
    for (Button& b : buttons_) {
        if (!b.raised) continue;
        b.raised = false;
        place(b, QPoint(), false);
    }
}

int PictureButtons::indexOf(QObject* watched) const {
    for (size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i].picture == watched || buttons_[i].caption == watched) return int(i);
    return -1;
}

bool PictureButtons::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove) {
        const int index = indexOf(watched);
        if (index >= 0) {
            raise(index);
            return true;  // the move must not reach the background, which lowers it
        }
        // Only moves over the dialog itself lower buttons; moves over its other children change
        // nothing.
        if (watched == dialog_) lowerAll();
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        const int index = indexOf(watched);
        if (index >= 0 && isClick(watched, event)) {
            clicked_(index);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

bool PictureButtons::isClick(QObject* watched, QEvent* event) const {
    // By default any left release on a picture or caption counts, even after the mouse has been
    // dragged off it.
    if (releaseInsideOnly_) return isLeftClickInside(watched, event);
    return static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
}

QPixmap PictureButtons::okPicture(QSize size) {
    return markedDisc(size, QColor(52, 150, 80), [](QPainter& p, const QRectF& d) {
        p.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(
            QPolygonF({QPointF(d.left() + d.width() * 0.28, d.top() + d.height() * 0.52),
                       QPointF(d.left() + d.width() * 0.44, d.top() + d.height() * 0.68),
                       QPointF(d.left() + d.width() * 0.72, d.top() + d.height() * 0.34)}));
    });
}

QPixmap PictureButtons::cancelPicture(QSize size) {
    return markedDisc(size, QColor(200, 50, 45), [](QPainter& p, const QRectF& d) {
        const QRectF cross = d.adjusted(d.width() * 0.3, d.height() * 0.3, -d.width() * 0.3,
                                        -d.height() * 0.3);
        p.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(cross.topLeft(), cross.bottomRight());
        p.drawLine(cross.topRight(), cross.bottomLeft());
    });
}

}  // namespace vsm
