/*
 * Turns collider components into Box2D fixtures and keeps those in step with transforms, bodies
 * and settings. Switching on attaches a collider to the nearest Rigidbody at or above its object,
 * or else to a static body of its own. The rebuild that follows has the subclass describe its
 * geometry to a ColliderShapes, which maps it into the body's frame as circles and convex
 * polygons, and makes one fixture for each piece. New geometry or a changed place on the body runs
 * the rebuild again, while trigger and material changes are written to the fixtures in place.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Log.h"
#include "engine/physics/ConvexPieces.h"
#include "engine/physics/Native.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"

#include <cmath>

namespace tw {

using native::finite;
using native::finiteOr;
using native::toB2;

namespace {

// Creation serials and lives draw from this one counter, so gaps in either sequence are normal.
// The first number handed out is 1, which leaves 0 for a collider that was never switched on.
std::uint64_t s_serials = 0;

/// A circle smaller than this (metres) is no shape.
constexpr float kMinRadiusMetres = 0.001f;
/// A capsule whose segment is shorter than this (metres, the library's linear slop) is a circle.
constexpr float kMinSegmentMetres = 0.005f;
/// An axis scaled below this is scaled to nothing.
constexpr float kVanishedScale = 1e-6f;
/// Body frames that differ by less than this in every entry are the same: rounding must not rebuild a collider.
constexpr float kSameFrame = 1e-5f;

// An entry that is not a number fails its comparison, so such a frame counts as different.
bool nearlyEqual(const Affine& x, const Affine& y) {
    return std::abs(x.a - y.a) < kSameFrame && std::abs(x.b - y.b) < kSameFrame && std::abs(x.c - y.c) < kSameFrame &&
           std::abs(x.d - y.d) < kSameFrame && std::abs(x.tx - y.tx) < kSameFrame && std::abs(x.ty - y.ty) < kSameFrame;
}

// Null when there is no world or it holds no Physics. Teardown goes through here because a
// collider may outlive both.
Physics* livePhysics() {
    return World::exists() ? World::current().findSystem<Physics>() : nullptr;
}

} // namespace

Object& Collision::object() const {
    return collider->object();
}

// Asks the collider at the time of the call, so the answer follows a change of body since the
// query.
Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

// Only for a hit that tests true: an empty one has no collider to dereference.
Object& RaycastHit::object() const {
    return collider->object();
}

// Shapes.

bool ColliderShapes::vanished() const {
    return std::hypot(m_toBody.a, m_toBody.b) < kVanishedScale || std::hypot(m_toBody.c, m_toBody.d) < kVanishedScale;
}

void ColliderShapes::circle(Vec2 centre, float radius) {
    // Geometry bad in its own units is refused and reported; what merely shrinks too far is
    // dropped in silence below. A radius of 0.5 at scale 0.001 becomes 0.0005, under the minimum,
    // and leaves no piece.
    if (!finite(centre) || !finite(radius) || radius < kMinRadiusMetres) {
        m_refused = true;
        return;
    }
    if (vanished())
        return;
    // A circle stays a circle under uneven scale: radius 0.5 at scales 2 and 3 becomes 1.5.
    const float scale = std::max(std::hypot(m_toBody.a, m_toBody.b), std::hypot(m_toBody.c, m_toBody.d));
    const Vec2 at = m_toBody.apply(centre);
    if (radius * scale < kMinRadiusMetres || !finite(at))
        return;
    m_pieces.push_back({.isCircle = true, .centre = at, .radius = radius * scale});
}

void ColliderShapes::polygon(std::span<const Vec2> corners) {
    std::vector<Vec2> mapped;
    mapped.reserve(corners.size());
    for (const Vec2 corner : corners)
        mapped.push_back(m_toBody.apply(corner));
    auto pieces = convexPieces(mapped);
    // The split runs on mapped corners because its limits are in metres on the body. Running it
    // again on the raw corners tells the two failures apart: a 1 by 1 box at scale 0.0005 welds to
    // a point but splits well unscaled, so nothing is reported.
    if (pieces.empty()) {
        // Refused when the geometry itself is bad, not when its scale made it too small.
        if (vanished() || !convexPieces(corners).empty())
            return;
        m_refused = true;
        return;
    }
    for (auto& piece : pieces)
        m_pieces.push_back({.corners = std::move(piece)});
}

void ColliderShapes::capsule(Vec2 a, Vec2 b, float radius) {
    if (!finite(a) || !finite(b) || !finite(radius) || radius < kMinRadiusMetres) {
        m_refused = true;
        return;
    }
    if (vanished())
        return;
    const Vec2 along = b - a;
    // Measured before scaling, and it also keeps a zero vector from being normalized below.
    // circle() applies the scale itself, so it gets the unscaled centre and radius.
    if (along.length() < kMinSegmentMetres) {
        circle((a + b) / 2, radius);
        return;
    }
    // The length of a mapped unit vector is the scale in that direction. An upright capsule of
    // radius 0.25 at scales 2 across and 3 up gets 0.25 * 2 = 0.5.
    const float across = m_toBody.applyVector(along.perpendicular().normalized()).length();
    const float scaledRadius = radius * across;
    const Vec2 start = m_toBody.apply(a), end = m_toBody.apply(b);
    if (scaledRadius < kMinRadiusMetres || !finite(start) || !finite(end))
        return;
    // Pushed directly, since these values are already mapped and circle() would scale them a
    // second time.
    if ((end - start).length() < kMinSegmentMetres) {
        m_pieces.push_back({.isCircle = true, .centre = (start + end) / 2, .radius = scaledRadius});
        return;
    }
    const Vec2 side = (end - start).perpendicular().normalized() * scaledRadius;
    const std::vector<Vec2> box{start - side, end - side, end + side, start + side};
    m_pieces.push_back({.isCircle = true, .centre = start, .radius = scaledRadius});
    m_pieces.push_back({.isCircle = true, .centre = end, .radius = scaledRadius});
    // A scaled radius of 0.001 makes the box 0.002 wide, less than the 0.003 weld distance, so it
    // is left out and the two end circles stand alone.
    if (isSolidPiece(box))
        m_pieces.push_back({.corners = box});
}

// The collider.

Collider::Collider() : m_serial(++s_serials) {}

// Does nothing more if destroyed() ran first, as both flags are false by then. Nothing called here
// may need describe(): the subclass part is already gone.
Collider::~Collider() {
    detach();
    if (m_registered)
        if (Physics* physics = livePhysics())
            physics->remove(*this);
}

void Collider::setTrigger(bool trigger) {
    m_trigger = trigger;
    for (b2Fixture* fixture : m_fixtures)
        fixture->SetSensor(trigger);
}

void Collider::setOffset(Vec2 offset) {
    m_offset = offset;
    geometryChanged();
}

void Collider::setMaterial(const PhysicsMaterial& material) {
    m_material = {std::max(0.0f, finiteOr(material.friction, 0)), std::max(0.0f, finiteOr(material.bounciness, 0))};
    for (b2Fixture* fixture : m_fixtures) {
        fixture->SetFriction(m_material.friction);
        fixture->SetRestitution(m_material.bounciness);
    }
    // Contacts mix the two materials when they begin: those under way mix again, and what rests wakes to feel it.
    if (b2Body* body = nativeBody()) {
        if (body->GetType() != b2_staticBody)
            body->SetAwake(true);
        // The list holds the contacts of the whole body, those of sibling colliders included;
        // mixing these again gives the same values. It must follow the loop above, because a reset
        // reads the fixtures' current values.
        for (b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next) {
            edge->contact->ResetFriction();
            edge->contact->ResetRestitution();
            edge->other->SetAwake(true);
        }
    }
}

void Collider::setDensity(float density) {
    if (!finite(density) || density < 0) {
        log::warning("'{}': a density of {} is not one; it stays {}", name(), density, m_density);
        return;
    }
    // Fixtures never carry this value; without an owner it is just kept until a rebuild on a body
    // calls applyMass.
    m_density = density;
    if (m_owner)
        m_owner->applyMass();
}

// The nearest body wins, and one marked m_gone is passed over so that the search goes on above it.
Rigidbody* Collider::findOwner() const {
    for (const Object* at = &object(); at; at = at->parent())
        if (auto* body = at->get<Rigidbody>(); body && !body->m_gone)
            return body;
    return nullptr;
}

Rigidbody* Collider::attachedRigidbody() const {
    return m_attached ? m_owner : findOwner();
}

// Null while detached, when neither pointer is set.
b2Body* Collider::nativeBody() const {
    return m_owner ? m_owner->m_body : m_stillBody;
}

Object& Collider::frameObject() const {
    return m_owner ? m_owner->object() : object();
}

// The body's frame has position and rotation but no scale, so scale stays in the result and is
// built into the pieces. With the body at (10, 0), unrotated, and this object at (12, 0) with
// scale 2, the local corner (0.5, 0.5) lands at (3, 1).
Affine Collider::computeToBody() const {
    const Transform& frame = frameObject().transform();
    return native::frameAt(frame.position(), frame.rotation()).inverse() * transform().localToWorld();
}

void Collider::enabled() {
    Physics& physics = Physics::current();
    if (!m_registered) {
        physics.add(*this);
        m_registered = true;
    }
    m_life = ++s_serials;
    attach();
}

void Collider::disabled() {
    detach();
}

// Clearing m_registered keeps the destructor from removing the collider again. A mere switch-off
// leaves it registered.
void Collider::destroyed() {
    detach();
    if (m_registered)
        if (Physics* physics = livePhysics())
            physics->remove(*this);
    m_registered = false;
}

void Collider::transformChanged() {
    if (!m_attached)
        return;
    if (findOwner() != m_owner) {
        reattach();
        return;
    }
    // A still body takes the object's own pose, so a plain move leaves m_toBody as it was and
    // keeps the fixtures. wakeOverlapping reads the body's transform and so must come after
    // SetTransform.
    if (m_stillBody) {
        const Transform& t = transform();
        // What rested on it wakes to find it gone; what it moved into, to be pushed.
        for (b2ContactEdge* edge = m_stillBody->GetContactList(); edge; edge = edge->next)
            edge->other->SetAwake(true);
        m_stillBody->SetTransform(toB2(finiteOr(t.position(), {})), finiteOr(t.rotation(), 0) / kDegreesPerRadian);
        wakeOverlapping();
    }
    // Compared with the frame of the last rebuild, not of the last call, so small drifts add up
    // until they count.
    if (!nearlyEqual(computeToBody(), m_toBody))
        rebuild();
}

void Collider::wakeOverlapping() const {
    struct Waker final : b2QueryCallback {
        const b2Body* own;
        bool ReportFixture(b2Fixture* fixture) override {
            if (fixture->GetBody() != own)
                fixture->GetBody()->SetAwake(true);
            return true;
        }
    };
    Physics* physics = livePhysics();
    const b2Body* body = nativeBody();
    if (!physics || !body)
        return;
    Waker waker;
    waker.own = body;
    for (const b2Fixture* fixture : m_fixtures) {
        b2AABB box;
        // Child 0 is the whole shape, as circles and polygons have a single child.
        fixture->GetShape()->ComputeAABB(&box, body->GetTransform(), 0);
        physics->native().QueryAABB(&waker, box);
    }
}

// Clearing m_reported lets new bad geometry warn again, while rebuilds caused by movement stay
// quiet.
void Collider::geometryChanged() {
    m_reported = false;
    if (m_attached)
        rebuild();
}

void Collider::attach() {
    if (m_attached)
        return;
    Physics& physics = Physics::current();
    if (Rigidbody* owner = findOwner()) {
        owner->ensureBody();
        m_owner = owner;
        // Listed before the rebuild below, whose applyMass should find this collider on its owner.
        owner->m_colliders.push_back(this);
    } else {
        const Transform& t = transform();
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = toB2(finiteOr(t.position(), {}));
        def.angle = finiteOr(t.rotation(), 0) / kDegreesPerRadian;
        m_stillBody = physics.native().CreateBody(&def);
    }
    m_attached = true;
    rebuild();
}

void Collider::clearFixtures() {
    if (b2Body* body = nativeBody())
        for (b2Fixture* fixture : m_fixtures)
            body->DestroyFixture(fixture);
    m_fixtures.clear();
}

// Fixtures go first, while nativeBody() can still find their body. Without a live Physics the
// pointers are only dropped. The owner's list loses this collider before applyMass, so its mass is
// worked out without it.
void Collider::detach() {
    if (!m_attached)
        return;
    if (Physics* physics = livePhysics()) {
        clearFixtures();
        if (m_stillBody)
            physics->native().DestroyBody(m_stillBody);
    }
    m_fixtures.clear();
    m_stillBody = nullptr;
    m_attached = false;
    if (Rigidbody* owner = std::exchange(m_owner, nullptr)) {
        std::erase(owner->m_colliders, this);
        owner->applyMass();
    }
}

// Leaves m_life as it is, unlike a switch off and on.
void Collider::reattach() {
    if (!m_attached || findOwner() == m_owner)
        return;
    detach();
    attach();
}

// Must run outside a Box2D step, which locks the world against making or destroying fixtures.
void Collider::rebuild() {
    b2Body* body = nativeBody();
    if (!body)
        return;
    clearFixtures();
    m_toBody = computeToBody();
    ColliderShapes shapes(m_toBody);
    describe(shapes);
    if (shapes.refused() && !m_reported) {
        m_reported = true;
        log::warning("'{}': a collider with no area or with crossing edges touches nothing", name());
    }

    b2FixtureDef def;
    def.friction = m_material.friction;
    def.restitution = m_material.bounciness;
    // The body's mass is set from the shapes by `Rigidbody::applyMass`.
    def.density = 0;
    def.isSensor = m_trigger;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    // CreateFixture clones the shape, so the local shapes may die after each pass.
    for (const ColliderShapes::Piece& piece : shapes.pieces()) {
        if (piece.isCircle) {
            b2CircleShape circle;
            circle.m_p = toB2(piece.centre);
            circle.m_radius = piece.radius;
            def.shape = &circle;
            m_fixtures.push_back(body->CreateFixture(&def));
        } else {
            // Large enough because polygon pieces have passed isSolidPiece, which caps their
            // corners.
            b2Vec2 corners[b2_maxPolygonVertices];
            for (std::size_t i = 0; i < piece.corners.size(); ++i)
                corners[i] = toB2(piece.corners[i]);
            b2PolygonShape polygon;
            polygon.Set(corners, static_cast<int>(piece.corners.size()));
            def.shape = &polygon;
            m_fixtures.push_back(body->CreateFixture(&def));
        }
    }
    m_filteredLayer = object().layer();
    if (m_owner) {
        m_owner->applyMass();
        // An awake body wakes what it touches when the step finds the contact.
        if (body->GetType() != b2_staticBody)
            body->SetAwake(true);
    } else {
        wakeOverlapping();
    }
}

// The shapes.

void BoxCollider::setSize(Vec2 size) {
    m_size = size;
    geometryChanged();
}

// A negative size is harmless to the winding, which convexPieces puts right; a zero side has no
// area and is refused.
void BoxCollider::describe(ColliderShapes& shapes) const {
    const Vec2 half = m_size / 2, centre = offset();
    const Vec2 corners[] = {centre + Vec2{-half.x, -half.y}, centre + Vec2{half.x, -half.y},
                            centre + Vec2{half.x, half.y}, centre + Vec2{-half.x, half.y}};
    shapes.polygon(corners);
}

void CircleCollider::setRadius(float radius) {
    m_radius = radius;
    geometryChanged();
}

void CircleCollider::describe(ColliderShapes& shapes) const {
    shapes.circle(offset(), m_radius);
}

void CapsuleCollider::setSize(Vec2 size) {
    m_size = size;
    geometryChanged();
}

// Size (0.5, 1) gives radius 0.25 and reach 0.25, so the tips lie 0.5 from the centre. Equal sides
// give reach 0, which capsule() turns into a circle.
void CapsuleCollider::describe(ColliderShapes& shapes) const {
    const bool vertical = std::abs(m_size.y) >= std::abs(m_size.x);
    const float radius = (vertical ? m_size.x : m_size.y) / 2;
    const float reach = std::max(0.0f, (vertical ? m_size.y : m_size.x) / 2 - radius);
    const Vec2 half = vertical ? Vec2{0, reach} : Vec2{reach, 0};
    shapes.capsule(offset() - half, offset() + half, radius);
}

void PolygonCollider::setPoints(std::vector<Vec2> points) {
    m_points = std::move(points);
    geometryChanged();
}

// Fewer than three points, as after default construction, are refused and warned about at the
// rebuild.
void PolygonCollider::describe(ColliderShapes& shapes) const {
    std::vector<Vec2> corners;
    corners.reserve(m_points.size());
    for (const Vec2 point : m_points)
        corners.push_back(point + offset());
    shapes.polygon(corners);
}

} // namespace tw
