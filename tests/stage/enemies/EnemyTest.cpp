/*
 * Plays scenes of a few figures on a flat stage and checks how enemies notice, hunt, strike, die
 * and return to the pool. A test places its hero, enemies and walls first, calls `play()`, then
 * steps frames and reads states, counts and the stage's result. Templates are registered once per
 * test by the fixture's constructor, and `enemy()` makes its figures from them. Tests that loop
 * over cases share one scene, so each case switches its objects off before the next begins.
 */
#include "../characters/CharacterFixture.h"

#include "engine/physics/Rigidbody.h"
#include "framework/G.h"
#include "stage/characters/Female.h"
#include "stage/enemies/Enemy.h"
#include "stage/enemies/EnemyTemplates.h"

#include <gtest/gtest.h>

namespace tw::testing {
namespace {

/// The characters' scene with the enemies' templates.
class EnemyTest : public CharacterSceneTest {
protected:
    EnemyTest() {
        // The turret looks as far as the screen is tall.
        G::fit(720, 1280, 100, 720, 1280);
        addEnemyTemplates();
    }

    /// An enemy from the template of that body, of the kind given (the template's own by default), feet at `feet`.
    Enemy& enemy(Vec2 feet, std::optional<CharName> kind = {}, std::string_view body = "enemy") {
        // The body picks the prefab and the kind only overrides `mCharName` on it, so a villain
        // can stand in the plain "enemy" body.
        Object& made = Templates::instantiate(fmt::format("Prefabs/InGame/enemy/{}", body), characters);
        made.setName(body);
        // An enemy's origin lies 0.8 above its feet: feet at {2, 0} put the object at {2, 0.8}.
        // Code that moves a figure directly has to add the same 0.8.
        made.transform().setLocalPosition(feet + Vec2{0, 0.8f});
        Enemy& self = *made.get<Enemy>();
        if (kind)
            self.mCharName = *kind;
        // Activation comes last, so whatever runs on it already finds the name, the place and the
        // kind set.
        made.setActive(true);
        return self;
    }

    /// Runs frames until `done` holds, at most `seconds`; whether it came.
    template <typename Done>
    bool runUntil(float seconds, Done done) {
        // The condition is tested before each frame, so one that already holds costs no frame. Six
        // seconds allow 360 frames, and the return below tests once more after the last of them.
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            if (done())
                return true;
            frames(1);
        }
        return done();
    }
};

TEST_F(EnemyTest, AGuardExclaimsOnceAtAHeroOnItsLevelAndInSight) {
    struct Case {
        const char* what;
        float heroAbove;
        bool wall;
        bool reacts;
        bool gone = false;
    };
    for (const Case& c : {Case{"0.8 higher", 0.8f, false, true}, Case{"0.9 higher", 0.9f, false, false},
                          Case{"behind a wall", 0, true, false}, Case{"back in his pool", 0, false, false, true}}) {
        SCOPED_TRACE(c.what);
        // The shelf is 0.1 thick and centred 0.05 below the hero's feet, so its top meets them:
        // for 0.8 the centre is at 0.75.
        Object* shelf = c.heroAbove > 0 ? &wall({-3, c.heroAbove - 0.05f}, {2, 0.1f}) : nullptr;
        Object* hide = c.wall ? &wall({-1, 1}, {0.2f, 2}) : nullptr;
        Spy& spy = hero({-3, c.heroAbove});
        Enemy& guard = enemy({2, 0});
        // Taken out of the simulation, the hero neither falls nor gets pushed, so the height under
        // test stays exact.
        spy.body()->setSimulated(false);
        play();
        if (c.gone)
            spy.object().setActive(false);
        bool exclaimed = false;
        // The exclamation passes, so it is remembered over half a second of frames rather than
        // read once at the end.
        for (int frame = 0; frame < 30; ++frame) {
            frames(1);
            exclaimed = exclaimed || guard.getState() == CharState::Exclamation;
        }
        EXPECT_EQ(exclaimed, c.reacts);
        EXPECT_EQ(guard.moveX(), c.reacts ? -1 : 0);
        if (c.reacts) {
            EXPECT_LT(guard.transform().localScale().x, 0) << "he turns to the hero";
            EXPECT_EQ(guard.skeleton()->sortingLayer, SortingLayer::Pin) << "drawn in front while he exclaims";
            seconds(0.7f);
            EXPECT_EQ(guard.getState(), CharState::Walk);
            EXPECT_EQ(guard.skeleton()->sortingLayer, SortingLayer::Character);
            // Out of sight and back: he walks on without a second start.
            spy.transform().setPosition({-3, 5});
            // He is stopped by hand while the hero is out of reach. Without this he would still be
            // walking, and the -1 expected below would prove nothing.
            guard.setMoveX(0);
            seconds(0.3f);
            ASSERT_EQ(guard.getState(), CharState::Idle);
            // This sets the origin, not the feet, hence the 0.8 on top of the shelf's height.
            spy.transform().setPosition({-3, c.heroAbove + 0.8f});
            exclaimed = false;
            for (int frame = 0; frame < 30; ++frame) {
                frames(1);
                exclaimed = exclaimed || guard.getState() == CharState::Exclamation;
            }
            EXPECT_FALSE(exclaimed);
            EXPECT_EQ(guard.moveX(), -1);
        }
        // Both walls are optional and may be null. Left active, a figure or wall of this case
        // would stand in the next one's line of sight.
        for (Object* made : {&spy.object(), &guard.object(), shelf, hide})
            if (made)
                made->setActive(false);
    }
}

TEST_F(EnemyTest, AGuardThatReachesTheHeroStrikesHimDownAndStandsOverHim) {
    Spy& spy = hero({-2, 0});
    Enemy& guard = enemy({2, 0});
    play();
    ASSERT_TRUE(runUntil(6, [&] { return spy.isDied(); })) << "the guard walked up and struck";
    EXPECT_EQ(guard.getState(), CharState::Attack);
    EXPECT_EQ(stage->state(), Stage::StageType::Fail);
    seconds(1);
    EXPECT_TRUE(guard.isWin()) << "the fallen hero's touch stops him";
    EXPECT_EQ(guard.getState(), CharState::Idle);
    EXPECT_EQ(guard.moveX(), 0);
    EXPECT_FALSE(guard.isDied());
}

TEST_F(EnemyTest, TheWomanIsStruckDownByAGuard) {
    // The wall at -4 stands between the hero at -6 and the other two, which leaves the woman as
    // the guard's goal.
    hero({-6, 0});
    wall({-4, 1}, {0.2f, 2});
    Female& woman = character<Female>("female", {-1, 0});
    Enemy& guard = enemy({2, 0});
    play();
    ASSERT_TRUE(runUntil(6, [&] { return woman.isDied(); }));
    EXPECT_EQ(guard.getState(), CharState::Attack) << "he walked to her and attacked";
    EXPECT_EQ(stage->state(), Stage::StageType::Fail);
}

TEST_F(EnemyTest, GoldOfTheDecorationIsNoGoalTheLastGuardsRemovalWins) {
    hero({-2, 0});
    Enemy& guard = enemy({2, 0});
    // Out of his reach on a shelf, and never taken by touch anyway.
    wall({5, 3}, {2, 0.1f});
    // The gold stays untouched to the end, so a win shows that the stage did not wait for it.
    prop("item_gold", {5, 3.2f});
    play();
    seconds(0.5f);
    guard.onDie(false);
    seconds(1);
    EXPECT_EQ(stage->state(), Stage::StageType::Success);
}

TEST_F(EnemyTest, AHeroWithABatKillsTheLastGuardAndWinsOnceItIsRemoved) {
    Spy& spy = hero({-2, 0});
    Enemy& guard = enemy({2, 0});
    guard.SetDropItems({"coin"});
    play();
    // The places are those of the test in which the guard wins; the bat alone turns the outcome.
    spy.onSelectItemMount(std::string("bat"));
    ASSERT_TRUE(runUntil(6, [&] { return guard.isDied(); }));
    EXPECT_FALSE(spy.isDied());
    EXPECT_EQ(guard.getState(), CharState::Die);
    EXPECT_NE(stage->state(), Stage::StageType::Success) << "not before the body is removed";
    seconds(0.8f);
    EXPECT_FALSE(guard.object().activeSelf());
    EXPECT_EQ(stage->state(), Stage::StageType::Success);
    bool dropped = false;
    // Drops are looked for among the children of `game`, and must be active as well as tagged.
    for (Object* coin : game->children())
        dropped = dropped || (coin->activeSelf() && coin->tag() == "Coin");
    EXPECT_TRUE(dropped) << "its drop comes with the removal";
}

TEST_F(EnemyTest, RivalsHuntAndStrikeEachOtherByKind) {
    struct Case {
        const char *left, *right;
        std::size_t leftRivals, rightRivals;
        bool leftDies, rightDies;
    };
    // Hunting goes one way. The zombie counts the mummy as a rival (1) but not the reverse (0),
    // and the one with the rival survives. Two zombies count none and both live.
    for (const Case& c : {Case{"zombie", "mummy", 1, 0, false, true}, Case{"mummy", "enemyrobot", 0, 1, false, true},
                          Case{"zombie", "enemy", 1, 0, false, true}, Case{"zombie", "zombie", 0, 0, false, false}}) {
        SCOPED_TRACE(fmt::format("{} and {}", c.left, c.right));
        Enemy& left = enemy({-2, 0}, {}, c.left);
        Enemy& right = enemy({2, 0}, {}, c.right);
        play();
        // The counts are read early, while both still stand; the five seconds after that leave
        // time to meet and strike.
        seconds(0.2f);
        EXPECT_EQ(left.rivalCount(), c.leftRivals);
        EXPECT_EQ(right.rivalCount(), c.rightRivals);
        seconds(5);
        EXPECT_EQ(left.isDied(), c.leftDies);
        EXPECT_EQ(right.isDied(), c.rightDies);
        left.object().setActive(false);
        right.object().setActive(false);
        // The next pair needs a running stage, whatever this pair's deaths did to it, and no
        // delayed call of the stage may fire into it.
        stage->startStage(1);
        stage->cancelInvoke();
    }
}

TEST_F(EnemyTest, ATurretFiresOnlyAtWhatItsViewReachesFirst) {
    struct Case {
        const char* what;
        const char* blockerTag;
        int blockerLayer;
        bool fires;
    };
    // Each blocker stands at 0, between the turret at -3 and the hero at 2. Tag and layer are
    // changed together, before play begins.
    for (const Case& c :
         {Case{"the hero in the open", nullptr, 0, true}, Case{"a wall first", "Static", StageLayer::Static, false},
          Case{"a wooden body first", "Wood", StageLayer::Item, false},
          Case{"a portal first", "Potal", StageLayer::Item, false}}) {
        SCOPED_TRACE(c.what);
        Enemy& turret = enemy({-3, 0}, {}, "turret");
        Spy& spy = hero({2, 0});
        Object* blocker = nullptr;
        if (c.blockerTag) {
            blocker = &wall({0, 0.6f}, {0.3f, 1.2f});
            blocker->setTag(c.blockerTag);
            blocker->setLayer(c.blockerLayer);
        }
        play();
        bool fired = false;
        for (int frame = 0; frame < 30; ++frame) {
            frames(1);
            fired = fired || turret.getState() == CharState::Fire;
        }
        EXPECT_EQ(fired, c.fires);
        // A turret that has fired within this half second is still reloading, so loaded is the
        // exact opposite of fired.
        EXPECT_EQ(turret.isTurretLoaded(), !c.fires);
        for (Object* made : {&turret.object(), &spy.object(), blocker})
            if (made)
                made->setActive(false);
    }
}

TEST_F(EnemyTest, ATurretReloadsASecondAfterItsShotAndSparesTheDeadAndRobots) {
    Enemy& turret = enemy({-3, 0}, {}, "turret");
    Spy& spy = hero({2, 0});
    // Its lasers stop at a pin, which it sees through: it keeps shooting at a hero who lives.
    Object& pin = wall({-1.5f, 0.6f}, {0.1f, 1.2f});
    pin.setTag("Pin");
    pin.setLayer(StageLayer::Pin);
    play();
    std::vector<float> shots, ends;
    CharState last = turret.getState();
    // Only changes of state are noted: entering Fire is a shot, leaving it an end. Two shots
    // therefore imply at least one end between them, which makes `ends[0]` valid below.
    for (int frame = 0; frame < 60 * 4; ++frame) {
        frames(1);
        const CharState now = turret.getState();
        if (now == CharState::Fire && last != CharState::Fire)
            shots.push_back(frame / 60.0f);
        if (now != CharState::Fire && last == CharState::Fire)
            ends.push_back(frame / 60.0f);
        last = now;
    }
    ASSERT_GE(shots.size(), 2u);
    // States are seen once per frame, so the measured second may come out one frame short.
    EXPECT_GE(shots[1] - ends[0], 1.0f - 1.0f / 60);
    EXPECT_LT(shots[1] - ends[0], 1.2f);

    spy.onDie(false);
    Enemy& robot = enemy({0, 0}, {}, "enemyrobot");
    seconds(3);
    EXPECT_NE(turret.getState(), CharState::Fire) << "a robot in its way, a dead hero behind";
    // Not being in Fire could just be the pause between two shots; being loaded as well shows that
    // no shot was made recently.
    EXPECT_TRUE(turret.isTurretLoaded());
    EXPECT_FALSE(robot.isDied());
}

TEST_F(EnemyTest, ABulletKillsAnEnemyAndIsSpent) {
    Enemy& guard = enemy({0, 0});
    Object& bullet = Object::create("bullet", game);
    bullet.setTag("Bullet");
    bullet.setLayer(StageLayer::Item);
    bullet.transform().setPosition({-2, 0.8f});
    // Without gravity the bullet keeps the height of 0.8, level with the guard's origin. At speed
    // 10 it covers the 2 units in about 0.2 seconds, well inside the half second allowed.
    bullet.add<Rigidbody>().setGravityScale(0);
    bullet.add<CircleCollider>(0.1f);
    play();
    frames(1);
    bullet.get<Rigidbody>()->setVelocity({10, 0});
    seconds(0.5f);
    EXPECT_TRUE(guard.isDied());
    EXPECT_EQ(guard.getState(), CharState::Die);
    EXPECT_FALSE(bullet.activeSelf());
}

TEST_F(EnemyTest, AStuckEnemyHopsAfterAMoment) {
    Enemy& guard = enemy({0, 0});
    // The step is 0.3 high and its near side is at 0.3, just in front of the guard, so he is stuck
    // almost at once.
    wall({0.45f, 0.15f}, {0.3f, 0.3f});
    play();
    guard.setMoveX(1);
    float highest = 0;
    for (int frame = 0; frame < 30; ++frame) {
        frames(1);
        // The peak is kept because gravity soon eats the upward speed. 42 / 13 gives about 3.2,
        // which leaves room above the 2 asked for.
        highest = std::max(highest, guard.body()->velocity().y);
    }
    EXPECT_GT(highest, 2) << "a hop of 42 on a body of 13";
    EXPECT_EQ(guard.moveX(), 1) << "a low step does not turn him";

    // Struck down, he goes back to his pool; taken out again he is whole, and hops as soon as a new guard would.
    guard.onDie(false);
    // Death has to switch the collider off first, or finding it on after reactivation would show
    // nothing.
    ASSERT_FALSE(guard.get<CircleCollider>()->isEnabled());
    guard.object().setActive(false);
    guard.transform().setLocalPosition({0, 0.8f});
    guard.object().setActive(true);
    EXPECT_TRUE(guard.get<CircleCollider>()->isEnabled());
    EXPECT_EQ(guard.moveX(), 0);
    // `play()` has already run for this stage, so the reused guard is given its start by hand.
    guard.onStartStage();
    guard.setMoveX(1);
    highest = 0;
    for (int frame = 0; frame < 30; ++frame) {
        frames(1);
        highest = std::max(highest, guard.body()->velocity().y);
    }
    EXPECT_GT(highest, 2) << "the last stage's hop does not hold this one back";
}

TEST_F(EnemyTest, AVillainKindNeverMovesOrAttacks) {
    Spy& spy = hero({-0.35f, 0});
    Enemy& villain = enemy({0.35f, 0}, CharName::Villain);
    play();
    // The hero is driven at the villain from 0.7 away, so the two do come into contact.
    spy.body()->setVelocity({1, 0});
    seconds(1);
    EXPECT_EQ(villain.moveX(), 0);
    EXPECT_EQ(villain.spyCount(), 0u);
    EXPECT_EQ(villain.getState(), CharState::Idle);
    EXPECT_FALSE(spy.isDied()) << "touching it is harmless";
}

TEST_F(EnemyTest, ABlowPushesAnEnemyBackAndKillsIt) {
    Enemy& guard = enemy({0, 0});
    play();
    seconds(0.1f);
    // The two calls differ: `onEatenStick()` alone leaves the guard alive, while
    // `onEatenStickReady()` kills at once, before another frame runs.
    guard.onEatenStick();
    EXPECT_FALSE(guard.isDied()) << "no blow has landed";
    guard.onEatenStickReady();
    EXPECT_TRUE(guard.isDied());
    // The push shows in the body's velocity, read after two frames. A new guard faces right, so
    // back means a negative x.
    frames(2);
    EXPECT_LT(guard.body()->velocity().x, 0) << "pushed back from its facing";
    EXPECT_FALSE(guard.onAttack(1, guard)) << "the dead do not fight";
    guard.onWin(false);
    EXPECT_EQ(guard.getState(), CharState::Die) << "a fallen hero's touch does not raise it";
}

} // namespace
} // namespace tw::testing
