#pragma once

#include "engine/core/Math.h"

namespace tw {

class Object;

/// Where an object is, relative to its parent: position, rotation in degrees counter-clockwise, and scale.
/// Moving a transform by code tells the components of it and of its children (`Component::transformChanged`),
/// which is how a body follows a transform that the game moves.
class Transform {
public:
    explicit Transform(Object& owner) : m_object(&owner) {}

    Object& object() const { return *m_object; }

    Vec2 localPosition() const { return m_position; }
    float localRotation() const { return m_rotation; }
    Vec2 localScale() const { return m_scale; }
    /// Depth for drawing order among equals; also the camera's distance. Not a coordinate of physics.
    float localZ() const { return m_z; }
    void setLocalPosition(Vec2 position);
    void setLocalRotation(float degrees);
    void setLocalScale(Vec2 scale);
    void setLocalScale(float scale) { setLocalScale({scale, scale}); }
    void setLocalZ(float z) { m_z = z; }

    Vec2 position() const { return localToWorld().apply({}); }
    /// The sum of the rotations up to the root; a mirrored parent (negative scale) mirrors it too.
    float rotation() const;
    /// The world size of the local axes, signed by mirroring.
    Vec2 lossyScale() const;
    void setPosition(Vec2 position);
    void setRotation(float degrees);
    void translate(Vec2 worldOffset) { setPosition(position() + worldOffset); }

    const Affine& localToWorld() const;
    Affine worldToLocal() const { return localToWorld().inverse(); }
    Affine localMatrix() const { return Affine::trs(m_position, m_rotation, m_scale); }
    Vec2 transformPoint(Vec2 local) const { return localToWorld().apply(local); }
    Vec2 inverseTransformPoint(Vec2 world) const { return worldToLocal().apply(world); }
    Vec2 transformDirection(Vec2 local) const { return local.rotated(rotation()); }
    Vec2 inverseTransformDirection(Vec2 world) const { return world.rotated(-rotation()); }
    Vec2 right() const { return transformDirection({1, 0}); }
    Vec2 up() const { return transformDirection({0, 1}); }

    /// For physics, which moves bodies' objects after a step: sets the world pose without telling anyone.
    void setPoseQuietly(Vec2 worldPosition, float worldDegrees);

    /// The object's place changed: the cached matrices of it and its children are stale.
    void invalidate() const;

private:
    void changed();

    Object* m_object;
    Vec2 m_position;
    float m_rotation = 0;
    Vec2 m_scale{1, 1};
    float m_z = 0;
    mutable Affine m_world;
    mutable bool m_worldValid = false;
};

} // namespace tw
