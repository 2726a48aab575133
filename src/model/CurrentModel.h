// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdint>

namespace vsm {

// The numbers that turn the current model's millimetres into preview
// twips. Every refresh recomputes them; a lookup that fails keeps the old values.
struct CurrentModelState {
    std::int16_t previewScale = 20;    // preview twips per millimetre
    std::int16_t loadScaleHeight = 0;  // inner height when the window was created
    std::int32_t scaledZone1Width = 0;
    std::int32_t scaledZone1Height = 0;
    std::int32_t scaledZone2Width = 0;
    std::int32_t scaledZone2Height = 0;
    QString currentOrientation;
};

}  // namespace vsm
