// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/ReachableButton.h"

#include "settings/UiText.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QToolTip>

namespace vsm {

namespace {

// Makes a picture label usable as a button from the keyboard and by assistive tools. make creates
// a ReachableButton as a child of the picture, which lets reachOf find it later as the picture's
// direct child, and the same object filters the picture's key and tool-tip events. A factory
// installed once per process gives any widget that has such a child a button interface. That
// interface takes its name from name(), and its press action calls the stored press.
ReachableButton* reachOf(QObject* object) {
    return object ? object->findChild<ReachableButton*>(QString(), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

// A button to assistive tools: its role, its name and a press action.
class PictureButtonAccessible : public QAccessibleWidget {
public:
    explicit PictureButtonAccessible(QWidget* picture)
        : QAccessibleWidget(picture, QAccessible::Button) {}

    QString text(QAccessible::Text kind) const override {
        // An accessible name set explicitly on the picture takes precedence over the caption.
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            if (const ReachableButton* reach = reachOf(widget())) return reach->name();
        return QAccessibleWidget::text(kind);
    }
    QStringList actionNames() const override {
        // The press action is listed first, before the widget's own actions.
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        const ReachableButton* reach = reachOf(widget());
        if (action == pressAction() && reach) reach->press();
        else QAccessibleWidget::doAction(action);
    }
};

QAccessibleInterface* pictureButtonInterface(const QString&, QObject* object) {
    // Returning null leaves every other object to the interfaces Qt would give it anyway.
    if (!object || !object->isWidgetType() || !reachOf(object)) return nullptr;
    return new PictureButtonAccessible(static_cast<QWidget*>(object));
}

// The desktop's highlight colour round the picture while it has the focus; the
// picture itself is not moved or resized.
const QString kFocusFrame = QStringLiteral(
    "QLabel:focus { border: 2px solid palette(highlight); border-radius: 4px; }");

}  // namespace

bool isPressKey(int key) {
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}

ReachableButton::ReachableButton(QWidget* picture, QLabel* caption, std::function<void()> press)
    : QObject(picture), picture_(picture), caption_(caption), press_(std::move(press)) {}

ReachableButton* ReachableButton::make(QWidget* picture, QLabel* caption,
                                       std::function<void()> press) {
    // The static initializer runs only on the first call, so the factory is installed once however
    // many buttons are made.
    static const bool installed = [] {
        QAccessible::installFactory(pictureButtonInterface);
        return true;
    }();
    (void)installed;
    auto* reach = new ReachableButton(picture, caption, std::move(press));
    // TabFocus only: Tab reaches the picture, but a mouse click does not give it the focus.
    picture->setFocusPolicy(Qt::TabFocus);
    if (qobject_cast<QLabel*>(picture)) picture->setStyleSheet(kFocusFrame);
    picture->installEventFilter(reach);
    return reach;
}

QString ReachableButton::name() const {
    // The caption is read without access-key marks and trimmed; when the caption is blank or
    // absent, the tooltip is used instead.
    const QString caption = caption_ ? stripAmpersands(caption_->text()).trimmed() : QString();
    return caption.isEmpty() ? picture_->toolTip() : caption;
}

bool ReachableButton::eventFilter(QObject* watched, QEvent* event) {
    // Other keys pressed on the focused picture fall through to normal handling.
    if (event->type() == QEvent::KeyPress && isPressKey(static_cast<QKeyEvent*>(event)->key())) {
        press_();
        return true;
    }
    // A dialog's button shows its caption as its hint when it has no other.
    if (event->type() == QEvent::ToolTip && picture_->toolTip().isEmpty() && !name().isEmpty()) {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), name(), picture_);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace vsm
