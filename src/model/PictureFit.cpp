// SPDX-License-Identifier: GPL-3.0-or-later
// A picture is fitted once, to the shape its zone prints at, before the titles are
// drawn into it: the preview and the print both stretch the fitted picture, so
// they agree, and the titles are placed on the shape that is printed.
#include "model/PictureFit.h"

#include "model/Session.h"
#include "model/Templates.h"
#include "model/Zones.h"
#include "settings/UiText.h"

#include <algorithm>

namespace vsm {

namespace {

// A side at least one pixel long and within what a pixel count holds, whatever
// sizes a hand-edited catalogue gives a zone.
int side(double pixels) {
    constexpr double kLongest = 1 << 24;
    return pixelEdge(std::clamp(pixels, 1.0, kLongest));
}

// The picture's own width and height for the zone's shape, keeping one side.
QSize sizeForShape(QSize picture, double shape, bool cover) {
    const bool wider = double(picture.width()) / picture.height() > shape;
    if (wider == cover) return {side(picture.height() * shape), picture.height()};
    return {picture.width(), side(picture.width() / shape)};
}

QRect centredIn(QSize outer, QSize inner) {
    return QRect(QPoint(pixelEdge((outer.width() - inner.width()) / 2.0),
                        pixelEdge((outer.height() - inner.height()) / 2.0)),
                 inner);
}

const ComposedPicture& undrawn(const Session& s, int slot) {
    return slot == 1 ? s.pictureSlots.master : s.pictureSlots[slot].picture;
}

}  // namespace

QSize fillCut(QSize picture, QSizeF printedMm, double zoom) {
    if (picture.isEmpty() || printedMm.isEmpty()) return picture;
    const QSize filled =
        sizeForShape(picture, printedMm.width() / printedMm.height(), true);
    const double by = std::clamp(zoom, Framing::kLeastZoom, Framing::kMostZoom);
    return {side(filled.width() / by), side(filled.height() / by)};
}

QSize fillSlack(QSize picture, QSizeF printedMm, double zoom) {
    const QSize cut = fillCut(picture, printedMm, zoom);
    return {std::max(0, picture.width() - cut.width()),
            std::max(0, picture.height() - cut.height())};
}

namespace {

// The cut placed by the pan: -1 at one edge, 0 centred, +1 at the other.
QRect framedCut(QSize own, QSizeF printedMm, const Framing& framing) {
    const Framing f = clamped(framing);
    const QSize slack = fillSlack(own, printedMm, f.zoom);
    return QRect(QPoint(pixelEdge(slack.width() * (1 + f.pan.x()) / 2),
                        pixelEdge(slack.height() * (1 + f.pan.y()) / 2)),
                 fillCut(own, printedMm, f.zoom));
}

}  // namespace

ComposedPicture fittedPicture(const ComposedPicture& picture, FitMode mode, QSizeF printedMm,
                              const Framing& framing) {
    if (mode == FitMode::Stretch || picture.isNull() || printedMm.isEmpty()) return picture;
    const QSize own(picture.width(), picture.height());
    const double shape = printedMm.width() / printedMm.height();
    if (mode == FitMode::Fill) return picture.cropped(framedCut(own, printedMm, framing));
    const QSize frame = sizeForShape(own, shape, false);
    return picture.framed(QRect(-centredIn(frame, own).topLeft(), frame));
}

void fitZonePictures(Session& s) {
    ZoneControl* controls[] = {&s.preview.image1, &s.preview.image2, &s.preview.image3};
    for (const Zone& zone : zonesOf(s.catalogue, s.currentModel)) {
        if (zone.slot < 1 || zone.slot > 3 || !zone.pictureMm) continue;
        ZoneControl& control = *controls[zone.slot - 1];
        const PictureSlot& slot = s.pictureSlots[zone.slot];
        control.picture = fittedPicture(control.picture, slot.mode, *zone.pictureMm, slot.framing);
    }
}

double printedPixelsPerInch(const ComposedPicture& picture, FitMode mode, QSizeF printedMm,
                            const Framing& framing) {
    const ComposedPicture fitted = fittedPicture(picture, mode, printedMm, framing);
    if (fitted.isNull() || printedMm.isEmpty()) return 0;
    const QRect frame = fitted.crop();
    const QRect inUse = frame.intersected(QRect(QPoint(0, 0), fitted.sourceSize()));
    if (inUse.isEmpty()) return 0;
    // The file's own pixels: a large photo is kept with fewer, but never with so few
    // that it prints soft, and the figure judges the photo, not what is held of it.
    const double inchesWide = printedMm.width() * inUse.width() / frame.width() / kMmPerInch;
    const double inchesHigh = printedMm.height() * inUse.height() / frame.height() / kMmPerInch;
    return std::min(inUse.width() / inchesWide, inUse.height() / inchesHigh);
}

std::vector<SoftPicture> softPictures(const Session& s, int model) {
    std::vector<SoftPicture> soft;
    for (const Zone& zone : zonesOf(s.catalogue, model)) {
        const int slot = zone.slot;
        if (slot < 1 || slot > 3 || !zone.pictureMm) continue;
        const PictureSlot& held = s.pictureSlots[slot];
        if (held.path.trimmed().isEmpty() || isTemplatePath(slot, held.path)) continue;
        const double ppi = printedPixelsPerInch(undrawn(s, slot), held.mode, *zone.pictureMm, held.framing);
        if (ppi < kSoftPixelsPerInch) soft.push_back({slot, int(ppi)});
    }
    return soft;
}

QString softPictureWarning(const UiText& text, const SoftPicture& soft) {
    return text[TextId::SoftPicture].arg(soft.slot).arg(soft.pixelsPerInch);
}

QStringList softPictureWarnings(const Session& s, int model) {
    QStringList warnings;
    for (const SoftPicture& soft : softPictures(s, model))
        warnings << softPictureWarning(s.uiText, soft);
    return warnings;
}

bool setFitMode(Composition& s, int slot, FitMode mode) {
    if (slot < 1 || slot > 3 || s.pictureSlots[slot].mode == mode) return false;
    s.pictureSlots[slot].mode = mode;
    return true;
}

QString fitModeCaption(const UiText& text, FitMode mode) {
    return text[textAfter(TextId::FitModeStretch, int(mode))];
}

QString fitMenuCaption(const UiText& text, int slot) {
    return text[TextId::Picture] + QStringLiteral(" &") + QString::number(slot);
}

QString fitMenusCaption(const UiText& text) {
    return text[TextId::PictureShape];
}

}  // namespace vsm
