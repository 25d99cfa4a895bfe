/*
 * Tests how polygon outlines become shapes for the physics, from the bare splitting function up to
 * bodies in a world. Two small builders give star and regular outlines. The plain tests call
 * convexPieces and isSolidPiece directly; the fixture tests attach colliders to objects, run steps
 * and then look at log warnings, overlap queries and resting positions. The last one feeds random
 * outlines and scales through the same route, where getting to the end is the result.
 */
#include "PhysicsFixture.h"

#include "engine/core/Log.h"
#include "engine/physics/ConvexPieces.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <random>

namespace tw::testing {
namespace {

using Polygon = std::vector<Vec2>;

/// A star of `points` tips: concave, with twice as many corners.
Polygon star(int points, float outer, float inner, Vec2 centre = {}) {
    Polygon corners;
    // Corners run counter-clockwise, 180 / points degrees apart, with the even ones on the outer
    // radius: star(6, 2, 1) has tips at 0, 60, 120 degrees and so on, and notches at 30, 90, 150.
    for (int i = 0; i < 2 * points; ++i)
        corners.push_back(centre + Vec2::fromDegrees(180.0f * i / points, i % 2 == 0 ? outer : inner));
    return corners;
}

Polygon regular(int corners, float radius) {
    Polygon polygon;
    for (int i = 0; i < corners; ++i)
        polygon.push_back(Vec2::fromDegrees(360.0f * i / corners, radius));
    return polygon;
}

TEST(ConvexPieces, SplitConcaveAndManyCorneredPolygonsIntoPiecesThePhysicsTakes) {
    Polygon clockwise = star(6, 2, 1);
    std::ranges::reverse(clockwise);
    const struct {
        const char* what;
        Polygon polygon;
    } cases[] = {
        {"a star", star(6, 2, 1)},
        {"the same star clockwise", clockwise},
        {"twenty corners", regular(20, 3)},
        {"an L", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto pieces = convexPieces(c.polygon);
        ASSERT_FALSE(pieces.empty());
        double area = 0;
        for (const Polygon& piece : pieces) {
            EXPECT_LE(piece.size(), static_cast<std::size_t>(kMaxPieceCorners));
            EXPECT_TRUE(isSolidPiece(piece));
            for (std::size_t i = 0; i < piece.size(); ++i) {
                const Vec2 a = piece[i], b = piece[(i + 1) % piece.size()], d = piece[(i + 2) % piece.size()];
                EXPECT_GE((b - a).cross(d - b), -1e-5f) << "convex and counter-clockwise";
            }
            area += doubleSignedArea(piece) / 2;
        }
        // Convex pieces alone could still overlap or leave gaps, so their areas are added up: the
        // L must come to 3 + 2 = 5. The outline's own area goes through abs because the clockwise
        // star has a negative one.
        EXPECT_NEAR(area, std::abs(doubleSignedArea(c.polygon)) / 2, 1e-4);
    }
    EXPECT_EQ(convexPieces(regular(8, 1)).size(), 1u) << "a convex octagon stays whole";
    const Polygon untidy{{0, 0}, {1, 0}, {2, 0}, {2, 0}, {2, 2}, {2, 2.0001f}, {0, 2}};
    const auto tidy = convexPieces(untidy);
    ASSERT_EQ(tidy.size(), 1u);
    EXPECT_EQ(tidy[0].size(), 4u) << "repeated corners and corners on an edge are dropped";
}

TEST(ConvexPieces, RefuseWhatHasNoAreaOrCrossesItself) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The crossing outline's first and third edges meet at (1, 1), and its two triangles cancel to
    // a signed area of zero.
    const struct {
        const char* what;
        Polygon polygon;
    } cases[] = {
        {"nothing", {}},
        {"two corners", {{0, 0}, {1, 1}}},
        {"on one line", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        {"all in one place", {{1, 1}, {1, 1}, {1, 1}}},
        {"a needle", {{0, 0}, {1, 0}, {2, 1e-7f}}},
        {"smaller than a millimetre", {{0, 0}, {0.0005f, 0}, {0.0005f, 0.0005f}, {0, 0.0005f}}},
        {"crossing edges", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}},
        {"not a number", {{0, 0}, {1, 0}, {nan, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(convexPieces(c.polygon).empty());
    }
    EXPECT_TRUE(isSolidPiece(Polygon{{0, 0}, {1, 0}, {0, 1}}));
    EXPECT_FALSE(isSolidPiece(regular(9, 1))) << "more corners than the physics takes";
    // Four corners are few enough, but this sliver is a unit long and at most 0.0005 high, so it
    // is refused despite an area above zero.
    EXPECT_FALSE(isSolidPiece(Polygon{{0, 0}, {1, 0}, {1.001f, 0.000001f}, {0.0005f, 0.0005f}}));
}

TEST_F(PhysicsTest, ADegenerateColliderIsReportedOnceAndTouchesNothing) {
    std::vector<std::string> warnings;
    // The sink writes into the local vector by reference, so it has to be removed before the
    // vector goes out of scope.
    const int sink = log::addSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Warning)
            warnings.emplace_back(line);
    });
    Object& flat = Object::create("Flat");
    flat.add<PolygonCollider>(Polygon{{0, 0}, {1, 0}, {2, 0}});
    Object& bowtie = Object::create("Bowtie");
    bowtie.add<PolygonCollider>(Polygon{{0, 0}, {2, 2}, {2, 0}, {0, 2}});
    Object& empty = Object::create("Empty");
    empty.add<BoxCollider>(Vec2{0, 1});
    Object& dot = Object::create("Dot");
    dot.add<CircleCollider>(0.0f);
    Object& pill = Object::create("Pill");
    pill.add<CapsuleCollider>(Vec2{0, 0});
    for (Object* object : {&flat, &bowtie, &empty, &dot, &pill})
        object->add<Rigidbody>();

    steps(5);
    // The rescaling must not bring a second warning for 'Flat': the count below stays at one for
    // each of the five objects.
    flat.transform().setLocalScale(2);
    steps(5);
    log::removeSink(sink);
    ASSERT_EQ(warnings.size(), 5u);
    EXPECT_NE(warnings[0].find("'Flat'"), std::string::npos);
    for (Object* object : {&flat, &bowtie, &empty, &dot, &pill})
        EXPECT_FALSE(object->get<Collider>()->hasShape());
    EXPECT_EQ(Physics::overlapCircle({0, 0}, 5), nullptr);

    flat.get<PolygonCollider>()->setPoints(star(5, 1, 0.4f));
    EXPECT_TRUE(flat.get<Collider>()->hasShape()) << "mended, it takes part again";
}

TEST_F(PhysicsTest, AManyCorneredConcaveBodyLandsAsItsOutlineSays) {
    ground();
    Object& spiky = Object::create("Spiky");
    spiky.transform().setPosition({0, 3});
    spiky.add<PolygonCollider>(star(6, 1, 0.5f));
    auto& body = spiky.add<Rigidbody>();
    body.setFreezeRotation(true);
    steps(100);
    // Flat on two tips at 240 and 300 degrees: the lowest corners lie at 1 x sin(60) below the centre.
    EXPECT_NEAR(body.position().y, std::sin(std::numbers::pi_v<float> / 3), 0.03f);
    EXPECT_NE(Physics::overlapPoint(body.position() + Vec2{0.9f, 0}), nullptr) << "a tip";
    // At 30 degrees the notch corner lies at 0.5, while a convex hull of the tips would reach
    // cos(30) = 0.87 there, so a body filled in as its hull would be hit at 0.8.
    EXPECT_EQ(Physics::overlapPoint(body.position() + Vec2::fromDegrees(30, 0.8f)), nullptr) << "a notch";
}

} // namespace
} // namespace tw::testing

namespace tw::testing {
namespace {

/// Outlines as careless data makes them: tiny, huge, repeated, straight, crossing, under any scale.
TEST_F(PhysicsTest, NoOutlineOrScaleMakesThePhysicsAbort) {
    std::mt19937 random(20270104);
    const auto uniform = [&](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    };
    const auto chance = [&](float p) { return uniform(0, 1) < p; };
    constexpr int kOutlines = 1500;
    for (int i = 0; i < kOutlines; ++i) {
        const int corners = static_cast<int>(uniform(3, 20));
        const float size = std::pow(10.0f, uniform(-3.5f, 0));
        const bool crossing = chance(0.2f);
        Polygon outline;
        for (int k = 0; k < corners; ++k) {
            // In-order angles stay in order: with 19 corners they are nearly 19 degrees apart and
            // the shifts bring two at most 10 closer. Entirely random angles make edges cross.
            const float degrees = crossing ? uniform(0, 360) : 360.0f * k / corners + uniform(-5, 5);
            outline.push_back(Vec2::fromDegrees(degrees, size * uniform(0.05f, 1)));
            if (chance(0.15f))
                outline.push_back(outline.back());
            if (chance(0.1f))
                outline.push_back(outline.back() + Vec2{uniform(-1, 1), uniform(-1, 1)} * 1e-4f);
            // The midpoint comes after both of its ends, so the outline doubles back along the
            // edge it has just made.
            if (outline.size() >= 2 && chance(0.15f))
                outline.push_back((outline[outline.size() - 1] + outline[outline.size() - 2]) / 2);
        }
        Object& object = Object::create("Outline");
        object.transform().setPosition({uniform(-50, 50), uniform(-50, 50)});
        object.transform().setRotation(uniform(0, 360));
        // One axis in about twenty is flattened to zero; the others run from 0.001 to about 3.2,
        // and some are negative, which mirrors the outline and reverses its winding.
        const auto axis = [&] {
            return chance(0.05f) ? 0 : std::pow(10.0f, uniform(-3, 0.5f)) * (chance(0.3f) ? -1 : 1);
        };
        object.transform().setLocalScale({axis(), axis()});
        object.add<PolygonCollider>(outline);
        object.add<Rigidbody>().setGravityScale(0);
        if (chance(0.3f))
            object.add<CapsuleCollider>(Vec2{uniform(0, 0.01f), uniform(0, 0.02f)});
    }
    steps(3);
    for (Object* object : world->allObjects())
        object->transform().setLocalScale(object->transform().localScale() * Vec2{-0.5f, 2});
    steps(3);
    // There is no value to compare: an abort would end the test program before this line.
    SUCCEED() << "the physics took every piece it was given";
}

} // namespace
} // namespace tw::testing
