#pragma once

#include "engine/core/Math.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <span>
#include <vector>

class b2Body;
class b2Fixture;

namespace tw {

class Physics;
class Rigidbody;

/// The pieces of a collider in its body's frame, made from the collider's own geometry through its object's scale,
/// mirroring and place on the body. A scale of 0 leaves no piece; so does geometry the physics library would refuse,
/// which is reported.
class ColliderShapes {
public:
    struct Piece {
        /// A circle, or else a convex polygon of at most 8 corners.
        bool isCircle = false;
        Vec2 centre;
        float radius = 0;
        std::vector<Vec2> corners;
    };

    explicit ColliderShapes(const Affine& toBody) : m_toBody(toBody) {}

    /// The radius follows the larger scale of the two axes.
    void circle(Vec2 centre, float radius);
    /// Any simple polygon; concave ones and those of more than 8 corners are split.
    void polygon(std::span<const Vec2> corners);
    /// The segment a-b swept by a circle; the radius follows the scale across the segment.
    void capsule(Vec2 a, Vec2 b, float radius);

    const std::vector<Piece>& pieces() const { return m_pieces; }
    /// Some geometry was refused (not merely scaled away).
    bool refused() const { return m_refused; }

private:
    /// Scaled to nothing on some axis: no piece, and nothing to report.
    bool vanished() const;

    Affine m_toBody;
    std::vector<Piece> m_pieces;
    bool m_refused = false;
};

/// A shape that touches other colliders. It moves with the nearest `Rigidbody` on its object or above; without one
/// it stands still where its object is (and moves when the object is moved by code). Contacts reach the components
/// of its object, and of its body's object when that is another one. Switching it off and on again reports its
/// contacts anew.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    /// A trigger reports overlaps (`triggerEnter` and the like) and pushes nothing.
    bool isTrigger() const { return m_trigger; }
    void setTrigger(bool trigger);

    /// Where the shape's centre lies in its object's frame.
    Vec2 offset() const { return m_offset; }
    void setOffset(Vec2 offset);

    const PhysicsMaterial& material() const { return m_material; }
    void setMaterial(const PhysicsMaterial& material);

    /// Kilograms a square metre; counts only for a body with automatic mass.
    float density() const { return m_density; }
    void setDensity(float density);

    /// The body it moves with, or null.
    Rigidbody* attachedRigidbody() const;
    /// Whether it takes part now: on, active, with a shape that is not scaled away.
    bool hasShape() const { return !m_fixtures.empty(); }

protected:
    /// Adds the collider's geometry, in its object's own frame (offset included).
    virtual void describe(ColliderShapes& shapes) const = 0;
    /// A subclass calls this when its geometry changes.
    void geometryChanged();

    void enabled() override;
    void disabled() override;
    void destroyed() override;
    void transformChanged() override;

private:
    friend class Physics;
    friend class Rigidbody;

    /// The object whose pose is the frame of the body it is on.
    Object& frameObject() const;
    Affine computeToBody() const;
    /// Finds its body (making its own still one if it has none) and builds its pieces there.
    void attach();
    void detach();
    void rebuild();
    void clearFixtures();
    /// Its body changed (made or gone): attach anew.
    void reattach();
    /// Wakes the bodies near its pieces: a still collider that appears or moves must push what sleeps there.
    void wakeOverlapping() const;
    Rigidbody* findOwner() const;
    b2Body* nativeBody() const;

    bool m_trigger = false;
    Vec2 m_offset;
    PhysicsMaterial m_material;
    float m_density = 1;

    Rigidbody* m_owner = nullptr;
    b2Body* m_stillBody = nullptr;
    std::vector<b2Fixture*> m_fixtures;
    Affine m_toBody;
    /// Counts up on every switch on, so that a contact from before a switch-off is a different one. It also orders
    /// the contacts that begin in one step and who of a pair hears first: the order in which a stage's build switched
    /// its colliders on, which is the same however many of them a pool had made before.
    std::uint64_t m_life = 0;
    /// Creation order, which settles ties in queries.
    std::uint64_t m_serial = 0;
    int m_filteredLayer = 0;
    bool m_reported = false;
    bool m_attached = false;
    bool m_registered = false;
};

class BoxCollider final : public Collider {
public:
    explicit BoxCollider(Vec2 size = {1, 1}) : m_size(size) {}
    Vec2 size() const { return m_size; }
    void setSize(Vec2 size);

protected:
    void describe(ColliderShapes& shapes) const override;

private:
    Vec2 m_size;
};

class CircleCollider final : public Collider {
public:
    explicit CircleCollider(float radius = 0.5f) : m_radius(radius) {}
    float radius() const { return m_radius; }
    void setRadius(float radius);

protected:
    void describe(ColliderShapes& shapes) const override;

private:
    float m_radius;
};

/// A box with round ends. The ends lie along its longer side, and the shorter side is their diameter: a capsule
/// wider than tall lies down.
class CapsuleCollider final : public Collider {
public:
    explicit CapsuleCollider(Vec2 size = {0.5f, 1}) : m_size(size) {}
    Vec2 size() const { return m_size; }
    void setSize(Vec2 size);

protected:
    void describe(ColliderShapes& shapes) const override;

private:
    Vec2 m_size;
};

/// Any simple polygon, concave or with many corners: it is split into convex pieces.
class PolygonCollider final : public Collider {
public:
    PolygonCollider() = default;
    explicit PolygonCollider(std::vector<Vec2> points) : m_points(std::move(points)) {}
    const std::vector<Vec2>& points() const { return m_points; }
    void setPoints(std::vector<Vec2> points);

protected:
    void describe(ColliderShapes& shapes) const override;

private:
    std::vector<Vec2> m_points;
};

} // namespace tw
