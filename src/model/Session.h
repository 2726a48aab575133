// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/Composition.h"
#include "model/PreviewState.h"
#include "model/Workspace.h"

namespace vsm {

// The state the main window owns for the life of the program, without any
// widget: the workspace, the composition and the preview state. The refresh
// works on all three; a step that needs only one part takes that part.
struct Session : Workspace, Composition, PreviewState {
    Workspace& workspace() { return *this; }
    const Workspace& workspace() const { return *this; }
    Composition& composition() { return *this; }
    const Composition& composition() const { return *this; }

    // An empty composition, as at start; the model stays.
    void startNewComposition() { composition() = emptied(); }
};

}  // namespace vsm
