#pragma once

// Conversions between our types and the physics library's, for the physics sources only.

#include "engine/core/Math.h"

#include <box2d/box2d.h>

#include <cmath>

namespace tw::native {

inline b2Vec2 toB2(Vec2 v) {
    return {v.x, v.y};
}

inline Vec2 fromB2(const b2Vec2& v) {
    return {v.x, v.y};
}

inline bool finite(float value) {
    return std::isfinite(value);
}

inline bool finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

/// The library aborts on values that are not finite: they never reach it.
inline Vec2 finiteOr(Vec2 v, Vec2 fallback) {
    return finite(v) ? v : fallback;
}

inline float finiteOr(float value, float fallback) {
    return std::isfinite(value) ? value : fallback;
}

/// The frame of a body at this object's place: its position and rotation, without scale.
inline Affine frameAt(Vec2 position, float degrees) {
    return Affine::trs(position, degrees, {1, 1});
}

} // namespace tw::native
