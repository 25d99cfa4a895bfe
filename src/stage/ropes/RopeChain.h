#pragma once

#include "engine/core/Math.h"

#include <optional>
#include <vector>

namespace tw {

/// One point of a simulated rope: where it is and where it was a step ago.
struct RopeSegment {
    Vec2 posNow;
    Vec2 posOld;
};

/// The Verlet chain that ropes are drawn and cut along.
namespace RopeChain {
/// `count` points from `top` straight down, `gap` apart, at rest.
void layOut(std::vector<RopeSegment>& chain, Vec2 top, int count, float gap);
/// Every point but the first keeps its velocity and falls by `fall` (a length, not an acceleration).
void integrate(std::vector<RopeSegment>& chain, float fall);
/// One constraint pass: the first point pinned to `start`, the last to `end` when given, then each link pulled
/// towards `rest` in order from the first; the first link moves only its far point.
void constrain(std::vector<RopeSegment>& chain, Vec2 start, std::optional<Vec2> end, float rest);
} // namespace RopeChain

} // namespace tw
