#pragma once

#include "engine/core/Math.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class b2World;

namespace tw {

class Collider;
class Joint;
class Rigidbody;

/// The physics of a world: bodies, colliders and joints step together every 0.02 s under gravity of 9.81 m/s² down.
///
/// After each step the contacts of the step are delivered, once for each pair of colliders, to the components of
/// both sides: pairs in the order they began touching, within a pair the collider made first hears first. A pair
/// reports `collisionEnter` (or `triggerEnter` when one side is a trigger) in the step it begins, the Stay callback in
/// every later step, and Exit in the step it ends. Only live components hear, and none of an object being destroyed.
/// A pair whose collider was destroyed ends without a word.
///
/// Queries see the colliders that take part, triggers included, on the layers of the mask.
class Physics final : public WorldSystem {
public:
    static constexpr Vec2 kGravity{0, -9.81f};

    Physics();
    ~Physics() override;

    /// The physics of the current world.
    static Physics& current();

    // Which layers collide; all do at first. Queries ignore this and take masks.
    void setLayersCollide(int a, int b, bool collide);
    /// By the names of `Layers`; an unknown name is logged and changes nothing.
    void setLayersCollide(std::string_view a, std::string_view b, bool collide);
    bool layersCollide(int a, int b) const;

    /// Makes every body, collider and joint again, in the order they were first made, in a new world of the library,
    /// keeping their poses, speeds and sleep. The library's inner order (of its shape tree and contacts) follows all
    /// it went through, and decides the order in which contacts are solved: after this, what happens no longer
    /// depends on what the world held before. Touches under way go on without a new Enter.
    void restart();

    /// The first collider on the ray, within `distance` of `origin`. A collider holding the origin is hit at
    /// distance 0. A ray with no direction, or no length, is a point query at the origin.
    static RaycastHit raycast(Vec2 origin, Vec2 direction, float distance, std::uint32_t mask = Layers::kEverything);
    /// Every collider on the ray, nearest first.
    static std::vector<RaycastHit> raycastAll(Vec2 origin, Vec2 direction, float distance,
                                              std::uint32_t mask = Layers::kEverything);

    // Overlap tests. A single answer is the collider made first; lists come in creation order.
    static Collider* overlapPoint(Vec2 point, std::uint32_t mask = Layers::kEverything);
    static std::vector<Collider*> overlapPointAll(Vec2 point, std::uint32_t mask = Layers::kEverything);
    static Collider* overlapCircle(Vec2 centre, float radius, std::uint32_t mask = Layers::kEverything);
    static std::vector<Collider*> overlapCircleAll(Vec2 centre, float radius, std::uint32_t mask = Layers::kEverything);
    /// A box of that size turned by `degrees` about its centre.
    static Collider* overlapBox(Vec2 centre, Vec2 size, float degrees, std::uint32_t mask = Layers::kEverything);
    static std::vector<Collider*> overlapBoxAll(Vec2 centre, Vec2 size, float degrees,
                                                std::uint32_t mask = Layers::kEverything);

    void beginFrame() override;
    void fixedStep() override;
    void lateUpdate() override;

    /// Processor seconds spent inside the physics library's own step since the program began, for the benchmark.
    static double librarySeconds();

private:
    friend class Collider;
    friend class Rigidbody;
    friend class Joint;
    struct Internals;

    b2World& native();
    void add(Rigidbody& body);
    void remove(Rigidbody& body);
    void add(Collider& collider);
    void remove(Collider& collider);
    void add(Joint& joint);
    void remove(Joint& joint);
    /// Every collider under `root` finds its body anew.
    void reattachColliders(Object& root);
    std::uint64_t nextSerial() { return ++m_serials; }

    std::vector<RaycastHit> castRay(Vec2 origin, Vec2 direction, float distance, std::uint32_t mask, bool all);
    std::vector<Collider*> pointOverlaps(Vec2 point, std::uint32_t mask, bool all);
    std::vector<Collider*> circleOverlaps(Vec2 centre, float radius, std::uint32_t mask, bool all);
    static std::vector<Collider*> inCreationOrder(std::vector<Collider*> found, bool all);
    std::vector<Collider*> boxOverlaps(Vec2 centre, Vec2 size, float degrees, std::uint32_t mask, bool all);

    void refilterChangedLayers();
    void writePoses();
    void gatherContacts();

    std::unique_ptr<Internals> m_internals;
    std::array<std::uint32_t, Layers::kCount> m_matrix;
    std::uint64_t m_serials = 0;
};

} // namespace tw
