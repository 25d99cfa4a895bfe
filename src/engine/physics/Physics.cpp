/*
 * Steps the Box2D world along with the scene, tells components about contacts and answers spatial
 * queries. `fixedStep` brings layers and joints up to date, steps the world, writes the body poses
 * to the objects and only then delivers contacts; `beginFrame` and `lateUpdate` switch the shown
 * poses between exact and interpolated ones. `Internals` holds the world, the registered parts and
 * the touching pairs, and merely records contact reports while a step runs. Query results are
 * sorted before one is chosen, because the order in which the library reports fixtures follows its
 * search tree.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Native.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"

#include <algorithm>
#include <optional>

namespace tw {

using native::finite;
using native::fromB2;
using native::toB2;

namespace {

// Solver passes per step: more make stacks and joints stiffer and cost more time. Changing either
// changes how every simulation plays out.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
/// Processor time inside the library's step, over every physics world of the process.
double g_librarySeconds = 0;

/// Rays longer and query shapes larger than this (metres) are cut to it: far beyond any stage.
constexpr float kMaxQueryMetres = 10000;
/// A ray shorter than this (metres) is a point query.
constexpr float kMinRayMetres = 1e-6f;
/// Half the size of the box searched around a point, in metres.
constexpr float kPointSearchMetres = 1e-4f;

// Null when the fixture carries no user data, which callers check. The cast is there because the
// library's accessor is not const.
Collider* colliderOf(const b2Fixture* fixture) {
    return reinterpret_cast<Collider*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

/// A pair of colliders, by the lives of the two (see `Collider::m_life`): a collider switched off and on again
/// makes new pairs.
struct PairKey {
    std::uint64_t low = 0;
    std::uint64_t high = 0;
    // Compares `low` first, then `high`, by the order of declaration: {3, 7} < {3, 9} < {4, 5}.
    // The merges in `collectTouches` and `gather` rely on this one order.
    auto operator<=>(const PairKey&) const = default;
};

bool inMask(const Collider& collider, std::uint32_t mask) {
    return (mask & Layers::bit(collider.object().layer())) != 0;
}

// 0 for an object without a parent, 1 for its child, and so on.
int depthOf(const Object& object) {
    int depth = 0;
    for (const Object* at = object.parent(); at; at = at->parent())
        ++depth;
    return depth;
}

/// Parents first, so that a child body's pose is set in its parent's final frame.
std::vector<Rigidbody*> byDepth(std::vector<Rigidbody*> bodies) {
    // Each depth is worked out once, not at every comparison. The stable sort keeps bodies of
    // equal depth in the order given, and since the list comes in by value, the registered one is
    // neither reordered nor exposed to changes while a caller walks the result.
    std::vector<std::pair<int, Rigidbody*>> keyed;
    keyed.reserve(bodies.size());
    for (Rigidbody* body : bodies)
        keyed.emplace_back(depthOf(body->object()), body);
    std::ranges::stable_sort(keyed, {}, &std::pair<int, Rigidbody*>::first);
    for (std::size_t i = 0; i < keyed.size(); ++i)
        bodies[i] = keyed[i].second;
    return bodies;
}

float lerpRadians(float from, float to, float t) {
    // No wrapping to the shorter way round: the library's angles run on past a full turn, so going
    // from 6.2 to 6.4 at 0.5 gives 6.3, while wrapped angles would spin the body backward.
    return from + (to - from) * t;
}

} // namespace

// The library's side of `Physics`: it owns the world and is its listener and filter. It has to
// stay at one address, since the world keeps plain pointers to it.
struct Physics::Internals final : b2ContactListener, b2ContactFilter, b2DestructionListener {
    explicit Internals(Physics& owner) : physics(owner) { makeWorld(); }

    void makeWorld() {
        // `emplace` destroys a world already there, and with it every body, fixture and joint in
        // it. The new one knows no listeners, so all three are set again.
        world.emplace(toB2(kGravity));
        world->SetContactListener(this);
        world->SetContactFilter(this);
        world->SetDestructionListener(this);
    }

    /// Two colliders touching at the end of a step.
    struct Touch {
        PairKey key;
        /// `first` was made before `second`.
        Handle<Collider> first;
        Handle<Collider> second;
        bool trigger = false;
        /// When it began, counted over all pairs: the order of delivery. 0 while a step's gathering has not placed it.
        std::uint64_t since = 0;
        /// The bodies' velocities before the step resolved the contact.
        Vec2 firstVelocity;
        Vec2 secondVelocity;
        /// Normals point from `second` toward `first`.
        std::vector<ContactPoint> points;
        /// While a step's contacts are gathered: the same pair's touch after that step, or null once it ended.
        Touch* still = nullptr;
    };
    /// The pairs touching after a step: `touches[0, count)` by key, and `order` their indices by `since`. The
    /// entries past `count` are kept for their points' storage, so that a step allocates nothing once warm.
    struct Touching {
        std::vector<Touch> touches;
        std::size_t count = 0;
        std::vector<std::size_t> order;
    };
    // The number of a phase goes to `Component::contactBit`, so reordering these changes which
    // callback is asked about.
    enum class Phase { Enter, Stay, Exit };
    struct Event {
        Phase phase;
        // Points into `gathering` for Enter and Stay, and into `touching` for Exit.
        const Touch* touch;
    };
    /// A touching contact of the library's as a step left it: its pair, and its place in the library's list.
    struct Found {
        PairKey key;
        std::size_t place;
        b2Contact* contact;
        Collider* a;
        Collider* b;
    };
    /// The velocities of a pair's two sides (lower life first) as the step found the contact; the first report of a
    /// step (lowest `place`) counts.
    struct Approach {
        PairKey key;
        std::size_t place;
        Vec2 low;
        Vec2 high;
    };

    // The same key whichever way round the library names the two: lives 7 and 3 give {3, 7} both
    // times.
    static PairKey keyOf(const Collider& a, const Collider& b) {
        return a.m_life < b.m_life ? PairKey{a.m_life, b.m_life} : PairKey{b.m_life, a.m_life};
    }

    // Takes the place of the library's own category and mask test, so the filter data of the
    // fixtures plays no part. The library keeps the answer for an existing contact until the
    // fixture is refiltered, hence the `Refilter` calls after layer changes.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        const Collider* first = colliderOf(a);
        const Collider* second = colliderOf(b);
        return first && second && physics.layersCollide(first->object().layer(), second->object().layer());
    }

    // Runs inside the step, after new overlaps are found and before the solver changes velocities,
    // which is the last chance to see how fast the two approached. The world is locked here, so it
    // only takes notes.
    void PreSolve(b2Contact* contact, const b2Manifold*) override {
        const Collider* a = colliderOf(contact->GetFixtureA());
        const Collider* b = colliderOf(contact->GetFixtureB());
        if (!a || !b)
            return;
        Vec2 va = fromB2(contact->GetFixtureA()->GetBody()->GetLinearVelocity());
        Vec2 vb = fromB2(contact->GetFixtureB()->GetBody()->GetLinearVelocity());
        // Puts the velocities in the key's order: if A has life 9 and B has life 4, B's velocity
        // becomes `low`.
        if (a->m_life > b->m_life)
            std::swap(va, vb);
        // The first report of a step wins: a contact found again by continuous detection is already under way.
        approaches.push_back({keyOf(*a, *b), approaches.size(), va, vb});
    }

    // Called when a joint dies because one of its bodies was destroyed, not for a direct
    // `DestroyJoint`. Without it `m_native` would dangle and the next `release` would destroy the
    // joint twice.
    void SayGoodbye(b2Joint* joint) override {
        if (auto* owner = reinterpret_cast<Joint*>(joint->GetUserData().pointer)) {
            owner->m_native = nullptr;
            owner->m_dirty = true;
        }
    }

    // Likewise for fixtures that go down with their body: the collider must not keep pointers to
    // them.
    void SayGoodbye(b2Fixture* fixture) override {
        if (Collider* collider = colliderOf(fixture))
            std::erase(collider->m_fixtures, fixture);
    }

    // A collider without a body, or whose body has no native one, counts as standing still.
    static Vec2 velocityOf(const Collider& collider) {
        const Rigidbody* body = collider.m_owner;
        return body && body->m_body ? fromB2(body->m_body->GetLinearVelocity()) : Vec2{};
    }

    void gather();
    void collectTouches();
    void deliver(const Event& event);
    void deliverSide(const Event& event, Collider& own, Collider& other, bool ownIsFirst);

    Physics& physics;
    std::optional<b2World> world;
    // Registered parts, not owned: each has to be removed before it dies. The order matters, as
    // joints are synced and poses of equal depth written in list order.
    std::vector<Rigidbody*> bodies;
    std::vector<Collider*> colliders;
    std::vector<Joint*> joints;
    /// After the last step, and the one being gathered; they change places once a step's contacts are told.
    Touching touching;
    Touching gathering;
    /// Reports of the step under way, and what a gathering finds: kept to reuse their storage.
    std::vector<Approach> approaches;
    std::vector<Found> found;
    std::vector<Event> events;
    std::uint64_t nextSince = 0;
};

// Builds `gathering` from the world's contact list, one touch per pair of colliders, sorted by
// key. `since` stays 0 and `order` empty, for `gather` to fill in by comparing with the last step.
void Physics::Internals::collectTouches() {
    // The touching contacts by pair, each pair's in the order of the library's list, which decides the order of their
    // points.
    found.clear();
    for (b2Contact* contact = world->GetContactList(); contact; contact = contact->GetNext()) {
        if (!contact->IsTouching() || !contact->IsEnabled())
            continue;
        Collider* a = colliderOf(contact->GetFixtureA());
        Collider* b = colliderOf(contact->GetFixtureB());
        if (a && b)
            found.push_back({keyOf(*a, *b), found.size(), contact, a, b});
    }
    // The place breaks ties, so the result is fully determined even though the sort is not stable.
    const auto byKeyThenPlace = [](const auto& one, const auto& other) {
        return one.key != other.key ? one.key < other.key : one.place < other.place;
    };
    std::ranges::sort(found, byKeyThenPlace);
    std::ranges::sort(approaches, byKeyThenPlace);

    Touching& now = gathering;
    now.count = 0;
    now.order.clear();
    auto approach = approaches.begin();
    for (std::size_t i = 0; i < found.size(); ++i) {
        const Found& one = found[i];
        Collider* a = one.a;
        Collider* b = one.b;
        const bool aFirst = a->m_life < b->m_life;
        // A collider may have several fixtures, so a pair may have several contacts. Sorting put
        // them side by side: two pieces resting on one floor with two points each give two entries
        // with one key, and so one touch with four points.
        if (i == 0 || found[i - 1].key != one.key) {
            if (now.count == now.touches.size())
                now.touches.emplace_back();
            // Slots are reused from earlier steps, so every field that is not overwritten below
            // would carry old data; the points are cleared rather than freed to keep their
            // storage.
            Touch& touch = now.touches[now.count++];
            touch.key = one.key;
            touch.first = aFirst ? a : b;
            touch.second = aFirst ? b : a;
            touch.trigger = a->isTrigger() || b->isTrigger();
            touch.since = 0;
            touch.points.clear();
            // Both lists are sorted by key, so this only moves forward. It skips reports of pairs
            // no longer touching and stops at the lowest place of this key, the first report of
            // the step.
            while (approach != approaches.end() && approach->key < one.key)
                ++approach;
            if (approach != approaches.end() && approach->key == one.key) {
                touch.firstVelocity = approach->low;
                touch.secondVelocity = approach->high;
            } else {
                // No report came: the library calls `PreSolve` neither for sensors nor for
                // contacts it did not update, such as those between sleeping bodies. The
                // velocities after the step stand in.
                touch.firstVelocity = velocityOf(aFirst ? *a : *b);
                touch.secondVelocity = velocityOf(aFirst ? *b : *a);
            }
        }
        Touch& touch = now.touches[now.count - 1];
        // Triggers carry no points; the library computes no manifold for sensors.
        if (touch.trigger)
            continue;
        b2WorldManifold manifold;
        one.contact->GetWorldManifold(&manifold);
        // The library's normal points from fixture A to fixture B.
        const Vec2 normal = aFirst ? -fromB2(manifold.normal) : fromB2(manifold.normal);
        // World points and separations come from the world manifold, impulses only from the local
        // one; both use the same point index.
        const b2Manifold& local = *one.contact->GetManifold();
        for (int point = 0; point < local.pointCount; ++point)
            touch.points.push_back({fromB2(manifold.points[point]), normal, manifold.separations[point],
                                    local.points[point].normalImpulse});
    }
    approaches.clear();
}

// Compares the pairs touching now with those of the last step, turns the difference into events
// and delivers them. Say {1, 3} began before {1, 2}, and now {1, 2} and {2, 3} touch: the events
// are Exit {1, 3}, Stay {1, 2}, Enter {2, 3}.
void Physics::Internals::gather() {
    collectTouches();
    Touching& now = gathering;
    // Delivered by when each pair began: the pairs that went on and those that ended in the order of the last step,
    // then those that began in this one, by pair.
    for (std::size_t before = 0, after = 0; before < touching.count; ++before) {
        Touch& touch = touching.touches[before];
        while (after < now.count && now.touches[after].key < touch.key)
            ++after;
        // The pointer stays good because `gathering` no longer grows once `collectTouches` has
        // returned.
        touch.still = after < now.count && now.touches[after].key == touch.key ? &now.touches[after] : nullptr;
    }
    events.clear();
    for (const std::size_t index : touching.order) {
        Touch& before = touching.touches[index];
        if (Touch* still = before.still) {
            still->since = before.since;
            // Turns the pointer back into an index, as `order` must still be right after the two
            // sets change places.
            now.order.push_back(static_cast<std::size_t>(still - now.touches.data()));
            events.push_back({Phase::Stay, still});
        } else if (before.first && before.second) {
            // The points belong to the last step and no longer hold, so an Exit has none; its
            // velocities are those of now.
            before.points.clear();
            before.firstVelocity = velocityOf(*before.first);
            before.secondVelocity = velocityOf(*before.second);
            events.push_back({Phase::Exit, &before});
        }
    }
    for (std::size_t index = 0; index < now.count; ++index)
        if (Touch& touch = now.touches[index]; touch.since == 0) {
            // Counting up before use makes the first value 1, which keeps 0 free as the mark of a
            // pair not yet placed.
            touch.since = ++nextSince;
            now.order.push_back(index);
            events.push_back({Phase::Enter, &touch});
        }
    // The callbacks cannot start another step, so the touches that the events point at hold until the end.
    for (const Event& event : events)
        deliver(event);
    // This step's set becomes the one to compare with next time, and the old one lends its storage
    // to the next gathering.
    std::swap(touching, gathering);
}

void Physics::Internals::deliver(const Event& event) {
    // The handles are read afresh for the second side, since a callback on the first may have
    // destroyed either collider.
    for (const bool firstSide : {true, false}) {
        Collider* first = event.touch->first.get();
        Collider* second = event.touch->second.get();
        if (!first || !second)
            return;
        // A contact with a collider switched off meanwhile (by an earlier callback) is over; only its end is told.
        if (event.phase != Phase::Exit && (!first->m_live || !second->m_live))
            return;
        if (firstSide)
            deliverSide(event, *first, *second, true);
        else
            deliverSide(event, *second, *first, false);
    }
}

// Tells one side of a touch about the other. The listeners are the components on the collider's
// object and, when the body sits on a different object, those on the body's object as well;
// comparing the two avoids telling one object twice.
void Physics::Internals::deliverSide(const Event& event, Collider& own, Collider& other, bool ownIsFirst) {
    Object* targets[2] = {&own.object(), nullptr};
    if (Rigidbody* body = own.attachedRigidbody(); body && &body->object() != &own.object())
        targets[1] = &body->object();
    // Most sides have no component with this callback (walls, props): they cost no more than this look.
    const std::uint16_t quiet = Component::contactBit(static_cast<int>(event.phase), event.touch->trigger);
    const auto listens = [&](const Object* target) {
        // Only decides whether the side is worth the work below. Once one component listens, all
        // live components of both targets are called, the quiet ones too.
        return target && std::ranges::any_of(target->components(), [&](const auto& component) {
                   return component->m_live && (component->m_quiet & quiet) == 0;
               });
    };
    if (!listens(targets[0]) && !listens(targets[1]))
        return;
    Collision collision;
    if (!event.touch->trigger) {
        collision.collider = &other;
        collision.rigidbody = other.attachedRigidbody();
        collision.ownCollider = &own;
        collision.ownRigidbody = own.attachedRigidbody();
        const Vec2 ownVelocity = ownIsFirst ? event.touch->firstVelocity : event.touch->secondVelocity;
        const Vec2 otherVelocity = ownIsFirst ? event.touch->secondVelocity : event.touch->firstVelocity;
        // Seen from the receiving side: if it moves at (3, 0) toward a wall at rest, this is (-3,
        // 0).
        collision.relativeVelocity = otherVelocity - ownVelocity;
        collision.contacts = event.touch->points;
        // Stored normals point toward `first`. Turning them for the second side makes normals
        // point from the other collider toward the receiver on both sides.
        if (!ownIsFirst)
            for (ContactPoint& point : collision.contacts)
                point.normal = -point.normal;
    }

    // Callbacks may destroy the other collider, and the reference `other` could not show that; the
    // handle does.
    const Handle<Collider> otherHandle = &other;
    for (Object* target : targets) {
        if (!target)
            continue;
        // A snapshot, because a callback may add or remove components and so upset a walk over the
        // live list. Handles let those destroyed meanwhile be skipped.
        std::vector<Handle<Component>> components;
        for (const auto& component : target->components())
            components.emplace_back(component.get());
        for (const Handle<Component>& handle : components) {
            // Without the other collider there is nothing left to tell, so the second target is
            // passed over too. A receiver that went inactive ends only its own turn.
            if (!otherHandle)
                return;
            if (target->isDestroying() || !target->activeInHierarchy())
                break;
            Component* component = handle.get();
            if (!component || !component->m_live || component->m_destroying)
                continue;
            const bool trigger = event.touch->trigger;
            switch (event.phase) {
            case Phase::Enter:
                if (trigger)
                    World::guardedCall(*component, "triggerEnter", [&] { component->triggerEnter(other); });
                else
                    World::guardedCall(*component, "collisionEnter", [&] { component->collisionEnter(collision); });
                break;
            case Phase::Stay:
                if (trigger)
                    World::guardedCall(*component, "triggerStay", [&] { component->triggerStay(other); });
                else
                    World::guardedCall(*component, "collisionStay", [&] { component->collisionStay(collision); });
                break;
            case Phase::Exit:
                if (trigger)
                    World::guardedCall(*component, "triggerExit", [&] { component->triggerExit(other); });
                else
                    World::guardedCall(*component, "collisionExit", [&] { component->collisionExit(collision); });
                break;
            }
        }
    }
}

Physics::Physics() : m_internals(std::make_unique<Internals>(*this)) {
    // Every layer collides with every layer until told otherwise.
    m_matrix.fill(Layers::kEverything);
}

// Defined here because destroying the `unique_ptr` needs the full type of `Internals`.
Physics::~Physics() = default;

Physics& Physics::current() {
    return World::current().system<Physics>();
}

b2World& Physics::native() {
    return *m_internals->world;
}

// Replaces the world with a fresh one that has the same bodies in the same motion. It first reads
// what must survive, then clears all pointers into the old world, and only after that destroys it.
// Contact impulses and other solver state of the old world are lost.
void Physics::restart() {
    Internals& in = *m_internals;
    struct Motion {
        Rigidbody* body;
        b2Vec2 position;
        float angle;
        b2Vec2 velocity;
        float spin;
        bool awake;
    };
    std::vector<Motion> motions;
    for (Rigidbody* body : in.bodies)
        if (const b2Body* native = body->m_body)
            motions.push_back({body, native->GetPosition(), native->GetAngle(), native->GetLinearVelocity(),
                               native->GetAngularVelocity(), native->IsAwake()});
    // Noted now because the flags are cleared below; only colliders attached before are attached
    // again.
    std::vector<Collider*> attached;
    for (Collider* collider : in.colliders)
        if (collider->m_attached)
            attached.push_back(collider);
    // In the order they were last switched on, which a stage's build decides, rather than the order they were first
    // made, which depends on what the pools had made before.
    std::ranges::stable_sort(motions, {}, [](const Motion& motion) { return motion.body->m_order; });
    std::ranges::stable_sort(attached, {}, [](const Collider* collider) { return collider->m_life; });
    // Sorted in place, unlike the other two: `fixedStep` syncs joints in list order, so this
    // decides the order in which they are made.
    std::ranges::stable_sort(in.joints, {}, [](const Joint* joint) { return joint->m_life; });
    // The old world goes with all it holds, telling no one: every part forgets its pieces and is made again below.
    for (Rigidbody* body : in.bodies) {
        body->m_body = nullptr;
        body->m_colliders.clear();
    }
    for (Collider* collider : in.colliders) {
        collider->m_fixtures.clear();
        collider->m_stillBody = nullptr;
        collider->m_owner = nullptr;
        collider->m_attached = false;
    }
    for (Joint* joint : in.joints) {
        joint->m_native = nullptr;
        joint->m_dirty = true;
    }
    // Reports about the old world must not reach the next gathering. `touching` is kept, so a pair
    // with unchanged keys that still touches gets a Stay and not a second Enter.
    in.approaches.clear();
    in.makeWorld();
    // Bodies come before colliders, so that the fixtures have bodies to go on.
    for (const Motion& motion : motions)
        motion.body->remake(*in.world, fromB2(motion.position), motion.angle, fromB2(motion.velocity), motion.spin);
    for (Collider* collider : attached)
        collider->attach();
    // Sleep comes last, once the body has its colliders again. Putting a body to sleep also zeroes
    // its velocity.
    for (const Motion& motion : motions)
        if (!motion.awake)
            motion.body->m_body->SetAwake(false);
    // The joints are made again at the next step, as after any change.
}

void Physics::add(Rigidbody& body) {
    // The place in the order that `restart` sorts bodies by, from the same counter as the serials
    // of joints.
    body.m_order = nextSerial();
    m_internals->bodies.push_back(&body);
}

void Physics::remove(Rigidbody& body) {
    std::erase(m_internals->bodies, &body);
}

void Physics::add(Collider& collider) {
    m_internals->colliders.push_back(&collider);
}

void Physics::remove(Collider& collider) {
    std::erase(m_internals->colliders, &collider);
}

void Physics::add(Joint& joint) {
    m_internals->joints.push_back(&joint);
}

void Physics::remove(Joint& joint) {
    std::erase(m_internals->joints, &joint);
}

void Physics::reattachColliders(Object& root) {
    for (Collider* collider : root.getAllInChildren<Collider>(true))
        collider->reattach();
}

void Physics::setLayersCollide(int a, int b, bool collide) {
    // Also guards the indexing below: a number without a layer bit must not reach `m_matrix`.
    if (Layers::bit(a) == 0 || Layers::bit(b) == 0) {
        log::warning("physics: there are no layers {} and {}", a, b);
        return;
    }
    if (collide) {
        // Both rows are set to keep the matrix symmetric, as `layersCollide` reads only the row of
        // its first argument. For layers 2 and 5, row 2 gets the bit of 5 and row 5 the bit of 2.
        m_matrix[a] |= Layers::bit(b);
        m_matrix[b] |= Layers::bit(a);
    } else {
        m_matrix[a] &= ~Layers::bit(b);
        m_matrix[b] &= ~Layers::bit(a);
    }
    // Existing contacts keep their earlier answer until refiltered, so without this, touching
    // colliders would go on as before.
    for (Collider* collider : m_internals->colliders)
        for (b2Fixture* fixture : collider->m_fixtures)
            fixture->Refilter();
}

void Physics::setLayersCollide(std::string_view a, std::string_view b, bool collide) {
    const int first = Layers::byName(a), second = Layers::byName(b);
    if (first < 0 || second < 0) {
        // If both names are unknown, only the first is reported.
        log::warning("physics: no layer is named '{}'", first < 0 ? a : b);
        return;
    }
    setLayersCollide(first, second, collide);
}

bool Physics::layersCollide(int a, int b) const {
    return Layers::bit(a) != 0 && (m_matrix[a] & Layers::bit(b)) != 0;
}

// Finds layer changes by comparing with the layer last filtered, so changing an object's layer
// needs no call to physics. Fixtures are refiltered only where it differs, which spares the
// library needless pair searches.
void Physics::refilterChangedLayers() {
    for (Collider* collider : m_internals->colliders) {
        const int layer = collider->object().layer();
        if (layer == collider->m_filteredLayer)
            continue;
        collider->m_filteredLayer = layer;
        for (b2Fixture* fixture : collider->m_fixtures)
            fixture->Refilter();
    }
}

// Undoes the interpolation of the last `lateUpdate`, so that code running in the frame sees the
// pose the simulation holds. Parents go first, because moving a parent afterward would carry its
// children off their poses.
void Physics::beginFrame() {
    for (Rigidbody* body : byDepth(m_internals->bodies))
        if (body->m_showsInterpolated) {
            body->m_showsInterpolated = false;
            body->showPose(body->m_currentPosition, body->m_currentRadians);
        }
}

double Physics::librarySeconds() {
    return g_librarySeconds;
}

void Physics::fixedStep() {
    // Before the step, so that a layer changed since the last one already counts in it.
    refilterChangedLayers();
    // Walks a copy, so the list may change while a joint syncs.
    for (Joint* joint : std::vector(m_internals->joints))
        joint->sync(*m_internals->world);
    m_internals->approaches.clear();
    // Measured only, never read by the game: a run stays the same for the same seed and input.
    const double started = processorSeconds();
    m_internals->world->Step(Time::kFixedStep, kVelocityIterations, kPositionIterations);
    g_librarySeconds += processorSeconds() - started;
    // Poses are written before the contacts are told, so callbacks find the objects where the step
    // left them.
    writePoses();
    gatherContacts();
}

void Physics::writePoses() {
    std::vector<Rigidbody*> moved;
    for (Rigidbody* body : m_internals->bodies) {
        // Done for every body, even those skipped below: once a body stops, previous and current
        // become equal and `lateUpdate` leaves it alone.
        body->m_previousPosition = body->m_currentPosition;
        body->m_previousRadians = body->m_currentRadians;
        const b2Body* native = body->m_body;
        // Static bodies are not moved by the simulation, so their objects keep the pose the scene
        // gave them; so do those of disabled bodies.
        if (!native || !native->IsEnabled() || native->GetType() == b2_staticBody)
            continue;
        const Vec2 position = fromB2(native->GetPosition());
        const float radians = native->GetAngle();
        // A resting body writes nothing, which saves transform updates for everything under it.
        if (position == body->m_currentPosition && radians == body->m_currentRadians)
            continue;
        body->m_currentPosition = position;
        body->m_currentRadians = radians;
        // Collected first and shown afterward, so that the sort by depth covers only the bodies
        // that moved.
        moved.push_back(body);
    }
    for (Rigidbody* body : byDepth(std::move(moved))) {
        body->m_showsInterpolated = false;
        body->showPose(body->m_currentPosition, body->m_currentRadians);
    }
}

void Physics::gatherContacts() {
    m_internals->gather();
}

// Shows interpolating bodies between their last two steps: from x = 2 to x = 3 with a fraction of
// 0.25 the object stands at 2.25. Only the shown pose changes; the body stays at the current one,
// and the flag lets `beginFrame` put it back.
void Physics::lateUpdate() {
    const float fraction = World::current().stepFraction();
    for (Rigidbody* body : byDepth(m_internals->bodies)) {
        if (!body->m_interpolate || !body->m_body || !body->m_body->IsEnabled())
            continue;
        if (body->m_previousPosition == body->m_currentPosition && body->m_previousRadians == body->m_currentRadians)
            continue;
        body->showPose(Vec2::lerp(body->m_previousPosition, body->m_currentPosition, fraction),
                       lerpRadians(body->m_previousRadians, body->m_currentRadians, fraction));
        body->m_showsInterpolated = true;
    }
}

// Queries.

std::vector<Collider*> Physics::pointOverlaps(Vec2 point, std::uint32_t mask, bool all) {
    if (!finite(point))
        return {};
    struct Search final : b2QueryCallback {
        b2Vec2 point;
        std::uint32_t mask;
        std::vector<Collider*> found;
        bool ReportFixture(b2Fixture* fixture) override {
            Collider* collider = colliderOf(fixture);
            // The tree compares only boxes, so the exact test is needed. A collider with several
            // fixtures under the point is listed once.
            if (collider && inMask(*collider, mask) && fixture->TestPoint(point) &&
                std::ranges::find(found, collider) == found.end())
                found.push_back(collider);
            // Goes on even when one result is wanted: the first fixture reported need not belong
            // to the earliest collider.
            return true;
        }
    } search;
    search.point = toB2(point);
    search.mask = mask;
    b2AABB box;
    box.lowerBound = toB2(point - Vec2{kPointSearchMetres, kPointSearchMetres});
    box.upperBound = toB2(point + Vec2{kPointSearchMetres, kPointSearchMetres});
    m_internals->world->QueryAABB(&search, box);
    return inCreationOrder(std::move(search.found), all);
}

// Sorts by serial, then keeps the lowest unless all are wanted. With serials 8, 3 and 5 found, a
// single query answers 3, whatever the order of the search.
std::vector<Collider*> Physics::inCreationOrder(std::vector<Collider*> found, bool all) {
    std::ranges::sort(found, {}, [](const Collider* c) { return c->m_serial; });
    if (!all && found.size() > 1)
        found.resize(1);
    return found;
}

namespace {

/// Colliders whose pieces overlap the shape.
std::vector<Collider*> shapeOverlaps(b2World& world, const b2Shape& shape, std::uint32_t mask) {
    // The shape is already placed in world coordinates, so its own transform is the identity and
    // only the fixture's body brings one.
    struct Search final : b2QueryCallback {
        const b2Shape* shape;
        b2Transform identity;
        std::uint32_t mask;
        std::vector<Collider*> found;
        bool ReportFixture(b2Fixture* fixture) override {
            Collider* collider = colliderOf(fixture);
            // Cheap tests first: the mask and the list spare the exact overlap test for colliders
            // that are out or already in.
            if (collider && inMask(*collider, mask) && std::ranges::find(found, collider) == found.end() &&
                b2TestOverlap(shape, 0, fixture->GetShape(), 0, identity, fixture->GetBody()->GetTransform()))
                found.push_back(collider);
            return true;
        }
    } search;
    search.shape = &shape;
    search.identity.SetIdentity();
    search.mask = mask;
    b2AABB box;
    b2Transform identity;
    identity.SetIdentity();
    shape.ComputeAABB(&box, identity, 0);
    world.QueryAABB(&search, box);
    return search.found;
}

} // namespace

std::vector<Collider*> Physics::circleOverlaps(Vec2 centre, float radius, std::uint32_t mask, bool all) {
    if (!finite(centre) || !finite(radius))
        return {};
    // Covers zero and negative radii as well, which a circle shape could not represent.
    if (radius <= kPointSearchMetres)
        return pointOverlaps(centre, mask, all);
    b2CircleShape circle;
    circle.m_p = toB2(centre);
    circle.m_radius = std::min(radius, kMaxQueryMetres);
    return inCreationOrder(shapeOverlaps(*m_internals->world, circle, mask), all);
}

std::vector<Collider*> Physics::boxOverlaps(Vec2 centre, Vec2 size, float degrees, std::uint32_t mask, bool all) {
    if (!finite(centre) || !finite(size) || !finite(degrees))
        return {};
    // The sign of a size makes no difference: a width of -4 searches the same box as 4.
    const float halfWidth = std::min(std::abs(size.x) / 2, kMaxQueryMetres);
    const float halfHeight = std::min(std::abs(size.y) / 2, kMaxQueryMetres);
    if (halfWidth <= kPointSearchMetres && halfHeight <= kPointSearchMetres)
        return pointOverlaps(centre, mask, all);
    b2PolygonShape box;
    // A box flat in one direction is thickened, since the library needs a polygon with area: size
    // (4, 0) gives half sizes 2 and 0.0001.
    box.SetAsBox(std::max(halfWidth, kPointSearchMetres), std::max(halfHeight, kPointSearchMetres), toB2(centre),
                 degrees / kDegreesPerRadian);
    return inCreationOrder(shapeOverlaps(*m_internals->world, box, mask), all);
}

// Gathers at most one hit per collider, the nearest, and sorts by distance. Colliders around the
// origin need a point query of their own, because the library's ray cast does not report a shape
// it starts inside.
std::vector<RaycastHit> Physics::castRay(Vec2 origin, Vec2 direction, float distance, std::uint32_t mask, bool all) {
    // An infinite distance is allowed and cut to the limit below; only NaN is refused.
    if (!finite(origin) || !finite(direction) || std::isnan(distance))
        return {};
    // Makes distance count in metres whatever the length of the direction: (3, 4) with distance 10
    // ends 6 right and 8 up.
    const Vec2 unit = direction.normalized();
    std::vector<RaycastHit> hits;
    if (unit == Vec2{} || distance < kMinRayMetres) {
        for (Collider* collider : pointOverlaps(origin, mask, all))
            hits.push_back({.collider = collider, .point = origin});
        return hits;
    }
    distance = std::min(distance, kMaxQueryMetres);
    // All of them, even for a single result, so that the callback can recognise every collider the
    // ray starts in. Having no surface point, they get a normal facing back along the ray.
    for (Collider* collider : pointOverlaps(origin, mask, true))
        hits.push_back({.collider = collider, .point = origin, .normal = -unit});

    struct Cast final : b2RayCastCallback {
        std::uint32_t mask;
        std::vector<RaycastHit>* hits;
        // How many entries at the front of `hits` come from the point query. New hits go behind
        // them, so an index below this means the ray began in that collider.
        std::size_t inside;
        float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
            Collider* collider = colliderOf(fixture);
            // -1 has the library ignore this fixture and go on.
            if (!collider || !inMask(*collider, mask))
                return -1;
            // Another piece of a collider the ray starts in may still be hit farther on; the hit
            // at the origin stands.
            auto known = std::ranges::find(*hits, collider, &RaycastHit::collider);
            if (known - hits->begin() < static_cast<std::ptrdiff_t>(inside))
                return 1;
            if (known == hits->end())
                hits->push_back(
                    {.collider = collider, .point = fromB2(point), .normal = fromB2(normal), .fraction = fraction});
            else if (fraction < known->fraction)
                *known = {.collider = collider, .point = fromB2(point), .normal = fromB2(normal), .fraction = fraction};
            // 1 keeps the ray at full length. Cutting it at the nearest hit could lose a collider
            // at the same distance, and the tie is settled by serial below.
            return 1;
        }
    } cast;
    cast.mask = mask;
    cast.hits = &hits;
    cast.inside = hits.size();
    m_internals->world->RayCast(&cast, toB2(origin), toB2(origin + unit * distance));
    // Fractions are of the cut length: 0.25 on a 20 metre ray is 5 metres.
    for (RaycastHit& hit : hits)
        hit.distance = hit.fraction * distance;
    std::ranges::sort(hits, [](const RaycastHit& a, const RaycastHit& b) {
        return a.fraction != b.fraction ? a.fraction < b.fraction : a.collider->m_serial < b.collider->m_serial;
    });
    if (!all && hits.size() > 1)
        hits.resize(1);
    return hits;
}

RaycastHit Physics::raycast(Vec2 origin, Vec2 direction, float distance, std::uint32_t mask) {
    auto hits = current().castRay(origin, direction, distance, mask, false);
    // A miss gives a default hit.
    return hits.empty() ? RaycastHit{} : hits.front();
}

std::vector<RaycastHit> Physics::raycastAll(Vec2 origin, Vec2 direction, float distance, std::uint32_t mask) {
    return current().castRay(origin, direction, distance, mask, true);
}

Collider* Physics::overlapPoint(Vec2 point, std::uint32_t mask) {
    auto found = current().pointOverlaps(point, mask, false);
    return found.empty() ? nullptr : found.front();
}

std::vector<Collider*> Physics::overlapPointAll(Vec2 point, std::uint32_t mask) {
    return current().pointOverlaps(point, mask, true);
}

Collider* Physics::overlapCircle(Vec2 centre, float radius, std::uint32_t mask) {
    auto found = current().circleOverlaps(centre, radius, mask, false);
    return found.empty() ? nullptr : found.front();
}

std::vector<Collider*> Physics::overlapCircleAll(Vec2 centre, float radius, std::uint32_t mask) {
    return current().circleOverlaps(centre, radius, mask, true);
}

Collider* Physics::overlapBox(Vec2 centre, Vec2 size, float degrees, std::uint32_t mask) {
    auto found = current().boxOverlaps(centre, size, degrees, mask, false);
    return found.empty() ? nullptr : found.front();
}

std::vector<Collider*> Physics::overlapBoxAll(Vec2 centre, Vec2 size, float degrees, std::uint32_t mask) {
    return current().boxOverlaps(centre, size, degrees, mask, true);
}

} // namespace tw
