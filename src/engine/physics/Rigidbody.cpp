#include "engine/physics/Rigidbody.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Native.h"
#include "engine/physics/Physics.h"
#include "engine/scene/World.h"

namespace tw {

using native::finite;
using native::finiteOr;
using native::fromB2;
using native::toB2;

namespace {

/// Below this share of the inertia about the body's origin, the inertia about the centre is rounding noise, which
/// the physics library would take as negative and abort on.
constexpr float kLeastCentralInertiaShare = 1e-5f;

b2BodyType nativeKind(BodyKind kind) {
    switch (kind) {
    case BodyKind::Dynamic: return b2_dynamicBody;
    case BodyKind::Kinematic: return b2_kinematicBody;
    case BodyKind::Static: return b2_staticBody;
    }
    return b2_dynamicBody;
}

Physics* livePhysics() {
    return World::exists() ? World::current().findSystem<Physics>() : nullptr;
}

} // namespace

Rigidbody::~Rigidbody() {
    if (!m_body)
        return;
    for (Collider* collider : m_colliders) {
        collider->m_owner = nullptr;
        collider->m_attached = false;
    }
    if (Physics* physics = livePhysics()) {
        physics->native().DestroyBody(m_body);
        physics->remove(*this);
    }
}

b2Body* Rigidbody::ensureBody() {
    if (m_body)
        return m_body;
    Physics& physics = Physics::current();
    b2BodyDef def;
    def.type = nativeKind(m_kind);
    def.gravityScale = m_gravityScale;
    def.fixedRotation = m_freezeRotation;
    def.bullet = m_continuous;
    def.allowSleep = m_sleepingAllowed;
    def.enabled = false;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    m_body = physics.native().CreateBody(&def);
    m_gone = false;
    physics.add(*this);
    teleport();
    applyMass();
    updateNativeEnabled();
    // Colliders below that stood still, or moved with a body above, move with this one now.
    physics.reattachColliders(object());
    return m_body;
}

void Rigidbody::remake(b2World& world, Vec2 position, float radians, Vec2 velocity, float spin) {
    b2BodyDef def;
    def.type = nativeKind(m_kind);
    def.position = toB2(position);
    def.angle = radians;
    def.linearVelocity = toB2(velocity);
    def.angularVelocity = spin;
    def.gravityScale = m_gravityScale;
    def.fixedRotation = m_freezeRotation;
    def.bullet = m_continuous;
    def.allowSleep = m_sleepingAllowed;
    def.enabled = false;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    m_body = world.CreateBody(&def);
    applyMass();
    updateNativeEnabled();
}

void Rigidbody::releaseBody() {
    Physics* physics = livePhysics();
    const std::vector<Collider*> attached = std::exchange(m_colliders, {});
    for (Collider* collider : attached) {
        collider->m_owner = nullptr;
        collider->m_attached = false;
    }
    if (physics) {
        // Its fixtures and joints go with it; the library tells their owners.
        physics->native().DestroyBody(m_body);
        physics->remove(*this);
    }
    m_body = nullptr;
    for (Collider* collider : attached)
        if (collider->isActiveAndEnabled())
            collider->attach();
}

void Rigidbody::enabled() {
    // A body switched on again, as a pooled one is, is made anew: it then stands in the native world where a new one
    // would, and a play goes the same whether its pools had the body or had to make it. The order of the world's
    // bodies is the order its contacts are solved in.
    if (m_body)
        releaseBody();
    ensureBody();
    m_order = Physics::current().nextSerial();
    teleport();
    // A body enabled again starts as a new one does: awake, with its sleep clock at zero. What it had slept, or
    // nearly slept, before it was disabled would put it and whatever it touches to sleep early.
    wakeUp();
    updateNativeEnabled();
}

void Rigidbody::disabled() {
    if (!m_body)
        return;
    m_body->SetLinearVelocity({0, 0});
    m_body->SetAngularVelocity(0);
    updateNativeEnabled();
}

void Rigidbody::destroyed() {
    m_gone = true;
    if (m_body)
        releaseBody();
}

void Rigidbody::transformChanged() {
    if (!m_body)
        return;
    wakeTouching();
    teleport();
    // A moving body wakes what it meets; a static one must wake it itself.
    if (m_body->GetType() != b2_staticBody)
        m_body->SetAwake(true);
    else
        for (const Collider* collider : m_colliders)
            collider->wakeOverlapping();
}

void Rigidbody::updateNativeEnabled() {
    if (m_body)
        m_body->SetEnabled(m_simulated && isActiveAndEnabled());
}

void Rigidbody::teleport() {
    const Transform& t = transform();
    const Vec2 position = finiteOr(t.position(), {});
    const float degrees = finiteOr(t.rotation(), 0);
    m_body->SetTransform(toB2(position), degrees / kDegreesPerRadian);
    m_baseLocalDegrees = finiteOr(t.localRotation(), 0);
    m_baseRadians = m_body->GetAngle();
    const Object* parent = object().parent();
    m_turnSign = parent && parent->transform().localToWorld().determinant() < 0 ? -1.0f : 1.0f;
    m_previousPosition = m_currentPosition = position;
    m_previousRadians = m_currentRadians = m_body->GetAngle();
    m_showsInterpolated = false;
}

void Rigidbody::showPose(Vec2 position, float radians) {
    const float localDegrees = m_baseLocalDegrees + m_turnSign * (radians - m_baseRadians) * kDegreesPerRadian;
    const Object* parent = object().parent();
    const float parentDegrees = parent ? parent->transform().rotation() : 0;
    transform().setPoseQuietly(position, parentDegrees + localDegrees);
}

void Rigidbody::wakeTouching() {
    for (b2ContactEdge* edge = m_body->GetContactList(); edge; edge = edge->next)
        edge->other->SetAwake(true);
    for (b2JointEdge* edge = m_body->GetJointList(); edge; edge = edge->next)
        edge->other->SetAwake(true);
}

void Rigidbody::applyMass() {
    if (!m_body || m_body->GetType() != b2_dynamicBody)
        return;
    // Fixtures carry no density: the mass is ours to give, spread over the shapes.
    double area = 0, centreX = 0, centreY = 0, inertia = 0;
    for (const Collider* collider : m_colliders) {
        const double weight = m_autoMass ? collider->m_density : 1.0;
        for (const b2Fixture* fixture : collider->m_fixtures) {
            b2MassData shape;
            fixture->GetShape()->ComputeMass(&shape, 1);
            area += weight * shape.mass;
            centreX += weight * shape.mass * shape.center.x;
            centreY += weight * shape.mass * shape.center.y;
            inertia += weight * shape.I;
        }
    }
    b2MassData data;
    data.mass = m_autoMass ? static_cast<float>(area) : m_mass;
    if (!(data.mass > 0))
        data.mass = 1;
    if (area > 0) {
        const double scale = data.mass / area;
        data.center.Set(static_cast<float>(centreX / area), static_cast<float>(centreY / area));
        data.I = static_cast<float>(inertia * scale);
        // The library subtracts the shift to the centre in floats and aborts when nothing positive is left.
        const float central = data.I - data.mass * b2Dot(data.center, data.center);
        if (!(central > kLeastCentralInertiaShare * data.I))
            data.I = 0;
    } else {
        data.center.SetZero();
        data.I = 0;
    }
    m_body->SetMassData(&data);
}

void Rigidbody::setKind(BodyKind kind) {
    if (kind == m_kind)
        return;
    m_kind = kind;
    if (!m_body)
        return;
    m_body->SetType(nativeKind(kind));
    applyMass();
}

void Rigidbody::setSimulated(bool simulated) {
    m_simulated = simulated;
    updateNativeEnabled();
}

float Rigidbody::mass() const {
    if (m_autoMass && m_body && m_body->GetType() == b2_dynamicBody)
        return m_body->GetMass();
    return m_mass;
}

void Rigidbody::setMass(float kilograms) {
    if (!(kilograms > 0) || !finite(kilograms)) {
        log::warning("'{}': a mass of {} kg is not a mass; it stays {} kg", name(), kilograms, m_mass);
        return;
    }
    m_mass = kilograms;
    applyMass();
    wakeUp();
}

void Rigidbody::setUseAutoMass(bool automatic) {
    m_autoMass = automatic;
    applyMass();
    wakeUp();
}

void Rigidbody::setGravityScale(float scale) {
    m_gravityScale = finiteOr(scale, m_gravityScale);
    if (m_body) {
        m_body->SetGravityScale(m_gravityScale);
        wakeUp();
    }
}

Vec2 Rigidbody::velocity() const {
    return m_body ? fromB2(m_body->GetLinearVelocity()) : Vec2{};
}

void Rigidbody::setVelocity(Vec2 metresPerSecond) {
    if (m_body && finite(metresPerSecond))
        m_body->SetLinearVelocity(toB2(metresPerSecond));
}

float Rigidbody::angularVelocity() const {
    return m_body ? m_body->GetAngularVelocity() * kDegreesPerRadian : 0;
}

void Rigidbody::setAngularVelocity(float degreesPerSecond) {
    if (m_body && finite(degreesPerSecond))
        m_body->SetAngularVelocity(degreesPerSecond / kDegreesPerRadian);
}

void Rigidbody::setFreezeRotation(bool frozen) {
    m_freezeRotation = frozen;
    if (!m_body)
        return;
    m_body->SetFixedRotation(frozen);
    applyMass();
    wakeUp();
}

void Rigidbody::setContinuous(bool continuous) {
    m_continuous = continuous;
    if (m_body)
        m_body->SetBullet(continuous);
}

void Rigidbody::setSleepingAllowed(bool allowed) {
    m_sleepingAllowed = allowed;
    if (m_body)
        m_body->SetSleepingAllowed(allowed);
}

bool Rigidbody::isSleeping() const {
    return m_body && m_body->GetType() != b2_staticBody && !m_body->IsAwake();
}

void Rigidbody::wakeUp() {
    if (m_body && m_body->GetType() != b2_staticBody)
        m_body->SetAwake(true);
}

void Rigidbody::addForce(Vec2 force, ForceMode mode) {
    if (!m_body || !m_body->IsEnabled() || m_body->GetType() != b2_dynamicBody || !finite(force))
        return;
    if (mode == ForceMode::Impulse)
        m_body->ApplyLinearImpulseToCenter(toB2(force), true);
    else
        m_body->ApplyForceToCenter(toB2(force), true);
}

Vec2 Rigidbody::position() const {
    return m_body ? fromB2(m_body->GetPosition()) : transform().position();
}

float Rigidbody::rotation() const {
    return m_body ? m_body->GetAngle() * kDegreesPerRadian : transform().rotation();
}

} // namespace tw
