#pragma once

#include "engine/core/Math.h"

namespace tw {

class Object;

/// The parts that the result and fail screens share.
namespace resultParts {

/// The spotlight on the hero after a stage: the screen darkened around a circle of `radius` at `at`. The returned
/// object is the circle; scaling it widens the light.
Object& spotlight(Object& root, Vec2 at, float radius, Color ring);

} // namespace resultParts
} // namespace tw
