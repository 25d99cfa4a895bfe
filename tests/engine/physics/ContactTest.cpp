/*
 * Checks when contacts and trigger overlaps are told, to whom and in what order. ContactLog
 * components write into one shared journal, so the order of its lines is the order of calls across
 * objects, while a log's counters and stored collisions show what one side received. A change made
 * between steps is heard in the next step. Where both sides of a pair are told, the side whose
 * collider was switched on first leads.
 */
#include "PhysicsFixture.h"

#include <cmath>

namespace tw::testing {
namespace {

using Journal = std::vector<std::string>;

TEST_F(PhysicsTest, ContactsComeAfterTheStepOnceAPairToBothSidesInTheOrderTheyBegan) {
    Object& floor = ground();
    auto& floorLog = floor.add<ContactLog>(journal, "ground");
    // The ball is made before the pill but falls from higher, so its pair begins later.
    Object& ballObject = ball("Ball", {3, 1.5f});
    auto& ballLog = ballObject.add<ContactLog>(journal, "ball");
    Object& pill = Object::create("Pill");
    pill.transform().setPosition({0, 1});
    // Two round ends and a middle: three pieces on the floor, one pair.
    pill.add<CapsuleCollider>(Vec2{2, 0.5f});
    // With interpolation, a frame that ends on a step shows the pose of the step before (fraction
    // 0), so it is off here for the transform to show the body's latest pose.
    pill.add<Rigidbody>().setInterpolates(false);
    auto& pillLog = pill.add<ContactLog>(journal, "pill");

    // Falls of 0.75 and 1.25 units take about 0.39 and 0.5 s, so the pill lands some five steps
    // before the ball and 60 steps are enough for both.
    steps(60);
    EXPECT_EQ(journal, (Journal{"ground.enter Pill", "pill.enter Ground", "ground.enter Ball", "ball.enter Ground"}));
    EXPECT_EQ(pillLog.shownAtEnter, pillLog.bodyAtEnter) << "the object took the body's pose before hearing";
    EXPECT_NEAR(pill.transform().position().y, 0.25f, 0.02f);
    ASSERT_EQ(pillLog.enters.size(), 1u);
    EXPECT_GE(pillLog.enters[0].contacts.size(), 2u) << "the points of all its pieces";

    const int pillStays = pillLog.stays, floorStays = floorLog.stays, ballStays = ballLog.stays;
    steps(10);
    EXPECT_EQ(pillLog.stays - pillStays, 10);
    EXPECT_EQ(ballLog.stays - ballStays, 10);
    EXPECT_EQ(floorLog.stays - floorStays, 20) << "one stay a step for each of its two pairs";

    journal.clear();
    pill.transform().setPosition({0, 5});
    steps(1);
    EXPECT_EQ(journal, (Journal{"ground.exit Pill", "pill.exit Ground"}));
}

TEST_F(PhysicsTest, TheBodysObjectHearsItsChildsContactsAndALaterListenerHearsFromTheNextStep) {
    ground();
    Object& crate = Object::create("Crate");
    crate.transform().setPosition({0, 1});
    crate.add<Rigidbody>().setInterpolates(false);
    crate.add<ContactLog>(journal, "crate");
    // The child has a collider but no body of its own, so it becomes part of the crate's body,
    // whose object is the one with a listener.
    Object& piece = Object::create("Piece", &crate);
    piece.add<BoxCollider>(Vec2{1, 1});
    steps(60);
    EXPECT_EQ(journal, (Journal{"crate.enter Ground"})) << "the collider's own object has no one to tell";

    // Added while the contact is under way, this log gets a stay but no enter. On the exit the
    // collider's object is told before the body's.
    auto& pieceLog = piece.add<ContactLog>(journal, "piece");
    steps(1);
    EXPECT_EQ(pieceLog.stays, 1);
    journal.clear();
    crate.transform().setPosition({0, 5});
    steps(1);
    EXPECT_EQ(journal, (Journal{"piece.exit Ground", "crate.exit Ground"}));
}

TEST_F(PhysicsTest, PairsBeginningInOneStepAreToldInTheOrderTheirCollidersWereSwitchedOn) {
    // As a pool gives back copies that it made in another order than the stage now switches them on.
    Object& older = ball("Older", {-2, 0.3f});
    older.add<ContactLog>(journal, "older");
    Object& newer = ball("Newer", {2, 0.3f});
    newer.add<ContactLog>(journal, "newer");
    // Both balls start 0.05 above the ground and land in the same step, which leaves the order of
    // switching on to put the newer before the older.
    older.setActive(false);
    newer.setActive(false);
    Object& floor = ground();
    floor.add<ContactLog>(journal, "ground");
    newer.setActive(true);
    older.setActive(true);

    steps(10);
    EXPECT_EQ(journal,
              (Journal{"ground.enter Newer", "newer.enter Ground", "ground.enter Older", "older.enter Ground"}));
}

TEST_F(PhysicsTest, AContactCarriesTheRelativeVelocityFromBeforeTheImpactAndItsPoints) {
    Object& floor = ground();
    auto& floorLog = floor.add<ContactLog>(journal, "ground");
    Object& falling = ball("Ball", {0.5f, 2.25f});
    auto& ballLog = falling.add<ContactLog>(journal, "ball");

    steps(60);
    ASSERT_EQ(ballLog.enters.size(), 1u);
    // A fall of 2 units, from 2.25 to a radius of 0.25, ends at sqrt(2 * 9.81 * 2) = 6.26. One
    // step of gravity adds 0.2, so the tolerance of 0.35 allows for the step in which the impact
    // falls.
    const float impactSpeed = std::sqrt(2 * 9.81f * 2);
    const Collision& seenByBall = ballLog.enters[0];
    EXPECT_NEAR(seenByBall.relativeVelocity.y, impactSpeed, 0.35f) << "the ground's velocity minus the ball's";
    EXPECT_NEAR(seenByBall.relativeVelocity.x, 0, 1e-4f);
    EXPECT_EQ(seenByBall.collider, floor.get<Collider>());
    EXPECT_EQ(seenByBall.ownRigidbody, falling.get<Rigidbody>());
    EXPECT_EQ(seenByBall.rigidbody, nullptr) << "the ground stands still without a body";
    ASSERT_FALSE(seenByBall.contacts.empty());
    EXPECT_NEAR(seenByBall.contacts[0].point.x, 0.5f, 0.01f);
    EXPECT_NEAR(seenByBall.contacts[0].point.y, 0, 0.02f);
    EXPECT_NEAR(seenByBall.contacts[0].normal.y, 1, 1e-4f) << "from the ground toward the ball";

    ASSERT_EQ(floorLog.enters.size(), 1u);
    EXPECT_NEAR(floorLog.enters[0].relativeVelocity.y, -impactSpeed, 0.35f);
    EXPECT_NEAR(floorLog.enters[0].contacts[0].normal.y, -1, 1e-4f);
    EXPECT_LT(std::abs(falling.get<Rigidbody>()->velocity().y), 0.5f) << "the impact itself has been resolved";
}

TEST_F(PhysicsTest, TriggersReportOverlapsToBothSidesAndPushNothing) {
    Object& zone = Object::create("Zone");
    // The zone spans y from -0.5 to 0.5, so the ball of radius 0.25 overlaps it while its centre
    // is between 0.75 and -0.75.
    zone.add<BoxCollider>(Vec2{2, 1}).setTrigger(true);
    auto& zoneLog = zone.add<ContactLog>(journal, "zone");
    Object& falling = ball("Ball", {0, 2});
    auto& ballLog = falling.add<ContactLog>(journal, "ball");

    steps(60);
    EXPECT_EQ(journal, (Journal{"zone.triggerEnter Ball", "ball.triggerEnter Zone", "zone.triggerExit Ball",
                                "ball.triggerExit Zone"}));
    EXPECT_GT(zoneLog.triggerStays, 0);
    EXPECT_EQ(zoneLog.triggerStays, ballLog.triggerStays);
    EXPECT_LT(falling.get<Rigidbody>()->position().y, -3) << "it fell through";
}

TEST_F(PhysicsTest, SwitchingAColliderOffAndOnReportsItsContactsAgain) {
    for (const bool trigger : {false, true}) {
        SCOPED_TRACE(trigger ? "trigger" : "collider");
        world.reset();
        world = std::make_unique<World>();
        journal.clear();
        Object& floor = ground();
        floor.get<Collider>()->setTrigger(trigger);
        floor.add<ContactLog>(journal, "ground");
        // The trigger case puts the ball inside the ground without gravity, where it stays
        // overlapping; the solid one rests it on top, its radius above 0.
        Object& resting = ball("Ball", {0, trigger ? -0.25f : 0.25f});
        resting.get<Rigidbody>()->setGravityScale(trigger ? 0 : 1);
        resting.add<ContactLog>(journal, "ball");
        steps(20);
        journal.clear();

        Collider& collider = *resting.get<Collider>();
        // No step runs between off and on. The pair has to end and begin again in the next step
        // all the same, with both exits told before the enters.
        collider.setEnabled(false);
        collider.setEnabled(true);
        steps(1);
        const std::string enter = trigger ? "triggerEnter" : "enter", exit = trigger ? "triggerExit" : "exit";
        EXPECT_EQ(journal, (Journal{"ground." + exit + " Ball", "ball." + exit + " Ground", "ground." + enter + " Ball",
                                    "ball." + enter + " Ground"}));
    }
}

TEST_F(PhysicsTest, AnObjectBeingDestroyedHearsNothingAndItsPairsEndSilently) {
    Object& floor = ground();
    auto& floorLog = floor.add<ContactLog>(journal, "ground");
    Object& popping = ball("Popping", {-2, 0.3f});
    popping.add<ContactLog>(journal, "popping").destroyOnEnter = true;
    Object& doomed = ball("Doomed", {2, 0.255f});
    doomed.add<ContactLog>(journal, "doomed");
    // destroy() leaves the object in place for the coming step, so the ground still hears it land.
    // The popping ball starts 0.05 up and lands some steps later, destroying itself in its own
    // enter.
    doomed.destroy();

    steps(1);
    EXPECT_EQ(journal, (Journal{"ground.enter Doomed"})) << "it touched down while going, and heard nothing";
    steps(30);
    EXPECT_EQ(journal, (Journal{"ground.enter Doomed", "ground.enter Popping", "popping.enter Ground"}))
        << "no exit from colliders that are gone";
    EXPECT_EQ(floorLog.stays, 0);
    EXPECT_TRUE(world->allObjects().size() == 1);
}

TEST_F(PhysicsTest, ACallbackThatSwitchesItsColliderOffEndsItsOtherContactsOfTheStep) {
    ground();
    Object& bomb = Object::create("Bomb");
    // The box's underside is 0.01 above the ground and its top at 0.51, where the two balls touch
    // it, so three contacts begin together.
    bomb.transform().setPosition({0, 0.26f});
    bomb.add<BoxCollider>(Vec2{3, 0.5f});
    bomb.add<Rigidbody>();
    struct Fuse : Component {
        int blasts = 0;
        void collisionEnter(const Collision&) override {
            ++blasts;
            // Switching the collider off from within the callback has to drop the contacts still
            // waiting to be told, or blasts would reach 3.
            get<Collider>()->setEnabled(false);
        }
    };
    auto& fuse = bomb.add<Fuse>();
    ball("Left", {-1, 0.76f}).get<Rigidbody>()->setGravityScale(0);
    ball("Right", {1, 0.76f}).get<Rigidbody>()->setGravityScale(0);
    steps(2);
    EXPECT_EQ(fuse.blasts, 1) << "three contacts began in one step; the first one switched the collider off";
}

} // namespace
} // namespace tw::testing
