/*
 * Casts rays at four small walls round the origin and names what they hit, then lets a crate come
 * to rest to measure its contact force. Both tests run frames before they check, so that the
 * physics has taken in the colliders. A miss is written as "-", which keeps hits and misses in one
 * kind of comparison.
 */
#include "framework/zRaycast.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneFixture.h"
#include "framework/G.h"

namespace tw {
namespace {

class RaycastTest : public testing::SceneTest {
protected:
    /// A small box of wall at a point.
    Object& wall(const char* name, Vec2 at) {
        Object& object = Object::create(name);
        object.transform().setPosition(at);
        object.add<BoxCollider>(Vec2{0.2f, 0.2f});
        return object;
    }
    static std::string hitName(const RaycastHit& hit) { return hit ? hit.object().name() : "-"; }
};

TEST_F(RaycastTest, CastsAlongAxesAnglesFacingsAndBetweenPoints) {
    wall("left", {-1, 0});
    wall("right", {1, 0});
    wall("top", {0, 1});
    wall("bottom", {0, -1});
    frames(1, 0.02f);
    // A negative length casts the opposite way along the axis.
    EXPECT_EQ(hitName(zRaycast::xDist(0, 0, -2, Layers::kEverything)), "left");
    // The right wall reaches from 0.9 to 1.1, so a ray of 0.5 ends short of it.
    EXPECT_EQ(hitName(zRaycast::xDist(0, 0, 0.5f, Layers::kEverything)), "-");
    EXPECT_EQ(hitName(zRaycast::yDist(0, 0, 2, Layers::kEverything)), "top");
    EXPECT_EQ(hitName(zRaycast::rDist(0, 0, 90, 2, Layers::kEverything)), "top");
    // Two reversals cancel out: 180 degrees points left and the length of -2 turns it back to the
    // right.
    EXPECT_EQ(hitName(zRaycast::rDist(0, 0, 180, -2, Layers::kEverything)), "right");

    Object& spy = Object::create("spy");
    spy.transform().setLocalRotation(90);
    EXPECT_EQ(hitName(zRaycast::tDist(spy.transform(), 2, Layers::kEverything)), "top");
    // The mirrored x scale reverses the facing, so the spy turned to 90 degrees now looks down.
    spy.transform().setLocalScale({-1, 1});
    EXPECT_EQ(hitName(zRaycast::tDist(spy.transform(), 2, Layers::kEverything)), "bottom");

    EXPECT_EQ(hitName(zRaycast::target(0, 0, 1, 0, Layers::kEverything)), "right");
    // Start and end coincide inside the wall, which is a hit at distance 0. The same cast in the
    // open hits nothing.
    const RaycastHit still = zRaycast::target(1, 0, 1, 0, Layers::kEverything);
    EXPECT_EQ(hitName(still), "right");
    EXPECT_EQ(still.distance, 0);
    EXPECT_EQ(hitName(zRaycast::target(0.3f, 0.3f, 0.3f, 0.3f, Layers::kEverything)), "-");
}

/// Keeps the force of its latest contact.
class ForceProbe final : public Component {
public:
    float force = 0;
    void collisionStay(const Collision& collision) override { force = G::GetImpactForce(collision); }
};

TEST_F(RaycastTest, TheImpactForceOfARestingBodyIsItsWeight) {
    constexpr float kMass = 13;
    Object& ground = wall("ground", {0, -1});
    ground.transform().setLocalScale({20, 1});
    Object& crate = Object::create("crate");
    crate.transform().setPosition({0, -0.6f});
    crate.add<BoxCollider>(Vec2{0.4f, 0.4f});
    crate.add<Rigidbody>().setMass(kMass);
    auto& probe = crate.add<ForceProbe>();
    // The crate's underside starts at -0.8 and the ground's top is at -0.9. Two seconds let it
    // fall that 0.1 and settle, leaving 13 * 9.81 = 127.5 as the force, within 5 percent.
    frames(100, 0.02f);
    EXPECT_NEAR(probe.force, kMass * 9.81f, kMass * 9.81f * 0.05f);
}

} // namespace
} // namespace tw
