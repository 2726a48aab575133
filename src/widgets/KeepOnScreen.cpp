// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/KeepOnScreen.h"

#include "common/ScreenFit.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace vsm {

// Keeps application windows inside their screen's available area. fitToScreen measures the window
// together with its frame and lets fitWithin choose a rectangle on the screen. It then resizes the
// window to that rectangle less the frame, but never below its minimum size, and it moves only
// windows already placed (WA_Moved). KeepOnScreen filters every event of the application and calls
// fitToScreen when a top-level Window or Dialog is shown.
void fitToScreen(QWidget* window) {
    const QScreen* screen = window->screen();
    if (!screen) return;
    const QMargins frame = window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
    const QRect outer = window->geometry().marginsAdded(frame);
    const QRect fitted = fitWithin(outer, screen->availableGeometry());
    const QSize inner = fitted.marginsRemoved(frame).size().expandedTo(window->minimumSize());
    if (inner != window->size()) window->resize(inner);
    if (window->testAttribute(Qt::WA_Moved) && fitted.topLeft() != outer.topLeft())
        window->move(fitted.topLeft());
}

KeepOnScreen::KeepOnScreen(QObject* parent) : QObject(parent) {
    QCoreApplication::instance()->installEventFilter(this);
}

bool KeepOnScreen::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        const Qt::WindowType type = widget->windowType();
        // Popups, tool tips and other window types are left as they are.
        if (widget->isWindow() && (type == Qt::Window || type == Qt::Dialog))
            fitToScreen(widget);
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace vsm
