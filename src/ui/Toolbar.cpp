// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Toolbar.h"

#include "common/Rounding.h"
#include "settings/UiText.h"
#include "common/Units.h"
#include "ui/ToolbarIcons.h"
#include "widgets/ReachableButton.h"

#include <QEvent>
#include <QMouseEvent>

namespace vsm {

namespace {

// The same shift is used for both axes. It is converted to pixels on each hover.
constexpr int kRaiseTwips = 30;

// Designed places.
const TwipsRect kDesign[Toolbar::kButtons] = {
    TwipsRect::of(150, 180, 480, 420),   TwipsRect::of(720, 120, 600, 510),
    TwipsRect::of(8820, 190, 1380, 390), TwipsRect::of(8280, 900, 750, 720),
    TwipsRect::of(7500, 810, 735, 825),  TwipsRect::of(9150, 870, 690, 825),
    TwipsRect::of(1110, 1860, 750, 795), TwipsRect::of(210, 1860, 750, 720),
    TwipsRect::of(2010, 150, 435, 480),  TwipsRect::of(1440, 150, 435, 480)};

}  // namespace

Toolbar::Toolbar(QWidget* canvas, QLabel* hintLine, Hooks hooks)
    : QObject(canvas), hintLine_(hintLine), hooks_(std::move(hooks)) {
    // Each button is a QLabel on the canvas. The "Index" property is what eventFilter uses to tell
    // which button sent an event.
    for (int i = 0; i < kButtons; ++i) {
        auto* b = new QLabel(canvas);
        b->setObjectName(QStringLiteral("Image5"));
        b->setProperty("Index", i);
        // The designed rectangle is in twips and is converted to pixels here. The geometry is set
        // before the pixmap so that b->size() is the real button size.
        b->setGeometry(twipsToPixels(kDesign[i]));
        // The icon is drawn at the button's size and screen ratio. Buttons 6 and 7 get an empty
        // transparent picture.
        b->setPixmap(toolbarIcon(i, b->size(), b->devicePixelRatioF()));
        b->setAlignment(Qt::AlignCenter);
        b->setMouseTracking(true);
        b->installEventFilter(this);
        // Buttons 6 and 7 have no picture and keep the arrow cursor.
        if (i != 6 && i != 7) b->setCursor(Qt::PointingHandCursor);
        ReachableButton::make(b, nullptr, [this, i] {
            if (hooks_.clicked) hooks_.clicked(i);
        });
        buttons_[size_t(i)] = b;
    }
    // The designed places just set become the rest positions that moveToRest returns to.
    captureRestPositions();
}

void Toolbar::setTexts(const UiText& text) {
    for (int i = 0; i < kButtons; ++i)
        hoverText_[size_t(i)] = stripAmpersands(text[textAfter(TextId::AddPicture, i)]);
    openHint_ = text[TextId::OpenProjectHint];
    defaultHint_ = text[TextId::ProgramDescription];
    // Tooltips are set last because hintFor reads the hover texts and the open hint assigned
    // above.
    for (int i = 0; i < kButtons; ++i) buttons_[size_t(i)]->setToolTip(hintFor(i));
}

// Reading order: the top row left to right, the model list among it, then the
// second row and the buttons under it.
QList<QWidget*> Toolbar::keyboardOrder(QWidget* modelList) const {
    QList<QWidget*> order;
    // The resulting list holds eleven widgets: all ten buttons plus the model list.
    for (int i : {0, 1, 9, 8}) order << buttons_[size_t(i)];
    order << modelList;
    for (int i : {2, 4, 3, 5, 7, 6}) order << buttons_[size_t(i)];
    return order;
}

// Positions are kept in 16-bit twips; one that does not fit (a button past about
// 2184 pixels) keeps the rest position it had instead of wrapping round.
void Toolbar::captureRestPositions() {
    // checkedProduct gives no value when pixels times kTwipsPerPixel overflows int16, and then the
    // stored value is left unchanged.
    const auto keepIfFits = [](std::int16_t& stored, int pixels) {
        if (const auto twips = checkedProduct<std::int16_t>(pixels, kTwipsPerPixel))
            stored = *twips;
    };
    for (int i = 0; i < kButtons; ++i) {
        keepIfFits(restLeft_[size_t(i)], buttons_[size_t(i)]->x());
        keepIfFits(restTop_[size_t(i)], buttons_[size_t(i)]->y());
    }
}

QString Toolbar::hintFor(int index) const {
    // Button 0 uses the open-project hint instead of its own hover text.
    if (index == 0) return openHint_;
    if (index == 3) return hoverText_[9];  // the options button shows the options caption,
    if (index == 9) return hoverText_[3];  // and the title button the title caption
    return hoverText_[size_t(index)];
}

void Toolbar::moveToRest(int index, int shiftPixels) {
    // The shift is added to both coordinates, so a positive shift moves the button right and down
    // by the same amount. A shift of 0 puts it back at rest.
    buttons_[size_t(index)]->move(twipsToPixels(restLeft_[size_t(index)]) + shiftPixels,
                                  twipsToPixels(restTop_[size_t(index)]) + shiftPixels);
}

void Toolbar::hover(int index) {
    // Every other raised button is lowered first, so at most one is raised. The drop target is
    // cleared on every move, including repeated moves over the same button.
    LowerToolbarButtons(index);
    // An already raised button returns here, so the sound and the hint happen once per raise, not
    // on every mouse move.
    if (raised_[size_t(index)]) return;
    moveToRest(index, twipsToPixels(kRaiseTwips));
    raised_[size_t(index)] = true;
    if (hooks_.hoverSound) hooks_.hoverSound();
    hintLine_->setText(hintFor(index));
}

void Toolbar::LowerToolbarButtons(int except) {
    for (int k = 0; k < kButtons; ++k) {
        if (!raised_[size_t(k)] || k == except) continue;
        moveToRest(k, 0);
        raised_[size_t(k)] = false;
        // The hint line is cleared only when at least one button was actually lowered.
        hintLine_->clear();
    }
    // Called even when nothing was lowered, so any move over the toolbar or the background drops
    // the current drop target.
    if (hooks_.clearDropTarget) hooks_.clearDropTarget();
}

void Toolbar::backgroundMoved() {
    // A standing hint takes priority over the program description while it is set.
    const QString& rest = standingHint_.isEmpty() ? defaultHint_ : standingHint_;
    if (hintLine_->text() != rest) hintLine_->setText(rest);
    // -1 matches no index, so every raised button is lowered.
    LowerToolbarButtons(-1);
}

void Toolbar::setStandingHint(const QString& hint) {
    if (hint == standingHint_) return;
    // This is worked out before standingHint_ is overwritten: is the line currently showing the
    // old standing hint?
    const bool showing = !standingHint_.isEmpty() && hintLine_->text() == standingHint_;
    standingHint_ = hint;
    // An empty hint brings back the default only if the old standing hint was on display. A
    // button's hint showing at that moment is left alone.
    if (!hint.isEmpty()) hintLine_->setText(hint);
    else if (showing) hintLine_->setText(defaultHint_);
}

void Toolbar::outlineSwitchHovered(const QString& outlineHint) {
    // Writes only into an empty line, so a button's hint or a standing hint is never overwritten.
    if (hintLine_->text().isEmpty()) hintLine_->setText(outlineHint);
}

void Toolbar::modelLabelHovered(const QString& modelHint) {
    if (hintLine_->text() != modelHint) hintLine_->setText(modelHint);
}

bool Toolbar::eventFilter(QObject* watched, QEvent* event) {
    // The index comes from the property set in the constructor.
    const int index = watched->property("Index").toInt();
    if (event->type() == QEvent::MouseMove) {
        hover(index);
        // The move is consumed, so the label does no further handling of it.
        return true;
    }
    // Only a left-button release counts as a click. Other releases fall through to the default
    // handling.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (hooks_.clicked) hooks_.clicked(index);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace vsm
