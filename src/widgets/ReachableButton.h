// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <functional>

class QLabel;
class QWidget;

namespace vsm {

// A picture that serves as a button, made usable without a mouse: Tab reaches it
// (a click does not move the focus, so the mouse works as before), a frame shows
// the focus, Space and Enter press it, and assistive tools see a button named by
// its caption, or by its tooltip when it has none, that they can press too.
class ReachableButton : public QObject {
    Q_OBJECT
public:
    // Lives as long as the picture; press runs the button's click.
    static ReachableButton* make(QWidget* picture, QLabel* caption, std::function<void()> press);

    // What assistive tools read: the caption without access-key marks, else the
    // tooltip.
    QString name() const;
    void press() const { press_(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ReachableButton(QWidget* picture, QLabel* caption, std::function<void()> press);

    QWidget* picture_;
    QLabel* caption_;
    std::function<void()> press_;
};

// Space, Enter and Return: the keys that press a focused button.
bool isPressKey(int key);

}  // namespace vsm
