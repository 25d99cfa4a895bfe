#pragma once

#include "engine/core/Math.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

class b2Joint;
class b2World;

namespace tw {

/// Binds the body of its object (the nearest `Rigidbody` on it or above) to another body. It holds only while it is
/// on and connected; without a connected body it holds nothing. Anchors are points in the frames of the two objects,
/// scale included. Changes take effect at the next physics step.
class Joint : public Component {
public:
    ~Joint() override;

    Rigidbody* connectedBody() const { return m_connected.get(); }
    /// Null disconnects.
    void setConnectedBody(Rigidbody* body);
    void connect(Rigidbody& body, Vec2 connectedAnchor) {
        setConnectedAnchor(connectedAnchor);
        setConnectedBody(&body);
    }
    void disconnect() { setConnectedBody(nullptr); }

    /// On its own object.
    Vec2 anchor() const { return m_anchor; }
    void setAnchor(Vec2 anchor);
    /// On the connected body's object.
    Vec2 connectedAnchor() const { return m_connectedAnchor; }
    void setConnectedAnchor(Vec2 anchor);

    /// Whether the two bodies still collide with each other; off by default.
    bool enableCollision() const { return m_enableCollision; }
    void setEnableCollision(bool collide);

    /// Whether it holds the two bodies together now.
    bool isHolding() const { return m_native != nullptr; }

protected:
    struct Ends {
        b2Body* own;
        b2Body* other;
        /// The anchors in the two bodies' frames.
        Vec2 ownAnchor;
        Vec2 otherAnchor;
    };
    virtual b2Joint* create(b2World& world, const Ends& ends) const = 0;
    void changed() { m_dirty = true; }

    void enabled() override;
    void disabled() override;
    void destroyed() override;

private:
    friend class Physics;

    Rigidbody* ownBody() const;
    /// Makes, remakes or drops the native joint as its state asks.
    void sync(b2World& world);
    void release();

    Handle<Rigidbody> m_connected;
    Vec2 m_anchor;
    Vec2 m_connectedAnchor;
    bool m_enableCollision = false;
    bool m_dirty = true;
    bool m_registered = false;
    /// When it was last enabled, counted with the world's bodies: `Physics::restart` remakes joints in this order.
    std::uint64_t m_life = 0;
    bool m_warned = false;
    b2Joint* m_native = nullptr;
};

/// Keeps the two anchors at a distance: exactly, or at most (a rope).
class DistanceJoint final : public Joint {
public:
    float distance() const { return m_distance; }
    void setDistance(float metres);
    bool maxDistanceOnly() const { return m_maxOnly; }
    void setMaxDistanceOnly(bool maxOnly);

protected:
    b2Joint* create(b2World& world, const Ends& ends) const override;

private:
    float m_distance = 1;
    bool m_maxOnly = false;
};

/// Holds the anchors together and the two bodies at the angle they had when it took hold.
class FixedJoint final : public Joint {
protected:
    b2Joint* create(b2World& world, const Ends& ends) const override;
};

} // namespace tw
