#pragma once

#include "engine/core/Math.h"

#include <string>
#include <string_view>
#include <vector>

namespace tw {
class Object;
}

namespace tw::drive {

/// An object the player can see: active in the hierarchy and seen by a camera.
struct SeenObject {
    const Object* object = nullptr;
    std::string name;
    /// In design pixels from the top left.
    Rect rect;
    /// What it shows, without mark-up; empty when it shows no text.
    std::string text;
    /// How many seen objects it lies below.
    int depth = 0;
};

/// What is on the screen now, in the order it was made.
std::vector<SeenObject> visibleObjects();
/// The first seen object of that name, if any.
std::optional<SeenObject> findVisible(std::string_view name);
/// The object that a touch at that point (design pixels from the top left) would reach; null when none would.
const Object* touchTarget(Vec2 design);

} // namespace tw::drive
