// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/PictureSlot.h"

#include <QHash>
#include <QTransform>

#include <algorithm>

namespace vsm {

// The blank image is built once, on the first call, and every call returns that same image, so its
// cacheKey stays the same; turnedInSlot relies on this to recognise an empty slot.
QImage blankPicture() {
    static const QImage blank = [] {
        QImage image(1600, 1200, QImage::Format_RGB32);
        image.fill(Qt::white);
        image.setDotsPerMeterX(7874);  // 200 dpi
        image.setDotsPerMeterY(7874);
        return image;
    }();
    return blank;
}

// Stored numbers follow the enum's own values; any other number, negative ones included, gives
// nothing, so the caller can tell a bad value from a valid mode.
std::optional<FitMode> fitModeFromNumber(qint64 number) {
    switch (number) {
        case 0: return FitMode::Stretch;
        case 1: return FitMode::Fill;
        case 2: return FitMode::Fit;
        default: return std::nullopt;
    }
}

Framing clamped(Framing f) {
    // Each pan axis is held to -1..1 and the zoom to 1..4.
    f.pan = QPointF(std::clamp(f.pan.x(), -1.0, 1.0), std::clamp(f.pan.y(), -1.0, 1.0));
    f.zoom = std::clamp(f.zoom, Framing::kLeastZoom, Framing::kMostZoom);
    // Turns are reduced into 0..3 even when negative: -1 gives ((-1 % 4) + 4) % 4 = 3, and 5 gives
    // 1.
    f.turns = ((f.turns % 4) + 4) % 4;
    return f;
}

namespace {

// The blank picture turned is the blank picture on its side, always the same one,
// so a turned empty slot compares equal however often it is read.
ComposedPicture turnedInSlot(const ComposedPicture& picture, int by) {
    // Built once from the shared blank, so every sideways blank has the same cacheKey.
    static const QImage sideways = blankPicture().transformed(QTransform().rotate(90));
    const qint64 key = picture.source().cacheKey();
    const bool blank = key == blankPicture().cacheKey() || key == sideways.cacheKey();
    // Only a whole, uncropped blank is replaced by a shared one; any other picture, or a cropped
    // blank, has its pixels turned.
    if (!blank || picture.crop() != QRect(QPoint(), picture.sourceSize()))
        return picture.turned(by);
    // A landscape blank turned an even number of times stays landscape. For example, 1600x1200
    // turned by 1 is not upright, so the sideways image is used.
    const bool upright = (picture.width() > picture.height()) == (by % 2 == 0);
    return ComposedPicture(upright ? blankPicture() : sideways);
}

}  // namespace

void PictureSlots::put(int number, const ComposedPicture& picture, const QString& path) {
    PictureSlot& slot = (*this)[number];
    // The same path keeps the old turns and applies them to the new pixels; another file resets
    // pan, zoom and turns together.
    const bool sameFile = path == slot.path;
    const int turns = sameFile ? slot.framing.turns : 0;
    if (!sameFile) slot.framing = {};
    slot.picture = turnedInSlot(picture, turns);
    slot.path = path;
    // The master takes the already turned picture, so slot 1 and its master share pixels until one
    // of them changes.
    if (number == 1) master = slot.picture;
}

void PictureSlots::turnTo(int number, int turns) {
    PictureSlot& slot = (*this)[number];
    // The target is brought into 0..3 through clamped.
    turns = clamped({QPointF(), Framing::kLeastZoom, turns}).turns;
    // The turn still needed is the difference taken modulo 4: from 3 to 1 gives (1 - 3 + 4) % 4 =
    // 2. Zero leaves the pixels alone.
    const int by = (turns - slot.framing.turns + 4) % 4;
    if (by == 0) return;
    slot.framing.turns = turns;
    // Slot 1 and its master usually share their pixels: those are turned once.
    const bool shared = number == 1 && master == slot.picture;
    slot.picture = turnedInSlot(slot.picture, by);
    // A shared master reuses the freshly turned picture instead of turning its pixels a second
    // time.
    if (number == 1) master = shared ? slot.picture : turnedInSlot(master, by);
}

}  // namespace vsm

namespace vsm {

int slotOfZone(const QString& zoneName) {
    static const QHash<QString, int> zones = {
        {QStringLiteral("Image1"), 1}, {QStringLiteral("Image4"), 1}, {QStringLiteral("Image6"), 1},
        {QStringLiteral("Image7"), 1}, {QStringLiteral("Image2"), 2}, {QStringLiteral("Image8"), 2},
        {QStringLiteral("Image3"), 3}};
    // Any name that is not listed gives 0.
    return zones.value(zoneName, 0);
}

}  // namespace vsm
