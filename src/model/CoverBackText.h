// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/PrintSurface.h"
#include "title/BackTextLayout.h"

#include <QStringList>
#include <optional>

namespace vsm {

struct Composition;
struct Workspace;
class UiText;

// The back text as a model prints it: the slot of the zone that carries it, and
// its layout in millimetres from that zone's top left.
struct CoverBackText {
    int slot = 1;
    BackTextLayout layout;
};

// Nothing without a back text, or on a model with no room for one.
std::optional<CoverBackText> coverBackText(const Composition& composition,
                                           const Workspace& workspace, int model);

// How a run of a back text is drawn at the size it was laid out at.
TextStyle backTextStyle(const BackText& text, double pointSize, TextAlignment alignment);

// The lines of the back text that do not fit, as a warning; empty when all fit.
QStringList backTextWarnings(const Composition& composition, const Workspace& workspace,
                             int model);

// What the hint line says of the back text: the size it prints at, and how many
// lines do not fit; empty without one.
QStringList backTextHints(const Composition& composition, const Workspace& workspace,
                          int model);
// The same for a layout already made, as the preview keeps it.
QStringList backTextHints(const UiText& texts, const BackTextLayout& layout);

}  // namespace vsm
