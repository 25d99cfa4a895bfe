#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <vector>

class b2Body;
class b2World;

namespace tw {

class Collider;
class Physics;

enum class BodyKind {
    /// Moved by gravity, forces and contacts.
    Dynamic,
    /// Moved only by its velocity; pushes dynamic bodies and is not pushed.
    Kinematic,
    /// Never moves by itself.
    Static,
};

enum class ForceMode {
    /// Newtons, acting over the next physics step.
    Force,
    /// Newton-seconds, changing the velocity at once.
    Impulse,
};

/// Puts its object under physics. The colliders of the object and of its children (down to the next body) move with
/// it. After each physics step the object takes the body's pose; between steps it is drawn where the body was at
/// that moment, interpolated from the last two steps. Moving the transform by code moves the body and wakes what
/// rests on it.
///
/// Settings may be made before the object is first active. Deactivating the object stops the body and clears its
/// velocity, so that a pooled object comes back at rest; `setSimulated(false)` stops it and keeps its velocity.
class Rigidbody final : public Component {
public:
    Rigidbody() = default;
    ~Rigidbody() override;

    BodyKind kind() const { return m_kind; }
    void setKind(BodyKind kind);

    /// A body that is not simulated neither moves nor touches anything, and queries do not see its colliders.
    bool isSimulated() const { return m_simulated; }
    void setSimulated(bool simulated);

    /// Kilograms. Templates give it; the default is 1. With `useAutoMass` it is the colliders' area times density.
    float mass() const;
    void setMass(float kilograms);
    bool useAutoMass() const { return m_autoMass; }
    void setUseAutoMass(bool automatic);

    /// 1 is plain gravity, 9.81 m/s² down.
    float gravityScale() const { return m_gravityScale; }
    void setGravityScale(float scale);

    /// Metres a second.
    Vec2 velocity() const;
    void setVelocity(Vec2 metresPerSecond);
    /// Degrees a second, counter-clockwise.
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);

    bool freezeRotation() const { return m_freezeRotation; }
    void setFreezeRotation(bool frozen);

    /// Continuous detection stops a fast body from passing through thin ones, at a price: keep it for the few that
    /// need it, never for particles of a liquid.
    bool isContinuous() const { return m_continuous; }
    void setContinuous(bool continuous);

    bool sleepingAllowed() const { return m_sleepingAllowed; }
    void setSleepingAllowed(bool allowed);
    bool isSleeping() const;
    void wakeUp();

    /// Wakes the body. Nothing happens to a body that is not dynamic or not in the world.
    void addForce(Vec2 force, ForceMode mode = ForceMode::Force);

    /// The body's world pose, which the transform shows after a step.
    Vec2 position() const;
    float rotation() const;

    /// Whether it is drawn between steps where it would be at that moment; on by default.
    bool interpolates() const { return m_interpolate; }
    void setInterpolates(bool interpolate) { m_interpolate = interpolate; }

protected:
    void enabled() override;
    void disabled() override;
    void destroyed() override;
    void transformChanged() override;

private:
    friend class Physics;
    friend class Collider;
    friend class Joint;

    /// Makes the body if it has none yet: colliders and joints need it before its own `enabled` may have run.
    b2Body* ensureBody();
    void releaseBody();
    /// Makes the body again in that world, at that pose and speed, as `Physics::restart` asks.
    void remake(b2World& world, Vec2 position, float radians, Vec2 velocity, float spin);
    /// Puts the body where the transform is, with nothing left to interpolate.
    void teleport();
    /// Mass, centre and inertia from the attached colliders' shapes.
    void applyMass();
    void wakeTouching();
    /// Shows a pose of the body's frame on the transform without telling anyone.
    void showPose(Vec2 position, float radians);
    void updateNativeEnabled();

    BodyKind m_kind = BodyKind::Dynamic;
    bool m_simulated = true;
    float m_mass = 1;
    bool m_autoMass = false;
    float m_gravityScale = 1;
    bool m_freezeRotation = false;
    bool m_continuous = false;
    bool m_sleepingAllowed = true;
    bool m_interpolate = true;

    b2Body* m_body = nullptr;
    std::vector<Collider*> m_colliders;

    // The transform's local rotation and the body's angle when they last agreed, and whether a mirrored parent turns
    // the local rotation the other way: how a turn of the body becomes a local rotation.
    float m_baseLocalDegrees = 0;
    float m_baseRadians = 0;
    float m_turnSign = 1;
    // The body's pose after the previous step and the last, for drawing in between.
    Vec2 m_previousPosition;
    float m_previousRadians = 0;
    Vec2 m_currentPosition;
    float m_currentRadians = 0;
    bool m_showsInterpolated = false;
    /// Destroyed: colliders no longer take it for their body.
    bool m_gone = false;
    /// When it was last enabled, counted with the world's colliders: `Physics::restart` makes bodies in this order.
    std::uint64_t m_order = 0;
};

} // namespace tw
