// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "picture/ComposedPicture.h"
#include "picture/PictureSlot.h"

#include <QSizeF>
#include <QStringList>
#include <optional>
#include <vector>

namespace vsm {

struct Composition;
struct Session;
class UiText;

// The picture made to the shape of a zone printed at printedMm: unchanged for
// Stretch, cut to that shape for Fill (centred, or where the framing's pan and
// zoom put the cut), framed in white to it for Fit. The framing's turns are
// already in the slot's pixels.
ComposedPicture fittedPicture(const ComposedPicture& picture, FitMode mode, QSizeF printedMm,
                              const Framing& framing = {});

// The part of a picture of that size a Fill cut keeps at the zoom, and the room
// it has to move in along each axis.
QSize fillCut(QSize picture, QSizeF printedMm, double zoom);
QSize fillSlack(QSize picture, QSizeF printedMm, double zoom);

// Sets the current model's zone pictures 1 to 3 to the slot pictures fitted to
// their zones, before the slim cuts and the titles.
void fitZonePictures(Session& session);

// How many of the picture file's pixels fall on an inch of paper once it is fitted
// and printed at printedMm: the lower of the two axes.
double printedPixelsPerInch(const ComposedPicture& picture, FitMode mode, QSizeF printedMm,
                            const Framing& framing = {});

// Below this a printed picture may look soft.
constexpr double kSoftPixelsPerInch = 150;

struct SoftPicture {
    int slot = 0;
    int pixelsPerInch = 0;
};

// The slots of the model whose own picture prints below kSoftPixelsPerInch; the
// blank picture and the templates never count.
std::vector<SoftPicture> softPictures(const Session& session, int model);

// Text 132 for each soft picture ("Picture 1 prints at 96 pixels per inch ...").
QStringList softPictureWarnings(const Session& session, int model);
QString softPictureWarning(const UiText& text, const SoftPicture& soft);

// The slot's picture takes the mode; false when it had it already.
bool setFitMode(Composition& composition, int slot, FitMode mode);

// The modes in the order the menus offer them, and their captions (texts 133 to
// 135). File > Picture shape (text 136) holds one menu of modes per slot, each
// named "Picture" (text 49) and the slot's number as its access key, which no
// other slot's shares.
inline constexpr FitMode kFitModes[] = {FitMode::Stretch, FitMode::Fill, FitMode::Fit};
QString fitModeCaption(const UiText& text, FitMode mode);
QString fitMenuCaption(const UiText& text, int slot);
QString fitMenusCaption(const UiText& text);

}  // namespace vsm
