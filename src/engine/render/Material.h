#pragma once

#include "engine/core/Math.h"

namespace tw {

enum class Blend {
    Normal,
    Additive, ///< Adds light: black is invisible, grey glows.
};

/// How a drawing's colours reach the screen. Changing it costs no draw call.
struct Material {
    Blend blend = Blend::Normal;
    /// The picture is mixed towards this colour by `fillPhase` (0 to 1), keeping its outline.
    Color fillColor{1, 1, 1, 1};
    float fillPhase = 0;

    static Material additive() { return {.blend = Blend::Additive}; }
    static Material fill(Color color, float phase) { return {.fillColor = color, .fillPhase = phase}; }
};

/// Where a drawing shows in relation to a mask.
enum class MaskSide { Anywhere, Inside, Outside };

} // namespace tw
