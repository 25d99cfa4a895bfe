#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace tw {

/// How the summed strength of a liquid's drops is thresholded into a surface.
struct LiquidFinish {
    float multiplier = 2.8f;       ///< Scales the strength of every drop.
    float cutoff = 0.345f;         ///< The strength at the edge of the surface.
    Color fresnel{1, 1, 1, 0.67f}; ///< The highlight along the top.
    bool operator==(const LiquidFinish&) const = default;
};

/// Makes its object's camera the liquid camera. That camera has no pass of its own: while it is on, the layers of its
/// mask are drawn with the camera before it in depth, so that the liquid sorts among walls and pins and cannot drift
/// from them. The surface covers whatever is in view, so there is no area to set.
class LiquidEffect final : public Component {
public:
    LiquidFinish finish;
};

} // namespace tw
