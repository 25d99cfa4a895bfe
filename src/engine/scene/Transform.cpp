/*
 * Keeps an object's local pose and a world matrix that is worked out only when asked for. Setters
 * of the pose write local values, mark the cached matrices from here down as stale and tell the
 * world, which passes it on to the components; `setPoseQuietly` leaves that last step out.
 * Positions and rotations given in world terms are first converted through the parent.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/Object.h"
#include "engine/scene/World.h"

#include <cmath>

namespace tw {

void Transform::setLocalPosition(Vec2 position) {
    m_position = position;
    changed();
}

void Transform::setLocalRotation(float degrees) {
    m_rotation = degrees;
    changed();
}

void Transform::setLocalScale(Vec2 scale) {
    m_scale = scale;
    changed();
}

// Read off the world x axis, so it comes within -180 to 180: a root turned by 270 gives -90.
float Transform::rotation() const {
    const Affine& m = localToWorld();
    return std::atan2(m.b, m.a) * kDegreesPerRadian;
}

Vec2 Transform::lossyScale() const {
    const Affine& m = localToWorld();
    const float sx = std::hypot(m.a, m.b);
    const float sy = std::hypot(m.c, m.d);
    // Lengths lose the sign, so mirroring shows as a negative y whichever axis was flipped: a root
    // scaled (-1, 1) reads (1, -1).
    return {sx, m.determinant() < 0 ? -sy : sy};
}

void Transform::setPosition(Vec2 position) {
    const Object* parent = m_object->parent();
    m_position = parent ? parent->transform().inverseTransformPoint(position) : position;
    changed();
}

void Transform::setRotation(float degrees) {
    const Object* parent = m_object->parent();
    m_rotation = parent ? degrees - parent->transform().rotation() : degrees;
    changed();
}

void Transform::setPoseQuietly(Vec2 worldPosition, float worldDegrees) {
    const Object* parent = m_object->parent();
    if (parent) {
        m_position = parent->transform().inverseTransformPoint(worldPosition);
        m_rotation = worldDegrees - parent->transform().rotation();
    } else {
        m_position = worldPosition;
        m_rotation = worldDegrees;
    }
    // Set so that `invalidate` does not stop at once but clears it and goes on to the children.
    m_worldValid = true;
    invalidate();
}

const Affine& Transform::localToWorld() const {
    if (!m_worldValid) {
        const Object* parent = m_object->parent();
        // Fills the parent's cache on the way, which keeps the rule that a valid child has a valid
        // parent.
        m_world = parent ? parent->transform().localToWorld() * localMatrix() : localMatrix();
        m_worldValid = true;
    }
    return m_world;
}

void Transform::invalidate() const {
    // A valid child implies a valid parent, so a stale node has stale children already.
    if (!m_worldValid)
        return;
    m_worldValid = false;
    for (const Object* child : m_object->children())
        child->transform().invalidate();
}

void Transform::changed() {
    m_worldValid = true;
    invalidate();
    World::notifyTransformChanged(*m_object);
}

} // namespace tw
