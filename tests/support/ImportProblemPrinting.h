// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tracks/ImportedTracks.h"

#include <ostream>

namespace vsm {

// Shows a problem readably in a failed expectation.
inline void PrintTo(const ImportProblem& p, std::ostream* out) {
    *out << '{' << p.name.toStdString() << ", reason " << int(p.reason) << ", line " << p.line << ", \""
         << p.text.toStdString() << "\"}";
}

}  // namespace vsm
