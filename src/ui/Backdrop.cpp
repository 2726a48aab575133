// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Backdrop.h"

namespace vsm {

// Calls a palette dark when its window colour is less light than its text, and builds a
// top-to-bottom gradient style sheet whose stops follow that choice.
bool isDarkPalette(const QPalette& palette) {
    return palette.color(QPalette::Window).lightness() <
           palette.color(QPalette::WindowText).lightness();
}

QString backdropStyleSheet(const QPalette& palette) {
    const char* stops = isDarkPalette(palette) ? "stop:0 #3b434e, stop:1 #2a3038"
                                               : "stop:0 #e9eef5, stop:1 #cfd8e3";
    return QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:0, y2:1, %1);")
        .arg(QLatin1String(stops));
}

}  // namespace vsm
