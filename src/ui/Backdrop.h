// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPalette>
#include <QString>

namespace vsm {

// Whether the desktop's palette is a dark one: its window colour darker than its
// text.
bool isDarkPalette(const QPalette& palette);

// The main window's backdrop below the tool bar: the light blue-grey gradient on
// a light desktop, a dark one on a dark desktop, so that the palette's text (the
// hint line, the outline switch's caption) stays readable on it.
QString backdropStyleSheet(const QPalette& palette);

}  // namespace vsm
