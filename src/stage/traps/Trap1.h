#pragma once

#include "engine/scene/Component.h"

#include <string>
#include <utility>
#include <vector>

namespace tw {

/// The hanging weight: a heavy block that hangs on ropes of its own until the player cuts them, and kills whoever it
/// falls on.
class Trap1 final : public Component {
public:
    /// The template of its ropes, under "Prefabs/InGame"; set by the template.
    std::string RopePrefab = "trap/rope";

    /// Lays the weight out once it is placed and turned: `fScale` sizes it and its weight, and each (l, r) hangs it
    /// on a rope of scale l at the angle r, as a stage's rope body takes them.
    void set(float fScale, const std::vector<std::pair<float, float>>& points);

    /// The ring that the ropes hold, world units above the middle of a weight of scale 1.
    static constexpr float kRingAbove = 0.52f;
};

} // namespace tw
