// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/CurrentModel.h"
#include "model/ImagingEngine.h"
#include "model/PreviewControls.h"
#include "picture/PictureLoader.h"
#include "title/TitleFit.h"

namespace vsm {

// What the window's preview needs beside the composition: the current model's
// scale, the controls the refresh lays out, the engines that draw the titles
// and cut the slim pieces, the titles drawn smaller to fit, and the templates
// read so far.
struct PreviewState {
    CurrentModelState model;
    PreviewControls preview;
    ImagingEngine titleEngine;  // draws the titles
    ImagingEngine cutEngine;    // cuts the slim pieces
    TitleFits titleFits;        // as the last refresh drew the titles
    PictureCache templates;
};

}  // namespace vsm
