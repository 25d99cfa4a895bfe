/*
 * Turns several ways of describing a ray into an origin, a direction and a length for one physics
 * query. The sign of a distance goes into the direction and its absolute value into the length.
 */
#include "framework/zRaycast.h"

#include "engine/physics/Physics.h"
#include "engine/scene/Transform.h"
#include "framework/G.h"

#include <cmath>

namespace tw {
namespace {

/// The conversion the facing of a transform is turned with.
constexpr float kRadiansPerDegree = 0.017453292f;

RaycastHit cast(Vec2 origin, Vec2 direction, float length, std::uint32_t mask) {
    return Physics::raycast(origin, direction, length, mask);
}

} // namespace

RaycastHit zRaycast::xDist(float x, float y, float fDist, std::uint32_t nLayer) {
    // A distance of -3 gives the direction (-3, 0) and the length 3.
    return cast({x, y}, {fDist, 0}, std::abs(fDist), nLayer);
}

RaycastHit zRaycast::yDist(float x, float y, float fDist, std::uint32_t nLayer) {
    return cast({x, y}, {0, fDist}, std::abs(fDist), nLayer);
}

RaycastHit zRaycast::rDist(float x, float y, float fRotation, float fDist, std::uint32_t nLayer) {
    const float r = fRotation * kRadiansPerDegree;
    // For 90 degrees and a distance of 2 the direction is about (0, 2); a negative distance turns
    // it round.
    return cast({x, y}, Vec2{std::cos(r), std::sin(r)} * fDist, std::abs(fDist), nLayer);
}

RaycastHit zRaycast::tDist(const Transform& tf, float fDist, std::uint32_t nLayer) {
    // (0, 1) turned by the facing angle.
    const float r = G::getAngleQuat(tf) * kRadiansPerDegree;
    // An angle of 0 gives (0, 1), and 90 gives about (-1, 0).
    const Vec2 facing{-std::sin(r), std::cos(r)};
    return cast(tf.position(), facing * fDist, std::abs(fDist), nLayer);
}

RaycastHit zRaycast::target(float x, float y, float endX, float endY, std::uint32_t nLayer) {
    const Vec2 from{x, y}, to{endX, endY};
    // The difference points at the target and the length ends the ray there; equal points give
    // length 0.
    return cast(from, to - from, Vec2::distance(from, to), nLayer);
}

} // namespace tw
