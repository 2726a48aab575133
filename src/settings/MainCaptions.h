// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/UiText.h"

#include <QList>
#include <QPair>
#include <QString>

namespace vsm {

// The captions a language puts on the main window's menus and labels, by control
// name. Separators and the cover-search sites are not translated.
QList<QPair<QString, QString>> mainWindowCaptions(const UiText& text);

// Name of model k in the model list and the Format menu.
QString modelName(const UiText& text, int k);

constexpr int kToolbarButtons = 10;

}  // namespace vsm
