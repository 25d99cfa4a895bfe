/*
 * Checks ray casts and overlap tests, how colliders follow their transform's scale, and which
 * layers collide. The QueryTest constructor lays a row along x: a disc from -0.5 to 0.5, a box
 * from 1.5 to 2.5, a trigger wall from 4.5 to 5.5 and an inactive box around 8, and the expected
 * distances derive from those edges. Queries are static calls on Physics that see new, moved or
 * rescaled colliders without a step. The last three tests build scenes of their own on the plain
 * fixture.
 */
#include "PhysicsFixture.h"

namespace tw::testing {
namespace {

constexpr int kWallLayer = 9;

class QueryTest : public PhysicsTest {
protected:
    QueryTest() {
        // The layer gets its name before the tests build masks from it. The order of creation
        // below matters too: overlap results come in that order.
        Layers::setName(kWallLayer, "Wall");
        Object& disc = Object::create("Disc");
        disc.add<CircleCollider>(0.5f);
        Object& box = Object::create("Box");
        box.transform().setPosition({2, 0});
        box.add<BoxCollider>();
        Object& wall = Object::create("Wall");
        wall.setLayer(kWallLayer);
        wall.transform().setPosition({5, 0});
        wall.add<BoxCollider>().setTrigger(true);
        Object& hidden = Object::create("Hidden");
        hidden.transform().setPosition({8, 0});
        hidden.add<BoxCollider>();
        hidden.setActive(false);
    }
    static std::vector<std::string> names(const std::vector<RaycastHit>& hits) {
        std::vector<std::string> found;
        for (const RaycastHit& hit : hits)
            found.push_back(hit.object().name() + "@" + fmt::format("{:g}", hit.distance));
        return found;
    }
    static std::vector<std::string> names(const std::vector<Collider*>& colliders) {
        std::vector<std::string> found;
        for (const Collider* collider : colliders)
            found.push_back(collider->object().name());
        return found;
    }
};

TEST_F(QueryTest, RaysFindWhatLiesOnThemNearestFirst) {
    using Names = std::vector<std::string>;
    const std::uint32_t wallOnly = Layers::mask({"Wall"});
    struct Case {
        const char* what;
        Vec2 origin, direction;
        float distance;
        std::uint32_t mask;
        Names hits;
    };
    // From x = -1 the near edges at -0.5, 1.5 and 4.5 give distances of 0.5, 2.5 and 5.5. Distance
    // counts in world units even for a direction of {7, 0}, and a ray of length 2 ends at x = 1,
    // short of the box.
    const Case cases[] = {
        {"sorted, triggers too, inactive never",
         {-1, 0},
         {1, 0},
         20,
         Layers::kEverything,
         {"Disc@0.5", "Box@2.5", "Wall@5.5"}},
        {"a collider holding the start is hit at once",
         {0, 0},
         {1, 0},
         20,
         Layers::kEverything,
         {"Disc@0", "Box@1.5", "Wall@4.5"}},
        {"the direction need not be a unit",
         {-1, 0},
         {7, 0},
         20,
         Layers::kEverything,
         {"Disc@0.5", "Box@2.5", "Wall@5.5"}},
        {"by mask", {-1, 0}, {1, 0}, 20, wallOnly, {"Wall@5.5"}},
        {"within its length", {-1, 0}, {1, 0}, 2, Layers::kEverything, {"Disc@0.5"}},
        {"backwards", {7, 0}, {-1, 0}, 20, Layers::kEverything, {"Wall@1.5", "Box@4.5", "Disc@6.5"}},
        {"no direction is a point query", {2.3f, 0.3f}, {0, 0}, 1, Layers::kEverything, {"Box@0"}},
        {"no length is a point query", {2.3f, 0.3f}, {1, 0}, 0, Layers::kEverything, {"Box@0"}},
        {"a point on nothing", {3.5f, 0}, {0, 0}, 1, Layers::kEverything, {}},
        {"a miss", {-1, 2}, {1, 0}, 20, Layers::kEverything, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(names(Physics::raycastAll(c.origin, c.direction, c.distance, c.mask)), c.hits);
        const RaycastHit first = Physics::raycast(c.origin, c.direction, c.distance, c.mask);
        EXPECT_EQ(static_cast<bool>(first), !c.hits.empty());
        if (first)
            EXPECT_EQ(names({first}).front(), c.hits.front());
    }

    // At a height of 0.2 the ray meets the disc at x = -sqrt(0.25 - 0.04) = -0.458, and the normal
    // is that point divided by the radius, -0.917.
    const RaycastHit hit = Physics::raycast({-1, 0.2f}, {1, 0}, 20);
    EXPECT_NEAR(hit.point.x, -std::sqrt(0.25f - 0.04f), 1e-4f);
    EXPECT_NEAR(hit.normal.x, -std::sqrt(0.25f - 0.04f) / 0.5f, 1e-4f);
    EXPECT_NEAR(hit.fraction, hit.distance / 20, 1e-6f);
    EXPECT_EQ(Physics::raycast({0, 0}, {0, 1}, 5).normal, (Vec2{0, -1})) << "from inside: the ray's reverse";
}

TEST_F(QueryTest, OverlapTestsFindCollidersInCreationOrder) {
    // The gap between box and wall runs from 2.5 to 4.5. A circle at 3.4 fits in it with radius
    // 0.5 and reaches back to 2.4 with radius 1, still short of the wall.
    EXPECT_EQ(names(Physics::overlapCircleAll({3.4f, 0}, 0.5f)), std::vector<std::string>{});
    EXPECT_EQ(names(Physics::overlapCircleAll({3.4f, 0}, 1)), std::vector<std::string>{"Box"});
    EXPECT_EQ(names(Physics::overlapBoxAll({3.5f, 0}, {4, 1}, 0)), (std::vector<std::string>{"Box", "Wall"}));
    EXPECT_EQ(names(Physics::overlapBoxAll({3.5f, 0}, {4, 0.2f}, 90)), std::vector<std::string>{})
        << "turned upright it fits between them";
    EXPECT_EQ(Physics::overlapBox({3.5f, 0}, {4, 1}, 0, Layers::mask({"Wall"}))->object().name(), "Wall");
    EXPECT_EQ(Physics::overlapPoint({2.4f, -0.4f})->object().name(), "Box");
    EXPECT_EQ(Physics::overlapPoint({8, 0}), nullptr) << "inactive objects take no part";
    EXPECT_EQ(Physics::overlapCircle({0, 0}, 100)->object().name(), "Disc") << "the one made first";

    // This is the scene's Box, switched off here; both queries see the change with no step in
    // between.
    Object& hidden = *world->find("Box");
    hidden.setActive(false);
    EXPECT_EQ(Physics::overlapPoint({2, 0}), nullptr);
    hidden.setActive(true);
    EXPECT_NE(Physics::overlapPoint({2, 0}), nullptr);
}

TEST_F(PhysicsTest, CollidersFollowScaleMirroringAndAScaleOfZero) {
    Object& wedge = Object::create("Wedge");
    wedge.transform().setPosition({10, 0});
    wedge.add<PolygonCollider>(std::vector<Vec2>{{0, 0}, {1, 0}, {0, 1}});
    Object& disc = Object::create("Disc");
    disc.add<CircleCollider>(0.5f).setOffset({1, 0});
    Object& pill = Object::create("Pill");
    pill.transform().setPosition({-10, 0});
    pill.add<CapsuleCollider>(Vec2{2, 0.5f});

    struct Case {
        const char* what;
        Object* object;
        Vec2 scale;
        Vec2 inside, outside;
    };
    // The cases share three objects, and a scale stays until a later case sets another. Doubled,
    // the wedge's slanted side is x + y = 2 from its corner, so 0.9 + 0.9 is inside and 1.1 + 1.1
    // outside. At {1, 3} the disc's radius is 1.5, between 1.4 and 1.6. At {1, 2} the pill's ends
    // have radius 0.5 around points 0.75 from its centre and reach 1.25, so 1.2 is inside.
    const Case cases[] = {
        {"as made", &wedge, {1, 1}, {10.2f, 0.2f}, {9.8f, 0.2f}},
        {"twice the size", &wedge, {2, 2}, {10.9f, 0.9f}, {11.1f, 1.1f}},
        {"mirrored", &wedge, {-1, 1}, {9.8f, 0.2f}, {10.2f, 0.2f}},
        {"upside down", &wedge, {1, -1}, {10.2f, -0.2f}, {10.2f, 0.2f}},
        {"the offset scales, the radius takes the larger axis", &disc, {1, 3}, {1, 1.4f}, {1, 1.6f}},
        {"the offset mirrors", &disc, {-1, 1}, {-1, 0}, {1, 0}},
        {"a capsule wider than tall lies down, with round ends", &pill, {1, 1}, {-9.1f, 0}, {-9.1f, 0.24f}},
        {"scaled across, its ends grow round", &pill, {1, 2}, {-8.8f, 0}, {-8.8f, 0.4f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.object->transform().setLocalScale(c.scale);
        EXPECT_EQ(Physics::overlapPoint(c.inside), c.object->get<Collider>());
        EXPECT_EQ(Physics::overlapPoint(c.outside), nullptr);
    }

    // One axis at 0 is enough to flatten the wedge. The collider stays on the object and gets its
    // shape back with the scale.
    wedge.transform().setLocalScale({0, 1});
    EXPECT_FALSE(wedge.get<Collider>()->hasShape());
    EXPECT_EQ(Physics::overlapPoint({10.2f, 0.2f}), nullptr) << "a scale of 0 leaves nothing to touch";
    wedge.transform().setLocalScale({1, 1});
    EXPECT_EQ(Physics::overlapPoint({10.2f, 0.2f}), wedge.get<Collider>());
}

TEST_F(PhysicsTest, AMirroredBodyTurnsWithItsCollidersAndItsTransformAgrees) {
    Object& spinner = Object::create("Spinner");
    spinner.transform().setLocalScale({-1, 1});
    auto& body = spinner.add<Rigidbody>();
    body.setGravityScale(0);
    body.setInterpolates(false);
    Object& arm = Object::create("Arm", &spinner);
    arm.transform().setLocalPosition({1, 0});
    arm.add<BoxCollider>(Vec2{0.2f, 0.2f});
    // A twin across the origin keeps the centre of mass, about which the body turns, at the origin.
    Object& twin = Object::create("Twin", &spinner);
    twin.transform().setLocalPosition({-1, 0});
    twin.add<BoxCollider>(Vec2{0.2f, 0.2f});
    EXPECT_EQ(Physics::overlapPoint({-1, 0}), arm.get<Collider>()) << "a mirrored parent puts the arm on the left";

    // Mirrored in x, the arm at local x = 1 stands at world x = -1. A quarter turn, 90 degrees a
    // second for 50 steps of 0.02 s, takes it to {0, -1}.
    body.setAngularVelocity(90);
    steps(50);
    EXPECT_NEAR(arm.transform().position().x, 0, 0.01f);
    EXPECT_NEAR(arm.transform().position().y, -1, 0.01f);
    EXPECT_EQ(Physics::overlapPoint({0, -1}), arm.get<Collider>());
    // wrapDegrees makes angles that differ by whole turns count as equal. The scale is checked as
    // well, since a mirror in x equals one in y plus half a turn.
    EXPECT_NEAR(wrapDegrees(spinner.transform().rotation() - body.rotation()), 0, 0.01f);
    EXPECT_EQ(spinner.transform().localScale(), (Vec2{-1, 1}));
}

TEST_F(PhysicsTest, TheLayerMatrixDecidesWhichLayersCollide) {
    constexpr int kGhostLayer = 8;
    Layers::setName(kGhostLayer, "Ghost");
    physics().setLayersCollide("Ghost", "Default", false);
    EXPECT_FALSE(physics().layersCollide(kGhostLayer, 0));
    EXPECT_TRUE(physics().layersCollide(kGhostLayer, kGhostLayer));
    ground();
    Object& ghost = ball("Ghost", {0, 1});
    ghost.setLayer(kGhostLayer);
    Object& solid = ball("Solid", {2, 1});
    // One second of fall is about 5 units, which leaves the ghost near y = -4, within the ray's
    // reach of 10 from y = 5.
    steps(50);
    EXPECT_LT(ghost.get<Rigidbody>()->position().y, -1) << "it fell through the ground";
    EXPECT_NEAR(solid.get<Rigidbody>()->position().y, 0.25f, 0.02f);
    EXPECT_EQ(Physics::raycast({0, 5}, {0, -1}, 10, Layers::mask({"Ghost"})).collider, ghost.get<Collider>())
        << "queries go by their mask alone";

    ghost.transform().setPosition({0, 1});
    // On layer 0 the same ball has to land where it fell through before.
    ghost.setLayer(0);
    steps(50);
    EXPECT_NEAR(ghost.get<Rigidbody>()->position().y, 0.25f, 0.02f) << "a changed layer counts from the next step";
}

} // namespace
} // namespace tw::testing
