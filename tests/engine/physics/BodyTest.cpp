/*
 * Builds small scenes of bodies, joints and colliders, runs whole physics steps and reads poses
 * and velocities back. Tests that compare cases replace the world in between, so references into
 * the old one end there and results are carried over as plain values. steps(n) advances n fixed
 * steps, while frames() with a fraction of a step shows what lies between two of them. One step is
 * 0.02 s, as follows from a speed of 2 covering 0.4 in ten steps, and the distances expected below
 * rest on that.
 */
#include "PhysicsFixture.h"

#include "engine/physics/Joint.h"

#include <cmath>
#include <functional>

namespace tw::testing {
namespace {

TEST_F(PhysicsTest, MovingATransformByCodeMovesItsBodyAndWakesWhatRestsOnIt) {
    for (const bool kinematic : {false, true}) {
        SCOPED_TRACE(kinematic ? "a kinematic platform" : "a platform without a body");
        // The old world goes before the new one is built; assigning alone would construct the
        // second while the first still lives.
        world.reset();
        world = std::make_unique<World>();
        Object& platform = Object::create("Platform");
        platform.add<BoxCollider>(Vec2{2, 0.2f});
        if (kinematic)
            platform.add<Rigidbody>().setKind(BodyKind::Kinematic);
        Object& crate = Object::create("Crate");
        // Half the platform's height plus half the crate's, 0.1 + 0.25, so the crate starts at
        // rest on top.
        crate.transform().setPosition({0, 0.35f});
        crate.add<BoxCollider>(Vec2{0.5f, 0.5f});
        auto& body = crate.add<Rigidbody>();

        steps(100);
        ASSERT_TRUE(body.isSleeping());
        platform.transform().setPosition({5, 0});
        // No step has run since the platform moved, so the wake has to come from setPosition
        // itself.
        EXPECT_FALSE(body.isSleeping());
        steps(25);
        EXPECT_LT(body.position().y, -0.5f) << "the platform left, the crate fell";
    }

    Object& moved = ball("Moved", {0, 0});
    moved.get<Rigidbody>()->setVelocity({1, 0});
    moved.transform().setPosition({3, 4});
    EXPECT_EQ(moved.get<Rigidbody>()->position(), (Vec2{3, 4})) << "at once, not at the next step";
    EXPECT_EQ(moved.get<Rigidbody>()->velocity(), (Vec2{1, 0}));
}

TEST_F(PhysicsTest, ForcesAndImpulsesActThroughTheMassTemplatesGive) {
    Object& runner = ball("Runner", {0, 0});
    auto& body = *runner.get<Rigidbody>();
    body.setGravityScale(0);
    body.setMass(12);
    body.addForce({42, 0}, ForceMode::Impulse);
    EXPECT_NEAR(body.velocity().x, 3.5f, 1e-5f) << "an impulse acts at once";
    // A plain force waits for the step: 150 / 12 * 0.02 gives 0.25, with gravity off so that
    // nothing else adds to it.
    body.addForce({0, 150});
    steps(1);
    EXPECT_NEAR(body.velocity().y, 150.0f / 12 * Time::kFixedStep, 1e-5f) << "a force acts over one step";

    Object& slab = Object::create("Slab");
    slab.add<BoxCollider>(Vec2{2, 1}).setDensity(3);
    auto& automatic = slab.add<Rigidbody>();
    automatic.setUseAutoMass(true);
    EXPECT_NEAR(automatic.mass(), 6, 1e-4f);

    Object& floater = ball("Floater", {5, 0});
    floater.get<Rigidbody>()->setGravityScale(0);
    Object& heavy = ball("Heavy", {8, 0});
    heavy.get<Rigidbody>()->setGravityScale(2);
    steps(10);
    EXPECT_EQ(floater.get<Rigidbody>()->position(), (Vec2{5, 0}));
    EXPECT_NEAR(heavy.get<Rigidbody>()->velocity().y, -2 * 9.81f * 10 * Time::kFixedStep, 1e-3f);
}

TEST_F(PhysicsTest, ABodyOffTheSimulationKeepsItsVelocityAndAnInactiveOneComesBackAtRest) {
    Object& flyer = ball("Flyer", {0, 0});
    auto& body = *flyer.get<Rigidbody>();
    body.setGravityScale(0);
    body.setVelocity({2, 0});
    body.setSimulated(false);
    steps(10);
    EXPECT_EQ(body.position(), (Vec2{0, 0}));
    EXPECT_EQ(Physics::overlapPoint({0, 0}), nullptr) << "queries do not see it";
    // No velocity is set again here: the 0.4 units covered afterwards, 2 * 0.2 s, come from the
    // one kept while the body was off.
    body.setSimulated(true);
    steps(10);
    EXPECT_NEAR(body.position().x, 0.4f, 1e-4f);

    // Unlike setSimulated, a round trip through setActive clears the velocity, so code that takes
    // an object from a pool must set its motion after switching it on.
    flyer.setActive(false);
    flyer.setActive(true);
    EXPECT_EQ(body.velocity(), (Vec2{0, 0})) << "a pooled body does not carry the motion of its last use";
}

TEST_F(PhysicsTest, BodiesAreDrawnBetweenStepsAndCodeSeesWhereTheyAre) {
    Object& falling = ball("Falling", {0, 10});
    auto& body = *falling.get<Rigidbody>();
    struct Watcher : Component {
        Vec2 seen, actual;
        void fixedUpdate() override {
            seen = transform().position();
            actual = get<Rigidbody>()->position();
        }
    };
    auto& watcher = falling.add<Watcher>();
    steps(5);
    const float before = body.position().y;
    // One and a half steps of time run one step and leave half over, so before and after are the
    // last two poses and stepFraction() is 0.5.
    frames(1, 1.5f * Time::kFixedStep);
    const float after = body.position().y;
    ASSERT_NEAR(world->stepFraction(), 0.5f, 1e-5f);
    ASSERT_LT(after, before);
    // Half way between the previous step and the last: where it was half a step ago.
    EXPECT_NEAR(falling.transform().position().y, lerp(before, after, world->stepFraction()), 1e-5f);

    // The missing half completes another step. The frame before left the transform at a blended
    // pose, so the check fails if fixedUpdate sees what was drawn instead of the body's pose.
    frames(1, 0.5f * Time::kFixedStep);
    EXPECT_EQ(watcher.seen, watcher.actual) << "physics steps see the true pose";
}

TEST_F(PhysicsTest, DistanceJointsHoldAtADistanceOrAtMost) {
    Object& hook = Object::create("Hook");
    hook.transform().setPosition({0, 5});
    hook.add<Rigidbody>().setKind(BodyKind::Static);

    Object& swing = ball("Swing", {2, 5});
    auto& rod = swing.add<DistanceJoint>();
    rod.setDistance(2);
    rod.connect(*hook.get<Rigidbody>(), {0, 0});

    Object& rigid = ball("Rigid", {10, 4});
    Object& slack = ball("Slack", {20, 4});
    // Both balls hang 1 below their anchor on a joint of length 2 and differ in
    // setMaxDistanceOnly: the rod has to push its ball down to y = 3, the rope leaves its ball
    // alone until it gets there.
    for (Object* hung : {&rigid, &slack}) {
        Object& anchor = Object::create("Anchor");
        anchor.transform().setPosition(hung->transform().position() + Vec2{0, 1});
        anchor.add<Rigidbody>().setKind(BodyKind::Kinematic);
        auto& joint = hung->add<DistanceJoint>();
        joint.setDistance(2);
        joint.setMaxDistanceOnly(hung == &slack);
        joint.connect(*anchor.get<Rigidbody>(), {0, 0});
    }

    // After 0.2 s free fall has covered about 0.2 units, so the bounds of 0.9 and 0.5 tell a ball
    // that was pushed from one that merely fell.
    steps(10);
    EXPECT_TRUE(rod.isHolding());
    EXPECT_LT(swing.get<Rigidbody>()->position().y, 4.9f) << "it swings down";
    EXPECT_GT(4 - rigid.get<Rigidbody>()->position().y, 0.9f) << "pushed out to its distance at once";
    EXPECT_LT(4 - slack.get<Rigidbody>()->position().y, 0.5f) << "a rope lets it fall freely up to its length";

    steps(50);
    EXPECT_NEAR(Vec2::distance(swing.get<Rigidbody>()->position(), {0, 5}), 2, 0.02f);
    EXPECT_NEAR(4 - slack.get<Rigidbody>()->position().y, 1, 0.02f);

    // The joint is let go before its hook is destroyed, so the ball's flight is due to
    // disconnect() and not to the loss of the other body.
    rod.disconnect();
    steps(1);
    EXPECT_FALSE(rod.isHolding());
    hook.destroy();
    steps(50);
    EXPECT_GT(Vec2::distance(swing.get<Rigidbody>()->position(), {0, 5}), 2.5f) << "let go, it flies off";
}

TEST_F(PhysicsTest, AFixedJointHoldsPlaceAndAngleUntilItsBodyGoes) {
    Object& wall = Object::create("Wall");
    wall.add<Rigidbody>().setKind(BodyKind::Static);
    Object& shelf = Object::create("Shelf");
    shelf.transform().setPosition({1, 0});
    shelf.transform().setRotation(30);
    shelf.add<BoxCollider>(Vec2{1, 0.2f});
    shelf.add<Rigidbody>();
    auto& weld = shelf.add<FixedJoint>();
    // The anchor is relative to the wall's body, which stands at the origin, so {1, 0} is where
    // the shelf already is; the angle held is the 30 degrees it has on connecting.
    weld.connect(*wall.get<Rigidbody>(), {1, 0});

    steps(50);
    EXPECT_NEAR(shelf.get<Rigidbody>()->position().x, 1, 0.01f);
    EXPECT_NEAR(shelf.get<Rigidbody>()->position().y, 0, 0.02f);
    EXPECT_NEAR(shelf.get<Rigidbody>()->rotation(), 30, 0.5f);

    wall.destroy();
    steps(1);
    EXPECT_FALSE(weld.isHolding()) << "its other body went with the wall";
    steps(25);
    EXPECT_LT(shelf.get<Rigidbody>()->position().y, -1);
}

} // namespace
} // namespace tw::testing

namespace tw::testing {
namespace {

TEST_F(PhysicsTest, MaterialsGripAndBounceAndChangeContactsUnderWay) {
    ground();
    Object& bouncy = ball("Bouncy", {0, 2.25f});
    bouncy.get<Collider>()->setMaterial({.bounciness = 1});
    Object& dull = ball("Dull", {3, 2.25f});
    // The drop of 2 units takes about 0.64 s, or 32 steps. Sampling starts after 40, so the
    // starting height is not counted, and the 30 samples reach past the top of the bounce near
    // step 64.
    steps(40);
    float bouncyTop = 0, dullTop = 0;
    for (int i = 0; i < 30; ++i) {
        steps(1);
        bouncyTop = std::max(bouncyTop, bouncy.get<Rigidbody>()->position().y);
        dullTop = std::max(dullTop, dull.get<Rigidbody>()->position().y);
    }
    EXPECT_GT(bouncyTop, 1.5f);
    EXPECT_LT(dullTop, 0.3f);

    Object& slope = Object::create("Slope");
    slope.transform().setPosition({10, 5});
    slope.transform().setRotation(30);
    auto& surface = slope.add<BoxCollider>(Vec2{10, 0.2f});
    Object& crate = Object::create("Crate");
    // 120 degrees is the slope's upward normal, 30 + 90. The distance is half of each thickness,
    // 0.1 + 0.25, plus a gap of 0.01.
    crate.transform().setPosition(Vec2{10, 5} + Vec2::fromDegrees(120, 0.36f));
    crate.transform().setRotation(30);
    auto& side = crate.add<BoxCollider>(Vec2{0.5f, 0.5f});
    auto& body = crate.add<Rigidbody>();
    // Friction mixes as the root of the product: 1 holds on 30 degrees (tan 30 = 0.58), 0 lets go.
    surface.setMaterial({.friction = 1});
    side.setMaterial({.friction = 1});
    steps(50);
    const Vec2 rest = body.position();
    EXPECT_LT(Vec2::distance(rest, Vec2{10, 5} + Vec2::fromDegrees(120, 0.36f)), 0.05f);
    // sqrt(1 * 0) = 0 leaves the crate without grip, and in one second it slides about 0.5 * 9.81
    // * sin 30 = 2.45 units. A contact that kept its old mix of 1 would hold it in place.
    side.setMaterial({.friction = 0});
    steps(50);
    EXPECT_GT(Vec2::distance(body.position(), rest), 1) << "the contact under way mixed the new friction";
}

} // namespace
} // namespace tw::testing

namespace tw::testing {
namespace {

// At 200 units a second the shot covers 4 in one step. Its stops at x = 4 and 8 lie on either side
// of a plank reaching from 4.95 to 5.05, so a test of end positions alone finds no touch.
TEST_F(PhysicsTest, OnlyAContinuousBodyCannotPassThroughAThinMovingOne) {
    for (const bool continuous : {false, true}) {
        SCOPED_TRACE(continuous ? "continuous" : "discrete");
        world.reset();
        world = std::make_unique<World>();
        Object& plank = Object::create("Plank");
        plank.transform().setPosition({5, 0});
        plank.add<BoxCollider>(Vec2{0.1f, 2});
        auto& plankBody = plank.add<Rigidbody>();
        plankBody.setGravityScale(0);
        plankBody.setMass(1000);
        Object& shot = ball("Shot", {0, 0}, 0.05f);
        auto& body = *shot.get<Rigidbody>();
        body.setGravityScale(0);
        body.setContinuous(continuous);
        body.setVelocity({200, 0});
        steps(5);
        EXPECT_EQ(body.position().x < plankBody.position().x, continuous);
    }
}

} // namespace
} // namespace tw::testing

namespace tw::testing {
namespace {

TEST_F(PhysicsTest, ChangesThatMoveASleepingBodyWakeIt) {
    // Each change acts on a sleeper in a fresh world. The lambdas that capture this read world
    // when they are called, so they find the current one although the table is built before the
    // loop replaces it.
    const struct {
        const char* what;
        std::function<void(Object& sleeper)> change;
    } cases[] = {
        {"its gravity turns", [](Object& sleeper) { sleeper.get<Rigidbody>()->setGravityScale(-1); }},
        {"a wall appears inside it",
         [](Object& sleeper) {
             Object& wall = Object::create("Wall");
             wall.transform().setPosition(sleeper.transform().position());
             wall.add<BoxCollider>(Vec2{0.2f, 0.2f});
         }},
        {"a wall moves into it",
         [this](Object& sleeper) {
             Object& wall = Object::create("Wall");
             wall.transform().setPosition({-3, 3});
             wall.add<BoxCollider>(Vec2{0.2f, 0.2f});
             // A step with the wall elsewhere makes this a move, not another wall that first
             // appears inside the ball.
             steps(1);
             wall.transform().setPosition(sleeper.transform().position());
         }},
        {"a static body moves into it",
         [this](Object& sleeper) {
             Object& block = Object::create("Block");
             block.add<BoxCollider>(Vec2{0.2f, 0.2f});
             block.add<Rigidbody>().setKind(BodyKind::Static);
             steps(1);
             block.transform().setPosition(sleeper.transform().position());
         }},
        {"the support under it goes", [this](Object&) { world->find("Ground")->get<Collider>()->setEnabled(false); }},
        {"it is simulated again",
         [this](Object& sleeper) {
             sleeper.get<Rigidbody>()->setSimulated(false);
             steps(1);
             sleeper.get<Rigidbody>()->setSimulated(true);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        world.reset();
        world = std::make_unique<World>();
        ground();
        Object& sleeper = ball("Sleeper", {3, 0.25f});
        steps(100);
        ASSERT_TRUE(sleeper.get<Rigidbody>()->isSleeping());
        c.change(sleeper);
        steps(1);
        EXPECT_FALSE(sleeper.get<Rigidbody>()->isSleeping());
    }
}

TEST_F(PhysicsTest, ARestartedWorldPlaysTheSameWhateverItWentThroughAndKeepsWhatMoves) {
    // A heap dropped onto the ground, where the order of solving the many contacts shows in where each piece ends.
    const auto heap = [this] {
        // Odd pieces are balls and even ones turned boxes: piece 3 starts at (0.39, 0.9), piece 4
        // at (0.44, 1.1) turned by 28 degrees. Heights 0.2 apart are less than the pieces' own, so
        // neighbours can press on one another from the first step.
        std::vector<Object*> pieces;
        for (int i = 0; i < 24; ++i) {
            Object& piece = i % 2
                                ? ball("Ball", {0.13f * static_cast<float>(i % 6), 0.3f + 0.2f * static_cast<float>(i)})
                                : Object::create("Box");
            if (i % 2 == 0) {
                piece.transform().setPosition({0.11f * static_cast<float>(i % 5), 0.3f + 0.2f * static_cast<float>(i)});
                piece.transform().setRotation(7.0f * static_cast<float>(i));
                piece.add<BoxCollider>(Vec2{0.4f, 0.3f});
                piece.add<Rigidbody>();
            }
            pieces.push_back(&piece);
        }
        return pieces;
    };
    const auto settle = [this](const std::vector<Object*>& pieces) {
        // Restarting after the heap is built and before it moves is what makes the runs
        // comparable. Positions are copied out because the pieces die with their world.
        physics().restart();
        steps(90);
        std::vector<Vec2> at;
        for (Object* piece : pieces)
            at.push_back(piece->get<Rigidbody>()->position());
        return at;
    };

    ground();
    const std::vector<Vec2> fresh = settle(heap());

    // The same heap in a world that has been through a stage before: pooled bodies switched off and on, others gone.
    world.reset();
    world = std::make_unique<World>();
    std::vector<Object*> before;
    for (int i = 0; i < 30; ++i)
        before.push_back(&ball("Earlier", {0.3f * static_cast<float>(i % 7), 1 + 0.3f * static_cast<float>(i)}));
    ground();
    steps(30);
    // Indices divisible by 3 are destroyed; the other 20 are switched off and stay in the world.
    // before[1] is one of those, so its pointer is still good below, where before[0] would dangle.
    for (std::size_t i = 0; i < before.size(); ++i)
        i % 3 ? before[i]->setActive(false) : before[i]->destroy();
    steps(1);
    before[1]->setActive(true);
    before[1]->transform().setPosition({1, 3});
    steps(1);
    before[1]->setActive(false);
    EXPECT_EQ(settle(heap()), fresh) << "piece for piece, to the last bit";

    // A body switched on again while the heap plays, as a pooled blast shard is, joins it as a new one would.
    const auto shardInto = [&](Object& shard) {
        // Pose and velocity are set after the shard is switched on, since activation clears the
        // velocity.
        shard.transform().setPosition({-0.6f, 0.4f});
        shard.get<Rigidbody>()->setVelocity({6, 1});
    };
    const auto played = [&](const std::function<Object&()>& shard) {
        const std::vector<Object*> pieces = heap();
        physics().restart();
        steps(60);
        shardInto(shard());
        steps(30);
        std::vector<Vec2> at;
        for (Object* piece : pieces)
            at.push_back(piece->get<Rigidbody>()->position());
        return at;
    };
    world.reset();
    world = std::make_unique<World>();
    ground();
    // The return type is spelled out because a lambda without it would deduce Object, a copy,
    // instead of a reference.
    const std::vector<Vec2> withNew = played([&]() -> Object& { return ball("Shard", {}); });
    world.reset();
    world = std::make_unique<World>();
    ground();
    // This shard is made before the heap and has lived a step, while the other is made 60 steps
    // into play, so the match shows that neither age nor creation order counts.
    Object& pooled = ball("Shard", {});
    steps(1);
    pooled.setActive(false);
    EXPECT_EQ(played([&]() -> Object& {
                  pooled.setActive(true);
                  return pooled;
              }),
              withNew)
        << "piece for piece, to the last bit";

    // What moves and touches goes on through a restart as it was.
    world.reset();
    world = std::make_unique<World>();
    ground();
    Object& rolling = ball("Rolling", {-5, 0.25f});
    rolling.get<Rigidbody>()->setVelocity({1, 0});
    std::vector<std::string> journal;
    rolling.add<ContactLog>(journal, "rolling");
    Object& hung = ball("Hung", {-8, 3});
    Object& hook = Object::create("Hook");
    hook.transform().setPosition({-8, 4});
    hook.add<Rigidbody>().setKind(BodyKind::Static);
    auto& rod = hung.add<DistanceJoint>();
    rod.setDistance(1);
    rod.connect(*hook.get<Rigidbody>(), {0, 0});
    steps(5);
    // One enter from touching the ground. The check also keeps journal.back() below valid, as
    // nothing removes entries.
    ASSERT_EQ(journal.size(), 1u);
    const Vec2 speed = rolling.get<Rigidbody>()->velocity();
    const Vec2 place = rolling.get<Rigidbody>()->position();
    physics().restart();
    EXPECT_EQ(rolling.get<Rigidbody>()->velocity(), speed);
    EXPECT_EQ(rolling.get<Rigidbody>()->position(), place);
    steps(20);
    EXPECT_EQ(journal.size(), 1u) << "the roll on the ground goes on without a second enter: " << journal.back();
    EXPECT_GT(rolling.get<Rigidbody>()->position().x, place.x + 0.2f);
    EXPECT_TRUE(rod.isHolding());
    EXPECT_NEAR(Vec2::distance(hung.get<Rigidbody>()->position(), {-8, 4}), 1, 0.02f);
}

} // namespace
} // namespace tw::testing
