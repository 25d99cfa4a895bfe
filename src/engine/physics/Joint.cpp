/*
 * Keeps a Box2D joint in line with each joint component's settings. Setters only store values and
 * mark the joint dirty; `sync`, run by `Physics::fixedStep` before the world steps, makes or
 * remakes the native joint through the subclass's `create`, so several changes between two steps
 * cost one remake. The Box2D world owns the native joint and `m_native` only borrows it, so the
 * pointer has to be cleared whenever that world or an attached body takes the joint away.
 */
#include "engine/physics/Joint.h"

#include "engine/core/Log.h"
#include "engine/physics/Native.h"
#include "engine/physics/Physics.h"
#include "engine/scene/World.h"

namespace tw {

using native::finite;
using native::finiteOr;
using native::toB2;

namespace {

// Null when there is no world or it has no physics system, as can happen during teardown; callers
// then skip the native call.
Physics* livePhysics() {
    return World::exists() ? World::current().findSystem<Physics>() : nullptr;
}

/// A point of `object`'s frame (scale included) in the frame of the body of `body`.
Vec2 inBodyFrame(const Rigidbody& body, const Object& object, Vec2 local) {
    // Goes through world space. With an unrotated body at (1, 0) and an object at (3, 0) scaled by
    // 2, the local point (1, 0) is (5, 0) in the world and (4, 0) for the body.
    const Transform& frame = body.object().transform();
    const Affine toBody =
        native::frameAt(frame.position(), frame.rotation()).inverse() * object.transform().localToWorld();
    return finiteOr(toBody.apply(local), {});
}

} // namespace

Joint::~Joint() {
    if (m_native)
        if (Physics* physics = livePhysics())
            physics->native().DestroyJoint(m_native);
    if (m_registered)
        if (Physics* physics = livePhysics())
            physics->remove(*this);
}

void Joint::setConnectedBody(Rigidbody* body) {
    m_connected = body;
    m_warned = false;
    changed();
}

void Joint::setAnchor(Vec2 anchor) {
    m_anchor = finiteOr(anchor, m_anchor);
    changed();
}

void Joint::setConnectedAnchor(Vec2 anchor) {
    m_connectedAnchor = finiteOr(anchor, m_connectedAnchor);
    changed();
}

void Joint::setEnableCollision(bool collide) {
    m_enableCollision = collide;
    changed();
}

Rigidbody* Joint::ownBody() const {
    for (const Object* at = &object(); at; at = at->parent())
        if (auto* body = at->get<Rigidbody>(); body && !body->m_gone)
            return body;
    return nullptr;
}

void Joint::enabled() {
    if (!m_registered) {
        Physics::current().add(*this);
        m_registered = true;
    }
    // Registration happens once, but the serial is renewed at each enabling, so a joint switched
    // off and on moves to the end of the order.
    m_life = Physics::current().nextSerial();
    changed();
}

void Joint::disabled() {
    release();
}

void Joint::destroyed() {
    release();
    if (m_registered)
        if (Physics* physics = livePhysics())
            physics->remove(*this);
    m_registered = false;
}

void Joint::release() {
    if (!m_native)
        return;
    if (Physics* physics = livePhysics())
        physics->native().DestroyJoint(m_native);
    m_native = nullptr;
    m_dirty = true;
}

void Joint::sync(b2World& world) {
    Rigidbody* own = isActiveAndEnabled() && !object().isDestroying() ? ownBody() : nullptr;
    Rigidbody* other = m_connected.get();
    if (own && other && own == other) {
        if (!m_warned)
            log::warning("'{}': a joint cannot connect a body to itself", name());
        m_warned = true;
        other = nullptr;
    }
    if (!own || !other || !other->m_body || !other->object().activeInHierarchy()) {
        release();
        return;
    }
    if (m_native && !m_dirty)
        return;
    // The old joint must go first: `create` gives a new pointer, and overwriting `m_native` would
    // leave the old joint acting in the world.
    release();
    const Ends ends{.own = own->ensureBody(),
                    .other = other->m_body,
                    .ownAnchor = inBodyFrame(*own, object(), m_anchor),
                    .otherAnchor = inBodyFrame(*other, other->object(), m_connectedAnchor)};
    m_native = create(world, ends);
    // The way back from the library: `SayGoodbye` uses it to clear `m_native` when a body's
    // destruction takes the joint along.
    m_native->GetUserData().pointer = reinterpret_cast<std::uintptr_t>(this);
    // The solver passes over sleeping bodies, so without this a new joint between two resting
    // bodies would pull at nothing.
    ends.own->SetAwake(true);
    ends.other->SetAwake(true);
    m_dirty = false;
}

void DistanceJoint::setDistance(float metres) {
    if (!finite(metres) || metres < 0) {
        log::warning("'{}': a joint distance of {} m is not one; it stays {} m", name(), metres, m_distance);
        return;
    }
    m_distance = metres;
    changed();
}

void DistanceJoint::setMaxDistanceOnly(bool maxOnly) {
    m_maxOnly = maxOnly;
    changed();
}

b2Joint* DistanceJoint::create(b2World& world, const Ends& ends) const {
    b2DistanceJointDef def;
    def.bodyA = ends.own;
    def.bodyB = ends.other;
    def.localAnchorA = toB2(ends.ownAnchor);
    def.localAnchorB = toB2(ends.otherAnchor);
    def.collideConnected = enableCollision();
    // The library holds nothing closer than its linear slop apart.
    const float length = std::max(distance(), b2_linearSlop);
    def.length = length;
    // A distance of 2 gives limits 2 and 2, a rod; as a rope the lower limit drops to the slop, so
    // the ends may come together but not part beyond 2.
    def.minLength = maxDistanceOnly() ? b2_linearSlop : length;
    def.maxLength = length;
    return world.CreateJoint(&def);
}

b2Joint* FixedJoint::create(b2World& world, const Ends& ends) const {
    b2WeldJointDef def;
    def.bodyA = ends.own;
    def.bodyB = ends.other;
    def.localAnchorA = toB2(ends.ownAnchor);
    def.localAnchorB = toB2(ends.otherAnchor);
    // Read at creation, so each remake, even after a mere anchor change, takes the present angle
    // as the one to hold: bodies at 0.5 and 0.8 radians are kept 0.3 apart.
    def.referenceAngle = ends.other->GetAngle() - ends.own->GetAngle();
    def.collideConnected = enableCollision();
    return world.CreateJoint(&def);
}

} // namespace tw
