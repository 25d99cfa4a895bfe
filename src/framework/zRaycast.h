#pragma once

#include "engine/physics/Collision.h"

#include <cstdint>

namespace tw {

class Transform;

/// One 2D ray in the ways stage objects cast them. Positions and distances are world units; `nLayer` is a mask of
/// layers. A distance of 0 is a point query.
class zRaycast {
public:
    /// Along x: a negative distance casts toward -x.
    static RaycastHit xDist(float x, float y, float fDist, std::uint32_t nLayer);
    static RaycastHit yDist(float x, float y, float fDist, std::uint32_t nLayer);
    /// Along the x axis turned by `fRotation` degrees, scaled by the distance.
    static RaycastHit rDist(float x, float y, float fRotation, float fDist, std::uint32_t nLayer);
    /// Along the transform's facing: its own +x axis, reversed when it is mirrored.
    static RaycastHit tDist(const Transform& tf, float fDist, std::uint32_t nLayer);
    /// From one point to the other.
    static RaycastHit target(float x, float y, float endX, float endY, std::uint32_t nLayer);
};

} // namespace tw
