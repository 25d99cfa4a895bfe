/*
 * Drops heroes, rocks and items onto traps in a simulated scene, steps time in seconds or frames,
 * and checks what died, moved, faded or turned solid. A test places its traps with trap(), calls
 * ready() where switches are involved so that they can anchor, and then lets rocks or heroes touch
 * them. Tests that run a table of cases share one scene among the rows, so each row switches its
 * objects off before the next begins. The waiting times are part of what is checked: a state is
 * often read both before and after a delay ends.
 */
#include "../characters/CharacterFixture.h"

#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/G.h"
#include "stage/props/Jewel.h"
#include "stage/props/Magma.h"
#include "stage/ropes/Rope.h"
#include "stage/ropes/RopeTemplates.h"
#include "stage/traps/Arrow.h"
#include "stage/traps/Trap.h"
#include "stage/traps/Trap1.h"
#include "stage/traps/Trap11.h"
#include "stage/traps/TrapSpark.h"
#include "stage/traps/TrapTemplates.h"
#include "stage/traps/WellPinball.h"

#include <gtest/gtest.h>

namespace tw::testing {
namespace {

/// The characters' scene, with the traps' templates, on a floor whose top is y = 0.
class TrapsTest : public CharacterSceneTest {
protected:
    TrapsTest() {
        // The turret looks as far as the screen is tall.
        G::fit(720, 1280, 100, 720, 1280);
        addTrapTemplates();
        addRopeTemplates();
    }

    /// A trap as the map builder makes one: named after its body, scaled and turned before it is activated.
    Object& trap(std::string_view name, Vec2 at, Vec2 scale = {1, 1}, float rotation = 0) {
        // The instance is switched off while its name, place, scale and turn are set, so that
        // whatever runs on activation sees the final values. Setting them on an active trap would
        // let it start up with the template's.
        Object& made = Templates::instantiate(fmt::format("Prefabs/InGame/trap/{}", name), game);
        made.setActive(false);
        made.setName(std::string(name));
        made.transform().setLocalPosition(at);
        made.transform().setLocalScale(scale);
        // The sign flips here: a map angle of 60 becomes -60 on the transform, the same convention
        // the spark test expects from set().
        made.transform().setLocalRotation(-rotation);
        made.setActive(true);
        return made;
    }
    /// The map is built: switches anchor themselves.
    void ready() { GameNoti::push("OnStartStageReady"); }
    /// A rock dropped from `at`.
    Object& rock(Vec2 at) {
        // Gravity and mass are fixed here so that each rock falls and strikes alike, whatever the
        // template holds.
        Object& made = prop("rock1", at);
        made.get<Rigidbody>()->setGravityScale(2.5f);
        made.get<Rigidbody>()->setMass(4.5f);
        return made;
    }
    // Reads the child's local rotation, so the turn of the switch itself does not count. It works
    // only on objects that have a SwitchSprite child.
    static float lever(Object& switchObject) { return switchObject.find("SwitchSprite")->transform().localRotation(); }
    static bool solid(Object& block) { return block.get<BoxCollider>()->isEnabled(); }
    // Takes the first sprite found under the block as standing for the whole, so the block needs
    // at least one.
    static float alpha(Object& block) { return block.getAllInChildren<SpriteRenderer>().front()->color.a; }
};

TEST_F(TrapsTest, AWeightHangsOnItsOwnRopesAndFallsOnWhoeverIsUnderIt) {
    Spy& spy = hero({0, 0});
    Object& weight = trap("trap1", {0, 4});
    // One rope is asked for by each pair, which is why two are expected below. The gravity of 3.75
    // is 2.5 times the scale of 1.5.
    weight.get<Trap1>()->set(1.5f, {{4, -60}, {4, -120}});
    EXPECT_EQ(weight.transform().localScale(), (Vec2{1.5f, 1.5f}));
    EXPECT_FLOAT_EQ(weight.get<Rigidbody>()->mass(), 4.5f);
    EXPECT_FLOAT_EQ(weight.get<Rigidbody>()->gravityScale(), 3.75f);
    std::vector<Rope*> ropes;
    // The ropes are children of the game object and not of the weight, so they are gathered from
    // there. They are kept in a list because the test lets go of them later.
    for (Object* made : game->children())
        if (Rope* rope = made->get<Rope>())
            ropes.push_back(rope);
    ASSERT_EQ(ropes.size(), 2U);
    for (Rope* rope : ropes) {
        EXPECT_EQ(rope->hungBody(), weight.get<Rigidbody>());
        EXPECT_GT(rope->transform().position().y, 4.5f) << "each anchor lies up its rope from the ring";
    }
    seconds(1);
    EXPECT_GT(weight.transform().position().y, 3) << "it hangs";
    EXPECT_FALSE(spy.isDied());

    // The hero has already survived a second under the hanging weight, so a death after this point
    // can come only from the fall.
    for (Rope* rope : ropes)
        rope->unlink(-1);
    seconds(1.5f);
    EXPECT_TRUE(spy.isDied());

    // With no ropes it only falls.
    Object& loose = trap("trap1", {3, 3});
    // Placed at x = 3, away from the hero and the first weight, so that nothing stops its fall.
    loose.get<Trap1>()->set(1, {});
    seconds(1);
    EXPECT_LT(loose.transform().position().y, 1);
}

TEST_F(TrapsTest, AWeightLyingStillKillsNobodyWhoWalksAgainstIt) {
    Object& weight = trap("trap1", {2, 1});
    weight.get<Trap1>()->set(1, {});
    seconds(2);
    // Asserted rather than expected: if the weight were still moving, the walk below would prove
    // nothing about a resting one. The hero is created afterwards for the same reason, so the drop
    // cannot strike him.
    ASSERT_LT(weight.get<Rigidbody>()->velocity().length(), 0.05f) << "it has come to rest on the floor";
    Spy& spy = hero({-1, 0});
    // The jewel lies beyond the weight, so the way from x = -1 to x = 6 leads against the weight
    // at x = 2.
    prop("jewel", {6, 0.2f});
    play();
    seconds(4);
    EXPECT_FALSE(spy.isDied());
    EXPECT_GT(spy.transform().position().x, 0.5f) << "he walked up to it, and pushes it along";
}

TEST_F(TrapsTest, SpikesKillAtATouchAndTheSpikedBallOnlyWhenItStrikesHard) {
    struct Case {
        const char* trap;
        float above;
        bool kills;
    };
    // The two trap13 rows differ only in height: from 2.05 the ball touches the hero gently and he
    // lives, from 4.5 it arrives fast enough to kill.
    for (const Case& c : {Case{"trap2", 1.9f, true}, Case{"trap13", 2.05f, false}, Case{"trap13", 4.5f, true}}) {
        SCOPED_TRACE(::testing::Message() << c.trap << " from " << c.above);
        Spy& spy = hero({0, 0});
        Object& made = trap(c.trap, {0, c.above});
        // The height of 1.9 in the trap2 row has no effect, since both positions are replaced
        // before any time passes.
        if (c.trap == std::string_view("trap2")) {
            // Spikes stand still: the hero is dropped on them.
            made.transform().setPosition({0, 0.2f});
            spy.transform().setPosition({0, 1.5f});
        }
        seconds(1.5f);
        EXPECT_EQ(spy.isDied(), c.kills);
        made.setActive(false);
        spy.object().setActive(false);
    }
}

TEST_F(TrapsTest, ASwitchHoldsToAWallJustBeneathItAndFallsOtherwise) {
    struct Case {
        float above;
        BodyKind kind;
    };
    // The two heights lie on either side of the reach within which a switch finds its wall: 0.3
    // holds and 0.33 does not. Changing that reach means changing these numbers.
    for (const Case& c : {Case{0.3f, BodyKind::Kinematic}, Case{0.33f, BodyKind::Dynamic}}) {
        SCOPED_TRACE(c.above);
        // Turned upside down under a ceiling, the switch looks up for its wall.
        wall({0, 4.5f}, {4, 1});
        // The ceiling is centred at 4.5 and 1 thick, so its underside is at y = 4. The switch
        // hangs at 3.7 in the first row and at 3.67 in the second, as far from its wall as the
        // standing one is from the floor.
        Object& hanging = trap("trap16_on", {0, 4 - c.above}, {1, 1}, 180);
        Object& standing = trap("trap16_on", {-1, c.above});
        ready();
        // The kind is read right after ready(), before a frame runs, so anchoring has to be
        // decided within the notification itself.
        EXPECT_EQ(standing.get<Rigidbody>()->kind(), c.kind);
        EXPECT_EQ(hanging.get<Rigidbody>()->kind(), c.kind);
        seconds(1);
        if (c.kind == BodyKind::Kinematic)
            EXPECT_NEAR(hanging.transform().position().y, 4 - c.above, 1e-4f);
        else
            EXPECT_LT(hanging.transform().position().y, 1) << "it fell to the floor";
        hanging.setActive(false);
        standing.setActive(false);
    }
}

TEST_F(TrapsTest, LiquidMagmaPassesASwitchRockKnocksItOverAndASecondBodyChangesNothing) {
    Object& lever16 = trap("trap16_on", {0, 0.2f});
    Object& barrier = trap("trap16", {2, 2}, {2, 1});
    ready();
    seconds(0.5f);
    EXPECT_NE(lever(lever16), 0) << "it rocks while it waits";

    prop("magma", {0, 0.45f});
    seconds(0.5f);
    EXPECT_FALSE(lever16.get<Trap11>()->isOn()) << "liquid magma does not count";

    Object& cooled = prop("magma", {0.05f, 0.9f});
    // The magma is cooled before any time passes, so it reaches the switch as rock and not as
    // liquid.
    cooled.get<Magma>()->setMagma(false);
    seconds(0.6f);
    ASSERT_TRUE(lever16.get<Trap11>()->isOn());
    EXPECT_NEAR(lever(lever16), Trap11::kSwitchOnAngle, 0.01f);
    EXPECT_TRUE(solid(barrier)) << "its barrier appeared";
    EXPECT_FLOAT_EQ(alpha(barrier), 1);

    // The switch is already on. A second hit must leave the lever at the same angle, and the
    // switch's own collider stays off.
    rock({0.1f, 1.5f});
    seconds(1);
    EXPECT_NEAR(lever(lever16), Trap11::kSwitchOnAngle, 0.01f);
    EXPECT_FALSE(lever16.get<Trap11>()->coliderTrap->isEnabled());

    // Back in its pool and out again for the next stage, the barrier waits unseen, its faint mark as faint as ever.
    const auto mark = [&] { return barrier.findDeep("GhostBadge")->get<SpriteRenderer>()->color.a; };
    EXPECT_FLOAT_EQ(mark(), 0.45f);
    // Switching off and on stands in for a trip through the pool. The mark is compared with 0.45
    // on both sides of it, so a fade that multiplied into the stored alpha each time would show
    // up.
    barrier.setActive(false);
    barrier.setActive(true);
    EXPECT_FALSE(solid(barrier));
    EXPECT_FALSE(barrier.find("trap16_on")->activeSelf());
    EXPECT_FLOAT_EQ(mark(), 0.45f);
}

TEST_F(TrapsTest, EachSwitchDrivesOnlyTheBlocksOfItsOwnKind) {
    Object& crushers = trap("trap11_on", {-3, 0.2f});
    trap("trap16_on", {0, 0.2f});
    Object& blocks = trap("trap17_on", {3, 0.2f});
    Object& crusher = trap("trap11", {-1.5f, 4});
    Object& barrier = trap("trap16", {1.5f, 4});
    Object& block = trap("trap17", {1.5f, 5}, {2, 1});
    ready();
    // The two blocks start in opposite states, the barrier passable and the violet block solid, so
    // one switch turns its block on and the other turns its block off.
    seconds(0.2f);
    EXPECT_FALSE(solid(barrier));
    EXPECT_TRUE(solid(block));
    // Remembered after the scene has run a little, so that the later comparisons within 0.001
    // catch any movement a wrong switch causes.
    const float crusherY = crusher.transform().position().y;

    // The rocks fall one at a time, each at the x of one switch: 3, then 0, then -3. After each,
    // the blocks of the switches not yet hit are checked for being unchanged.
    rock({3, 1});
    seconds(0.6f);
    EXPECT_TRUE(blocks.get<Trap11>()->isOn());
    EXPECT_FALSE(solid(block)) << "the violet block vanished";
    EXPECT_FLOAT_EQ(alpha(block), 0);
    EXPECT_FALSE(solid(barrier));
    EXPECT_NEAR(crusher.transform().position().y, crusherY, 1e-3f) << "the crusher still hangs";

    rock({0, 1});
    seconds(0.6f);
    EXPECT_TRUE(solid(barrier)) << "the green barrier appeared";
    EXPECT_TRUE(crusher.activeInHierarchy());
    EXPECT_NEAR(crusher.transform().position().y, crusherY, 1e-3f);

    rock({-3, 1});
    // The wait is longer here because the crusher has to fall from y = 4, land and fade before it
    // goes inactive.
    seconds(2.5f);
    EXPECT_TRUE(crushers.get<Trap11>()->isOn());
    EXPECT_FALSE(crusher.activeInHierarchy()) << "the crusher fell, hit the floor and faded away";
}

TEST_F(TrapsTest, ACrusherKillsWhoeverStandsUnderItAndThenFades) {
    Spy& spy = hero({2, 0});
    Object& crusher = trap("trap11", {2, 3.2f});
    trap("trap11_on", {-2, 0.2f});
    ready();
    // The rock falls at x = -2, four units from the hero, so it is the crusher and not the rock
    // that kills him.
    rock({-2, 1});
    seconds(1.5f);
    EXPECT_TRUE(spy.isDied());
    seconds(0.5f);
    EXPECT_FALSE(crusher.activeInHierarchy());

    // The gentler way back: solid again after a moment, and falling.
    Object& held = trap("trap11", {-4, 6});
    // The collider is switched off by hand so that its return can be seen. It is still off after
    // 0.6 s and on after 0.8 s, so the delay lies between the two, and gravity goes from 0 to 1 in
    // the same interval.
    held.get<BoxCollider>()->setEnabled(false);
    held.get<Trap11>()->ResotreTrap11Ok();
    seconds(0.6f);
    EXPECT_FALSE(held.get<BoxCollider>()->isEnabled());
    EXPECT_EQ(held.get<Rigidbody>()->gravityScale(), 0);
    seconds(0.2f);
    EXPECT_TRUE(held.get<BoxCollider>()->isEnabled());
    EXPECT_EQ(held.get<Rigidbody>()->gravityScale(), 1);
}

TEST_F(TrapsTest, SomethingLandingOnATrapdoorSnapsItOpenAndItLeavesThreeSecondsLater) {
    Object& door = trap("trap12", {0, 2});
    rock({0.3f, 3});
    seconds(1);
    EXPECT_NEAR(door.get<Trap11>()->Trap12Left->transform().localRotation(), -60, 0.01f);
    EXPECT_NEAR(door.get<Trap11>()->Trap12Right->transform().localRotation(), 60, 0.01f);
    EXPECT_TRUE(door.activeInHierarchy());
    // This makes 3.2 s since the rock was let go. The three seconds run from its landing, so the
    // short fall has to fit into the remaining 0.2 s.
    seconds(2.2f);
    EXPECT_FALSE(door.activeInHierarchy());

    // From the pool again, it is closed.
    door.setActive(true);
    // Read without stepping a frame: activation itself has to close the leaf.
    EXPECT_EQ(door.get<Trap11>()->Trap12Left->transform().localRotation(), 0);
}

TEST_F(TrapsTest, TheTurretLooksPastNothingButFiguresAndShootsOnce) {
    struct Case {
        const char* what;
        float turretScale;
        float spyX;
        const char* cover;
        bool fires;
    };
    // The turret faces the side given by the sign of its x scale. Scale 1 with the hero at 3 and
    // scale -1 with him at -3 both fire, while scale 1 with him at -3 does not. The covers stand
    // at x = 1.5, halfway to him.
    for (const Case& c :
         {Case{"a hero in line", 1, 3, nullptr, true},
          Case{"a mirrored turret, hero on its side", -1, -3, nullptr, true},
          Case{"the hero behind it", 1, -3, nullptr, false}, Case{"behind a wall", 1, 3, "wall", false},
          Case{"behind a block", 1, 3, "trap17", false}, Case{"behind an untagged bar", 1, 3, "bar", false}}) {
        SCOPED_TRACE(c.what);
        Spy& spy = hero({c.spyX, 0});
        Object* cover = nullptr;
        // The pointer is tested first because a string_view must not be built from null, which the
        // rows without cover hold.
        if (c.cover && std::string_view(c.cover) == "wall") {
            cover = &wall({1.5f, 1}, {0.3f, 2});
        } else if (c.cover && std::string_view(c.cover) == "bar") {
            cover = &wall({1.5f, 1}, {0.3f, 2});
            // The same shape as the wall, so this row shows that the tag makes no difference to
            // blocking the view.
            cover->setTag("Untagged");
        } else if (c.cover) {
            cover = &trap(c.cover, {1.5f, 0.8f}, {1, 6});
        }
        Object& turret = trap("trap33", {0, 0.8f}, {c.turretScale, 1});
        // The first second is for seeing and firing, the next for the arrow to reach the hero.
        seconds(1);
        EXPECT_EQ(turret.get<Trap11>()->isOn(), c.fires);
        seconds(1);
        EXPECT_EQ(spy.isDied(), c.fires);
        if (c.fires) {
            // Arrows are children of the turret. Each comparison adds 0 or 1, so this counts those
            // named "arrow" that are still active.
            int flying = 0;
            for (Object* arrow : turret.children())
                flying += arrow->name() == "arrow" && arrow->activeInHierarchy();
            EXPECT_LT(flying, 3) << "the arrow that struck went with its target";
            EXPECT_LT(turret.get<SpriteRenderer>()->color.a, 0.05f) << "the spent turret faded";
        }
        turret.setActive(false);
        spy.object().setActive(false);
        if (cover)
            cover->setActive(false);
    }
}

TEST_F(TrapsTest, ASparkStretchesAlongItsLineAndBurnsWhatPassesButBootedFeet) {
    struct Layout {
        float rotation;
        Vec2 particles;
    };
    // The particles stretch along y at 90 and 270 and along x at 0, and the slanted 60 is treated
    // like 0. The emitted rotation follows the exact angle: 90 - 60 gives 30, and 90 - 270 gives
    // -180.
    for (const Layout& c : {Layout{90, {1, 2}}, Layout{270, {1, 2}}, Layout{60, {2, 1}}, Layout{0, {2, 1}}}) {
        SCOPED_TRACE(c.rotation);
        Object& spark = trap("trap_spark", {0, 3});
        spark.get<Trap_Spark>()->set(c.rotation, 2);
        Object& particles = *spark.get<Trap_Spark>()->SparkParticle;
        EXPECT_EQ(particles.transform().localScale(), c.particles);
        EXPECT_FLOAT_EQ(spark.transform().localScale().x, 8);
        EXPECT_FLOAT_EQ(spark.transform().localRotation(), -c.rotation);
        EXPECT_FLOAT_EQ(particles.get<ParticleSystem>()->settings.rotation.min, 90 - c.rotation);
        spark.setActive(false);
    }

    Object& floorSpark = trap("trap_spark", {0, 0.3f});
    // Level and just above the floor, it has to reach the bag at x = 2 and the jewel at x = -2 as
    // well as the hero in the middle.
    floorSpark.get<Trap_Spark>()->set(0, 5);
    Item& bag = item("item_briefcase", {2, 1});
    Spy& booted = hero({0, 0});
    booted.setItem("Lsafetyboots", true);
    seconds(1);
    EXPECT_FALSE(booted.isDied());
    EXPECT_TRUE(bag.IsDie());
    // A jewel of the stage that burns loses it: the hero dies of that, boots or not.
    Object& jewel = prop("jewel", {-2, 1});
    // The jewel is dropped only after the booted hero has been seen alive, because its burning
    // kills him and would hide whether the boots worked.
    seconds(1);
    EXPECT_TRUE(jewel.get<Jewel>()->IsDie());
    EXPECT_TRUE(booted.isDied());
    // The stage has one hero at a time.
    booted.object().setActive(false);
    // The same place without boots: half a second kills him where the booted hero stood for a
    // whole one.
    Spy& barefoot = hero({0, 0});
    seconds(0.5f);
    EXPECT_TRUE(barefoot.isDied());
}

TEST_F(TrapsTest, APinballSurfaceFlashesWhenHitAndRingsByTheImpact) {
    // Both samples fit the length of the impact divided by 7: 14 / 7 = 2 and 3.5 / 7 = 0.5,
    // whichever axis it comes along.
    EXPECT_FLOAT_EQ(well_pinball::volumeFor({0, 14}), 2);
    EXPECT_FLOAT_EQ(well_pinball::volumeFor({3.5f, 0}), 0.5f);

    Object& bumper = trap("pinball_bumper", {0, 1});
    prop("pinball", {0.05f, 2.2f});
    SpriteRenderer& look = *bumper.get<well_pinball>()->renderSprite;
    Color flash{1, 1, 1, 1};
    // The flash is short, so the colour is looked at after every single frame, for at most 60. If
    // the ball misses, flash stays white and the comparison with colHit fails.
    for (int frame = 0; frame < 60 && flash == Color{1, 1, 1, 1}; ++frame) {
        frames(1);
        flash = look.color;
    }
    EXPECT_EQ(flash, bumper.get<well_pinball>()->colHit);
    seconds(0.3f);
    EXPECT_EQ(look.color, (Color{1, 1, 1, 1})) << "back to white";
}

TEST_F(TrapsTest, TheBladeSpinsAndBurnsBagsAndTakesCoins) {
    Object& blade = trap("trap3", {0, 1.5f});
    Item& bag = item("item_briefcase", {0, 2.6f});
    Item& coin = item("item_coin", {-3, 2.6f});
    // A second blade under the coin, so that bag and coin are each met by their own at the same
    // time.
    trap("trap3", {-3, 1.5f});
    seconds(0.5f);
    // Half a second at TurnSpeed degrees per second, with 5 degrees of slack for the frame steps.
    EXPECT_NEAR(blade.transform().localRotation(), blade.get<Trap>()->TurnSpeed * 0.5f, 5);
    EXPECT_TRUE(bag.IsDie());
    EXPECT_TRUE(coin.IsDie());
}

} // namespace
} // namespace tw::testing
