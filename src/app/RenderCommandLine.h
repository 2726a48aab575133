// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "print/BatchRender.h"

#include <QString>
#include <QStringList>

namespace vsm {

// vessomar-render's command line: the render job it asks for, or help or the version.
struct RenderCommand {
    RenderRequest request;
    QString search;       // --search: list the releases found, render nothing
    QString release;      // --release: fill the composition from this release
    QString saveProject;  // --save-project: with --release, also write the project
    bool help = false;
    bool version = false;
};

// Parses the command line (without the program name); on failure error says why.
bool parseRenderArguments(const QStringList& arguments, RenderCommand& command, QString* error);

// The --help text: usage and every option.
QString renderUsage();

}  // namespace vsm
