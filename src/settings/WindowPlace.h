// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QStringList>
#include <optional>

namespace vsm {

// Where the main window was and how large, in a file beside the settings, so that
// the next start opens it there (its state, normal or maximised, stays in the
// settings file). The place is the frame's top-left corner, the size the inner one.
namespace WindowPlace {

// Nothing when the file is missing or does not give all four figures in range; a
// place off every screen is brought back by the window, not here.
std::optional<QRect> read(const QString& path);
// Written atomically; false when it cannot be (a read-only folder, said nowhere).
bool write(const QString& path, const QRect& place);

QStringList lines(const QRect& place);

}  // namespace WindowPlace

}  // namespace vsm
