#include "framework/zRaycast.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneFixture.h"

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
    EXPECT_EQ(hitName(zRaycast::xDist(0, 0, -2, Layers::kEverything)), "left");
    EXPECT_EQ(hitName(zRaycast::xDist(0, 0, 0.5f, Layers::kEverything)), "-");
    EXPECT_EQ(hitName(zRaycast::yDist(0, 0, 2, Layers::kEverything)), "top");
    EXPECT_EQ(hitName(zRaycast::rDist(0, 0, 90, 2, Layers::kEverything)), "top");
    EXPECT_EQ(hitName(zRaycast::rDist(0, 0, 180, -2, Layers::kEverything)), "right");

    Object& spy = Object::create("spy");
    spy.transform().setLocalRotation(90);
    EXPECT_EQ(hitName(zRaycast::tDist(spy.transform(), 2, Layers::kEverything)), "top");
    spy.transform().setLocalScale({-1, 1});
    EXPECT_EQ(hitName(zRaycast::tDist(spy.transform(), 2, Layers::kEverything)), "bottom");

    EXPECT_EQ(hitName(zRaycast::target(0, 0, 1, 0, Layers::kEverything)), "right");
    const RaycastHit still = zRaycast::target(1, 0, 1, 0, Layers::kEverything);
    EXPECT_EQ(hitName(still), "right");
    EXPECT_EQ(still.distance, 0);
    EXPECT_EQ(hitName(zRaycast::target(0.3f, 0.3f, 0.3f, 0.3f, Layers::kEverything)), "-");
}

} // namespace
} // namespace tw
