// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/CaseKinds.h"
#include "picture/ComposedPicture.h"

#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QTransform>
#include <optional>
#include <vector>

namespace vsm {

struct CoverCatalogue;
struct CoverModel;

// A zone's shape answers for itself: where its picture shows and where it is cut,
// before and after a bleed. A disc is as wide as its zone and lies at the zone's
// top, so a zone taller than wide keeps the disc where the cut outline is.
class ZoneShape {
public:
    enum class Form { Rectangle, Disc };

    explicit ZoneShape(Form form = Form::Rectangle) : form_(form) {}
    Form form() const { return form_; }
    bool isDisc() const { return form_ == Form::Disc; }

    // Where a picture on a zone of that size shows: the disc less a hole holeMm
    // wide, as fractions of the zone; nothing for a rectangle or an empty zone.
    std::optional<DiscMask> clip(QSizeF zoneMm, double holeMm) const;
    // The clip of a piece grown from `before` to `after` by a bleed of b mm: the
    // disc grows by it and the hole shrinks by it, both being cut lines.
    static DiscMask grown(const DiscMask& clip, const QRectF& before, const QRectF& after,
                          double b);

    // The disc's cut outline on a zone's printed rectangle: a circle as wide as
    // the zone at its top, drawn `stretch` times as tall when a correction
    // scales the page's axes apart.
    static QRectF discOutline(const QRectF& zoneMm, double stretch);
    // How much taller than wide a disc's outline becomes under a transform that
    // only scales and moves.
    static double stretchUnder(const QTransform& transform);
    // The rectangle the zone's outline is drawn in, on the zone's rectangle in any
    // unit: the disc's, for a disc, which the outline is the ellipse inscribed in.
    QRectF outlineBounds(const QRectF& zone) const;

    bool operator==(const ZoneShape& o) const { return form_ == o.form_; }

private:
    Form form_;
};

// The shape a catalogue record's shape text names: "Cerchio" a disc, anything
// else a rectangle.
ZoneShape zoneShapeNamed(const QString& shape);

// The panels of a zone, left to right: a wrap cover's back, spine and front, a
// booklet's inside page (its back) and front, a tray card's two side strips
// (spines) and the back between them.
enum class PanelKind { Back, Spine, Front };

struct Panel {
    PanelKind kind;
    double leftMm;  // from the zone's left edge
    double widthMm;
};

// The slim covers' pieces are measured on the reference box: the back and the
// front piece are this wide, the spine this wide in the middle.
constexpr double kSlimPieceMm = 129.8;
constexpr double kSlimSpineMm = 14;

// Where a slim cover's pieces are cut from the reference box's full cover: the
// back at its left edge, the spine in its middle, the front at its right edge.
struct SlimPiecesOnBox {
    double boxWidthMm = 0;  // the full cover's width, which the picture spans
    double pieceMm = kSlimPieceMm;
    double spineMm = kSlimSpineMm;
};

// A back text keeps this far from its panel's edges, a disc's edge and its hole.
constexpr double kBackTextMarginMm = 6;

// One printed zone of a case model.
struct Zone {
    int slot = 1;  // the picture slot that fills it
    // Its size in millimetres, as the catalogue gives it.
    QSizeF sizeMm;
    // Its top left on the page; nothing when the catalogue's position cannot be read.
    std::optional<QPointF> placeMm;
    // The size the slot's picture is fitted to: the zone's own, or for a slim
    // cover the reference box's full cover at the slim cover's height; nothing
    // for an empty size.
    std::optional<QSizeF> pictureMm;
    ZoneShape shape;
    std::vector<Panel> panels;  // left to right; empty: the zone is its own front
    BackTextPlace backText = BackTextPlace::None;  // whether and where a back text prints

    // The printed rectangle, when the place is read.
    std::optional<QRectF> rectMm() const;
    // Where a back text prints, in millimetres from the zone's top left: its place
    // less kBackTextMarginMm all round (and from a disc's edge and a hole holeMm
    // wide); nothing on a zone that carries none or has no room left.
    std::optional<QRectF> backTextAreaMm(double holeMm) const;
};

// The zones of record `model`, zone 1 first; none for a record outside the table.
std::vector<Zone> zonesOf(const CoverCatalogue& catalogue, int model);

// The zone that slot feeds, or nothing.
std::optional<Zone> zoneOfSlot(const CoverCatalogue& catalogue, int model, int slot);

// The standard box whose full cover picture the slim models are cut from.
const CoverModel* referenceBox(const CoverCatalogue& catalogue);

// The slim pieces on the reference box; nothing without a box of some width.
std::optional<SlimPiecesOnBox> slimPiecesOnBox(const CoverCatalogue& catalogue);

// A position text pair as whole millimetres: each text's leading number, halves
// to even; nothing when either cannot be read.
std::optional<QPointF> placeOf(const QString& left, const QString& top);

}  // namespace vsm
