// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ZoneFraming.h"

#include "model/FramingEdit.h"
#include "model/Session.h"
#include "ui/PreviewWidgets.h"

namespace vsm {

namespace {

using Change = std::function<Framing(const FramingEdit&, const Framing&)>;

void frame(Session& s, int slot, const Change& change, const std::function<void()>& refresh) {
    // There is no edit when the slot cannot be framed, and then the gesture does nothing.
    const auto edit = framingEditFor(s, slot);
    // The new framing is computed from the slot's current one. Refresh runs only when
    // setPanAndZoom reports a change.
    if (edit && setPanAndZoom(s, slot, change(*edit, s.pictureSlots[slot].framing))) refresh();
}

// The picture's pixels under one display pixel of the zone, along each axis.
QSizeF picturePerDisplay(const ZoneView& zone) {
    const ComposedPicture& p = zone.picture();
    // A zone with no area gives an empty size rather than dividing by zero.
    if (zone.width() <= 0 || zone.height() <= 0) return {};
    // For example, a picture 1200 wide in a zone 300 pixels wide gives 4 picture pixels per
    // display pixel.
    return {double(p.width()) / zone.width(), double(p.height()) / zone.height()};
}

}  // namespace

void wireZoneFraming(ZoneView* zone, int slot, Session& s, const std::function<void()>& refresh) {
    // The scale is read at each drag, so a resized zone still moves the picture by the right
    // amount. The session is held by reference and must outlive the zone.
    QObject::connect(zone, &ZoneView::dragged, zone, [zone, slot, &s, refresh](QPointF moved) {
        const QSizeF scale = picturePerDisplay(*zone);
        frame(s, slot, [&](const FramingEdit& e, const Framing& f) {
            return e.dragged(f, moved, scale);
        }, refresh);
    });
    // Each connection uses the zone as its context, so it ends when the zone is destroyed.
    QObject::connect(zone, &ZoneView::zoomed, zone, [slot, &s, refresh](int steps) {
        frame(s, slot, [steps](const FramingEdit& e, const Framing& f) {
            return e.zoomed(f, steps);
        }, refresh);
    });
    QObject::connect(zone, &ZoneView::recentred, zone, [slot, &s, refresh] {
        frame(s, slot, [](const FramingEdit&, const Framing& f) {
            return FramingEdit::recentred(f);
        }, refresh);
    });
}

void showFramable(ZoneView* zone, int slot, const Session& s) {
    // Uses the same test as frame(), so gestures are accepted exactly when they can take effect.
    zone->setFramable(framingEditFor(s, slot).has_value());
}

}  // namespace vsm
