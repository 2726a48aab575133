// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/Units.h"
#include "model/PreviewControls.h"

#include <QImage>
#include <QWidget>
#include <optional>

class QTimer;

class QPainter;

namespace vsm {

// A picture zone: its picture's part in use stretched smoothly to the widget.
// The source is kept at the density the zone shows it at, made once per picture
// and zoom, and each paint draws the part in use from it, so dragging a large
// photo never rescales it; titles are painted over it each time.
//
// A framed zone (a filled picture) forwards the framing gestures: a press that
// moves drags, the wheel and the + and - keys zoom, a double-click recentres. Its
// click then waits for the double-click time, so a double-click does not open the
// picture chooser.
//
// Tab reaches every zone, a framed one a click too; Space and Enter choose its
// picture, and a dashed frame shows a focus that Tab brought.
class ZoneView : public QWidget {
    Q_OBJECT
public:
    explicit ZoneView(const QString& name, QWidget* parent);
    void setPicture(const ComposedPicture& picture);
    const ComposedPicture& picture() const { return picture_; }
    void setFramable(bool framable);
    bool isFramable() const { return framable_; }
    // A quiet mark over the picture while its next one decodes; empty: none.
    void setLoadingMark(const QString& text);
    QString loadingMark() const { return loadingMark_; }

signals:
    void clicked();
    void hovered();
    void dragged(QPointF moved);  // display pixels since the last move
    void zoomed(int steps);
    void recentred();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void paintPicture(QPainter& painter);
    const QImage& displaySource();
    void paintClippedDisc(QPainter& painter);
    void paintLoadingMark(QPainter& painter);

    ComposedPicture picture_;
    QImage display_;          // the source at displayScale_ of its own pixels
    qint64 displayedKey_ = 0;  // the source pixels display_ was made from
    double displayScale_ = 0;
    bool framable_ = false;
    QString loadingMark_;
    bool keyboardFocus_ = false;  // Tab brought the focus: the frame shows
    std::optional<QPointF> pressedAt_;  // the left button is down
    QPointF lastAt_;
    bool dragging_ = false;
    QTimer* pendingClick_ = nullptr;
};

// The back text over its zone, drawn as the print draws it, scaled to the
// preview. Clicks and drops pass through it to the zone below.
class BackTextView : public QWidget {
    Q_OBJECT
public:
    explicit BackTextView(QWidget* parent);
    void setBackText(const BackTextControl& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    BackTextControl text_;
};

// A zone outline: its rectangle, or the circle inscribed in it, solid or dotted.
// The layout sizes it to the zone shape's outline; it only paints. Clicks and
// drops pass through it to the zone below.
class OutlineView : public QWidget {
    Q_OBJECT
public:
    explicit OutlineView(const QString& name, QWidget* parent);
    void setOutline(const OutlineControl& outline);
    const OutlineControl& outline() const { return outline_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    OutlineControl outline_;
};

}  // namespace vsm
