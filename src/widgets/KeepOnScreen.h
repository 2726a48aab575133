// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QWidget;

namespace vsm {

// Brings a window inside its screen's available area (fitWithin), within the
// limits of its minimum size. A window the desktop has not placed yet keeps the
// desktop's placement; only its size is bounded.
void fitToScreen(QWidget* window);

// Does fitToScreen for every window of the application as it opens: the main
// window, the dialogs and the print preview, whatever the screen's scale.
class KeepOnScreen : public QObject {
public:
    explicit KeepOnScreen(QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace vsm
