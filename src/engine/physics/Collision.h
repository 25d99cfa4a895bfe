#pragma once

#include "engine/core/Math.h"

#include <vector>

namespace tw {

class Collider;
class Object;
class Rigidbody;

/// How a surface grips and bounces. Where two meet, friction mixes as the square root of the product and bounciness
/// as the larger of the two.
struct PhysicsMaterial {
    float friction = 0.4f;
    /// 0 stops dead, 1 bounces back at full speed.
    float bounciness = 0;
    bool operator==(const PhysicsMaterial&) const = default;
};

/// One point where two colliders touch, in world units.
struct ContactPoint {
    Vec2 point;
    /// Points from the other collider toward this one.
    Vec2 normal;
    /// Negative while the shapes overlap.
    float separation = 0;
    /// What the last step pushed the two apart with along the normal, in newton seconds.
    float normalImpulse = 0;
};

/// A contact between two colliders as one side sees it, delivered after the physics step.
struct Collision {
    /// The other side: its collider, and the body that collider moves with (null for a collider that stands still).
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    /// This side.
    Collider* ownCollider = nullptr;
    Rigidbody* ownRigidbody = nullptr;
    /// The other body's velocity minus this one's, taken before the step resolved the contact: how hard they met.
    Vec2 relativeVelocity;
    /// Empty when the contact ends.
    std::vector<ContactPoint> contacts;

    /// The other collider's object.
    Object& object() const;
};

/// What a ray or point query found. Empty (false) when nothing lay in the way.
struct RaycastHit {
    Collider* collider = nullptr;
    Vec2 point;
    /// The surface's outward normal; for a collider that holds the ray's start, the ray's reverse.
    Vec2 normal;
    /// From the ray's start, in world units, and as a fraction of the ray's length.
    float distance = 0;
    float fraction = 0;

    explicit operator bool() const { return collider != nullptr; }
    Rigidbody* rigidbody() const;
    Object& object() const;
};

} // namespace tw
