/*
 * Puts heroes, villains, a woman and props into a small physics scene and checks what they decide,
 * carry, open and die of, and how that ends the stage. The scene starts with a floor at height 0;
 * characters and props come from their templates, and until play is called the characters do not
 * seek anything. From there a test runs frames, often in a loop that stops when the awaited thing
 * happens and gives up after some seconds of game time, so the assertion after the loop tells
 * success from a timeout. Some tests call the characters' handlers directly to skip the walking.
 */
#include "CharacterFixture.h"

#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Templates.h"
#include "framework/Noti.h"
#include "stage/Stage.h"
#include "stage/StageLayers.h"
#include "stage/characters/CharacterTemplates.h"
#include "stage/characters/Female.h"
#include "stage/characters/Spy.h"
#include "stage/props/Item.h"
#include "stage/props/PropTemplates.h"

#include <gtest/gtest.h>

namespace tw::testing {
namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own, while the
// parameterized suite further down derives from the same base.
class CharactersTest : public CharacterSceneTest {};

TEST_F(CharactersTest, LockingStatesRefuseStandingAndWalkingButNotActions) {
    Female& woman = character<Female>("female", {0, 0});
    ASSERT_EQ(woman.getState(), CharState::Idle);
    // What setState returns converts to false when the state was refused and to true when an
    // animation was started.
    EXPECT_FALSE(woman.setState(CharState::Idle)) << "the current state is not started again";

    for (CharState locking : {CharState::Shoot, CharState::BagOpen, CharState::FemaleRescue, CharState::SafeOpen}) {
        // The round before ends in Attack, so passing through None gives each locking state the
        // same starting point.
        woman.setState(CharState::None);
        woman.setState(locking);
        for (CharState refused : {CharState::Idle, CharState::Walk, CharState::WalkFast}) {
            EXPECT_FALSE(woman.setState(refused));
            EXPECT_EQ(woman.getState(), locking);
        }
        woman.setState(CharState::Attack);
        EXPECT_EQ(woman.getState(), CharState::Attack) << "an action leaves a locking state";
    }
}

TEST_F(CharactersTest, ACharacterTakenBackFromThePoolStandsIdleWhateverItWasDoing) {
    // The stage closes while the hero opens a bag; the same hero and bag serve the next stage.
    Spy& spy = hero({-2, 0});
    // The bag is placed two units from the hero, and the loop stops in the very frame he begins to
    // open it, so he is switched off in the middle of the action.
    Item& bag = item("item_briefcase", {0, 0.4f});
    bag.setItems("gun");
    play();
    for (int frame = 0; frame < 60 * 5 && spy.getState() != CharState::BagOpen; ++frame)
        frames(1);
    ASSERT_EQ(spy.getState(), CharState::BagOpen);
    spy.object().setActive(false);
    bag.object().setActive(false);

    // No frame runs between switching on and the checks, so the reset has to happen in the
    // activation itself.
    bag.object().setActive(true);
    spy.object().setActive(true);
    EXPECT_EQ(spy.getState(), CharState::Idle);
    EXPECT_EQ(spy.skeleton()->state()->current(0)->name(), "idle");
    // Half a second is given for a leftover timer to fire. If the opening were still pending, it
    // would now open the bag in its new life.
    frames(30);
    EXPECT_FALSE(bag.IsOpen()) << "the last stage's opening does not finish on the next stage's bag";
    EXPECT_TRUE(spy.setState(CharState::WalkFast)) << "he can walk again";

    // A hero who died stands on his feet again when the pool gives him out, before the next stage starts.
    spy.onDie(false);
    // Dying switches the collider off; a hero who came back without it would have nothing to stand
    // on the floor with.
    ASSERT_FALSE(spy.get<CircleCollider>()->isEnabled());
    spy.object().setActive(false);
    spy.object().setActive(true);
    EXPECT_TRUE(spy.get<CircleCollider>()->isEnabled());
}

TEST_F(CharactersTest, StatesPlayTheirAnimationsAtTheirSpeeds) {
    Spy& spy = hero();
    SkeletonRenderer& view = *spy.skeleton();
    // Reads the animation on track 0 at the moment of the call, so it can be asked again after
    // each change of state.
    const auto playing = [&] { return view.state()->current(0)->name(); };

    spy.setState(CharState::DoorOpen);
    EXPECT_EQ(playing(), "idle");
    EXPECT_FLOAT_EQ(view.timeScale(), 15) << "the interaction states are a short pause";
    spy.setState(CharState::Interaction);
    EXPECT_FLOAT_EQ(view.timeScale(), 1.75f);
    spy.setState(CharState::WalkFast);
    EXPECT_EQ(playing(), "walk fast");
    EXPECT_FLOAT_EQ(view.timeScale(), 1.75f) << "walking keeps the speed the walk sets";

    // "idle2" plays once and the character is back in Idle at once; a mummy has no second idle.
    spy.setState(CharState::Idle2);
    EXPECT_EQ(spy.getState(), CharState::Idle);
    EXPECT_EQ(playing(), "idle2");
    // Idle is already the current state at this point and would not be started again, so it is
    // cleared first.
    spy.setState(CharState::None);
    spy.mCharName = CharName::Mummy;
    // The returned track entry is checked as well as the skeleton, to show that the replacement
    // animation is the one that was queued.
    const auto queued = spy.setState(CharState::Idle2);
    ASSERT_TRUE(queued);
    EXPECT_EQ(queued->name(), "idle");
    EXPECT_EQ(playing(), "idle");
    EXPECT_EQ(spy.getState(), CharState::Idle);
}

TEST_F(CharactersTest, ATargetIsUnreachableWhenTooHighOrBehindAWall) {
    Spy& spy = hero();
    Object& target = Object::create("target");
    const auto unreachable = [&](Vec2 at) {
        target.transform().setLocalPosition(at);
        // Returns true when something is in the way, so a reachable target gives false.
        return spy.checkHit2Static(target.transform());
    };
    // The body's centre is 0.8 above the feet. No frame runs before the first checks, so gravity
    // has not moved him, and the offsets below are measured from that centre.
    const Vec2 body = spy.transform().position();
    EXPECT_FALSE(unreachable(body + Vec2{2, 0})) << "on the same floor";
    EXPECT_TRUE(unreachable(body + Vec2{2, 0.6f})) << "more than 0.5 higher";
    EXPECT_FALSE(unreachable(body + Vec2{2, 0.4f}));
    // The wall covers x from 0.9 to 1.1 and stands 1 unit high, across the straight line at 0.8
    // that was free a moment ago.
    wall({1, 0.5f}, {0.2f, 1});
    EXPECT_TRUE(unreachable(body + Vec2{2, 0})) << "a wall between them";
    // Far below, the way goes along the floor first, then down: the floor itself lies in the way.
    EXPECT_TRUE(unreachable(body + Vec2{-2, -1.5f}));

    // Low behind a kerb that his hop clears, a target is in reach; behind a wall higher than that it is not.
    for (const auto& [height, reached] : {std::pair{0.4f, true}, std::pair{0.6f, false}}) {
        SCOPED_TRACE(height);
        // The kerb spans x from -1.65 to -1.35, on the side away from the wall made above, so that
        // wall has no part in these results.
        Object& kerb = wall({-1.5f, height / 2}, {0.3f, height});
        EXPECT_EQ(unreachable({-2, 0.15f}), !reached) << "a key on the floor just behind it";
        EXPECT_TRUE(unreachable({-2, -0.3f})) << "under the floor behind it";
        // The frame after the destroy lets the first kerb leave the scene before the higher one is
        // put in the same place.
        kerb.destroy();
        frames(1);
    }
}

TEST_F(CharactersTest, TheHeroHopsAKerbToTheKeyBehindIt) {
    Spy& spy = hero({-3, 0});
    // The kerb is 0.4 high, the height the reach test accepts, and its far edge is at x 0.15. The
    // key lies beyond it, so he can get it only by crossing.
    wall({0, 0.2f}, {0.3f, 0.4f});
    item("item_key", {0.6f, 0.15f});
    play();
    for (int frame = 0; frame < 60 * 8 && !spy.hasKey(); ++frame)
        frames(1);
    EXPECT_TRUE(spy.hasKey());
}

TEST_F(CharactersTest, TheHeroTakesAKeyLyingFlatStandingOnItsEndOrLeaning) {
    // The key is 0.8 long and 0.4 thick, set down at rest with its lowest point on the ground at x = 0. A hop may
    // bring his feet close enough to its centre by chance; under a roof just over his head he cannot hop.
    struct Case {
        const char* what;
        float degrees;
        float roof; ///< the height of a roof over the floor, or 0
        float deck; ///< the height of a deck he walks on, over a crack 0.45 wide that the key stands in, or 0
        float wall; ///< the x of a wall it leans on, or 0
    };
    for (const Case& c :
         {Case{"lying flat under a roof", 0, 1.62f, 0, 0}, Case{"on its end", 90, 0, 0, 0},
          Case{"on its end under a roof", 90, 1.62f, 0, 0}, Case{"on its end in a crack under the deck", 90, 0, 1, 0},
          Case{"leaning on a wall under a roof", 60, 1.62f, 0, 0.6f}}) {
        SCOPED_TRACE(c.what);
        std::vector<Object*> made;
        if (c.roof > 0)
            made.push_back(&wall({0, c.roof + 0.5f}, {30, 1}));
        if (c.deck > 0) {
            // Each block is 6 wide with its centre 3.225 from the middle, so their inner edges are
            // at -0.225 and 0.225. The key, 0.4 thick, fits into that crack of 0.45, and standing
            // 0.8 tall it stays 0.2 below the deck's top.
            made.push_back(&wall({-3.225f, c.deck / 2}, {6, c.deck}));
            made.push_back(&wall({3.225f, c.deck / 2}, {6, c.deck}));
        }
        if (c.wall > 0)
            made.push_back(&wall({c.wall + 0.1f, 1}, {0.2f, 2}));
        const float radians = c.degrees * 3.14159265f / 180;
        // Half the height of the turned rectangle, which sets its lowest corner on the ground: 0.2
        // when flat, 0.4 on its end, and at 60 degrees 0.4 * 0.866 + 0.2 * 0.5, about 0.446.
        const float halfHeight = 0.4f * std::sin(radians) + 0.2f * std::cos(radians);
        // The same for its half width, so that its foremost corner just touches the wall: 0.6 -
        // 0.4 * 0.5 - 0.2 * 0.866 is about 0.227.
        const float x = c.wall > 0 ? c.wall - 0.4f * std::cos(radians) - 0.2f * std::sin(radians) : 0;
        Item& key = item("item_key", {x, halfHeight});
        key.transform().setLocalRotation(c.degrees);
        made.push_back(&key.object());
        Spy& spy = hero({-3, c.deck});
        made.push_back(&spy.object());
        play();
        for (int frame = 0; frame < 60 * 10 && !spy.hasKey(); ++frame)
            frames(1);
        EXPECT_TRUE(spy.hasKey()) << "he paces beside it at x " << spy.transform().position().x;
        // Makes sure the case tested what it names: a key that tipped over on the way would make
        // the pickup easier.
        EXPECT_NEAR(key.transform().localRotation(), c.degrees, 5) << "it lay as it was set down";
        // The cases share one scene, so the roof, deck, key and hero of this one have to go before
        // the next is built.
        for (Object* object : made)
            object->destroy();
        frames(1);
    }
}

TEST_F(CharactersTest, AFallingBagKillsFromAboveButABagStoodOnDoesNot) {
    // The first hero starts with his feet above the bag he stands on, the second has a bag
    // dropping from 3 units up. Without play neither walks away, so the direction of the contact
    // is what tells the two apart.
    Spy& standing = hero({-3, 0.6f});
    prop("item_briefcase", {-3, 0.3f});
    Spy& under = hero({3, 0});
    prop("item_briefcase", {3, 3});
    seconds(2);
    EXPECT_FALSE(standing.isDied()) << "its contact lies under the feet";
    EXPECT_TRUE(under.isDied()) << "hit on the head";
    EXPECT_EQ(under.getState(), CharState::Die);
}

TEST_F(CharactersTest, GasKillsOnlyThoseWithoutAMask) {
    Spy& bare = hero({-2, 0});
    Spy& masked = hero({2, 0});
    masked.setItem("gasmask", true);
    // The gas is put at 0.8, the height of a standing body's centre, one cloud for each hero.
    for (float x : {-2.0f, 2.0f})
        prop("gas", {x, 0.8f});
    seconds(0.5f);
    EXPECT_TRUE(bare.isDied());
    EXPECT_EQ(bare.skeleton()->material.fillColor, (Color{0, 1, 0, 1})) << "tinted green";
    EXPECT_FALSE(masked.isDied());
}

TEST_F(CharactersTest, TheHeroWalksTowardTheSideWithMoreJewels) {
    Spy& spy = hero();
    // The nearest jewel is 4 units away on either side, so distance cannot decide; two against one
    // does.
    prop("jewel", {-4, 0.2f});
    prop("jewel", {-5, 0.2f});
    prop("jewel", {4, 0.2f});
    play();
    seconds(0.3f);
    EXPECT_LT(spy.moveX(), 0);
    EXPECT_EQ(spy.getState(), CharState::WalkFast);
    // A negative horizontal scale mirrors the figure to face left.
    EXPECT_LT(spy.transform().localScale().x, 0) << "he faces where he walks";
}

TEST_F(CharactersTest, TheHeroWalksAsFarWhateverTheFrameRate) {
    std::vector<float> reached;
    for (float frameSeconds : {1.0f / 30, 1.0f / 60, 1.0f / 144}) {
        Spy& spy = hero({-4, 0});
        Object& jewel = prop("jewel", {6, 0.2f});
        play();
        // The same 2 s are cut into 60, 120 and 288 frames. Rounding matters because the division
        // can come out a little below the whole number, and a plain cast would then lose a frame.
        frames(static_cast<int>(std::lround(2 / frameSeconds)), frameSeconds);
        reached.push_back(spy.transform().position().x);
        // The hero and the jewel are switched off so that the next round's hero neither meets the
        // one nor walks to the other.
        spy.object().setActive(false);
        jewel.setActive(false);
    }
    // He starts at -4, so he must have covered more than 1 unit; otherwise three heroes who never
    // moved would agree perfectly.
    EXPECT_GT(reached[0], -3) << "he walked";
    EXPECT_NEAR(reached[0], reached[1], 0.1f);
    EXPECT_NEAR(reached[2], reached[1], 0.1f);
}

TEST_F(CharactersTest, AHeroBlockedByAStepHopsOverIt) {
    Spy& spy = hero({-2, 0});
    // The step reaches from x -0.7 to -0.3 with its top at 0.2, right on the way to the jewel.
    wall({-0.5f, 0.1f}, {0.4f, 0.2f});
    prop("jewel", {3, 0.2f});
    play();
    seconds(4);
    EXPECT_GT(spy.transform().position().x, 0) << "past the step";
    // A vertical speed close to 0 shows that he has landed and is not hopping on after the
    // obstacle is behind him.
    EXPECT_LT(std::abs(spy.body()->velocity().y), 0.05f) << "and walking level, not jittering";
}

TEST_F(CharactersTest, ABagOnlyAsFarAsOneUnitFromTheFeetIsOpened) {
    for (const auto& [reach, opens] : {std::pair{1.0f, true}, std::pair{1.01f, false}}) {
        Spy& spy = hero({-6, 0});
        Item& bag = item("item_briefcase", {0, 5});
        play();
        seconds(1);
        // Both at rest; the bag's centre is `reach` from the feet.
        const Vec2 bagAt = bag.transform().position();
        const float height = bagAt.y;
        // Guards the square root below: a bag resting higher than the reach would make its
        // argument negative.
        ASSERT_LT(height, reach);
        // Pythagoras from the feet at height 0 to the bag's centre. With a centre at 0.3, for
        // example, a reach of 1 would put him about 0.954 to the side.
        const float dx = std::sqrt(reach * reach - height * height);
        // With the simulation off, physics cannot push him from the exact spot. Height 0.8 for the
        // body puts his feet at 0, and seekBag is called directly so that no frame shifts the
        // distance before it is judged.
        spy.body()->setSimulated(false);
        spy.transform().setPosition({bagAt.x - dx, 0.8f});
        spy.setMoveX(0);
        spy.seekBag();
        EXPECT_EQ(spy.getState() == CharState::BagOpen, opens) << reach;
        spy.object().setActive(false);
        bag.object().setActive(false);
    }
}

TEST_F(CharactersTest, ABombBagBurnsTheHeroWhoOpensIt) {
    Spy& spy = hero({-2, 0});
    // The bag holds a gun like an ordinary one; what sets it apart is its template.
    item("item_briefcase_bomb", {0, 0.4f}).setItems("gun");
    play();
    for (int frame = 0; frame < 60 * 5 && !spy.isDied(); ++frame)
        frames(1);
    ASSERT_TRUE(spy.isDied());
    EXPECT_TRUE(spy.FireAnim->activeSelf()) << "he burns";
    EXPECT_EQ(spy.skeleton()->material.fillColor, Color::black());
    EXPECT_EQ(stage->state(), Stage::StageType::Fail);
}

// What the goal cannot do without is marked so: burning it loses the stage at once, rather than leaving it unwinnable.
TEST_F(CharactersTest, BurningASafeLosesTheStageAndBurningABagOrABombSafeDoesNot) {
    Spy& spy = hero({-3, 0});
    Item& bag = item("item_briefcase", {1, 0.4f});
    Item& trap = item("safe_bomb", {2, 0.4f});
    Item& safe = item("safe_close", {3, 0.4f});
    play();
    // The two harmless burnings come first and are checked before the safe burns, so the death at
    // the end can only be put down to the safe.
    bag.onDie(true, true);
    trap.onDie(true, true);
    frames(2);
    EXPECT_FALSE(spy.isDied());
    safe.onDie(true, true);
    frames(2);
    EXPECT_TRUE(spy.isDied());
    EXPECT_EQ(stage->state(), Stage::StageType::Fail);
}

TEST_F(CharactersTest, BurningTheKeyLosesTheStage) {
    Spy& spy = hero({-3, 0});
    Item& key = item("item_key", {2, 0.4f});
    play();
    // The second argument says whether a hazard of the stage did the burning. It is false here and
    // true for the second key, and that flag is what makes the difference.
    key.onDie(true, false);
    frames(2);
    EXPECT_FALSE(spy.isDied()) << "a burn that no hazard of the stage made kills nobody";
    Item& second = item("item_key", {2.5f, 0.4f});
    second.onDie(true, true);
    frames(2);
    EXPECT_TRUE(spy.isDied());
}

TEST_F(CharactersTest, OneItemIsCarriedAtATimeBesidesAKey) {
    Spy& spy = hero();
    play();
    // Mounts the items directly, without the flight. The order leads from one carried thing to the
    // next and ends with the key, the one that takes nothing off.
    spy.onSelectItemMount(std::string("bat"));
    spy.onSelectItemMount(std::string("boots"));
    EXPECT_TRUE(spy.isSafeBoots());
    EXPECT_FALSE(spy.hasBat()) << "taking the boots took the bat off";
    spy.onSelectItemMount(std::string("gun"));
    EXPECT_TRUE(spy.hasGun());
    EXPECT_FALSE(spy.isSafeBoots());
    spy.onSelectItemMount(std::string("key"));
    EXPECT_TRUE(spy.hasKey());
    EXPECT_TRUE(spy.hasGun()) << "a key is carried besides";
    // The slots of the skeleton are checked too, so what he is seen to hold agrees with what he
    // has: the gun's picture is attached and the bat's slot is empty.
    EXPECT_TRUE(spy.skeleton()->skeleton()->findSlot("gun")->attachment == "gun_002");
    EXPECT_TRUE(spy.skeleton()->skeleton()->findSlot("bat")->attachment.empty());
}

TEST_F(CharactersTest, AnItemPickedWhileAnotherFliesComesRightAfterIt) {
    Spy& spy = hero();
    play();
    spy.onSelectItemOk("bat", true);
    // Picked in the same frame, while the bat is still on its way. The gun has to wait its turn,
    // so the flying item is still the bat.
    spy.onSelectItemOk("gun", true);
    EXPECT_EQ(spy.flyingItem(), "bat");
    // Long enough for both flights one after the other. The bat was mounted first and came off
    // again when the gun arrived.
    seconds(3);
    EXPECT_TRUE(spy.flyingItem().empty());
    EXPECT_TRUE(spy.hasGun()) << "the second item was flown in and mounted";
    EXPECT_FALSE(spy.hasBat());
}

TEST_F(CharactersTest, TheHeroTakesTheKeyOnlyOnceItRestsAndOpensTheDoorToWin) {
    Spy& spy = hero({-3, 0});
    Item& key = item("item_key", {0, 4});
    Object& door = Templates::instantiate("Prefabs/InGame/item/img_door_closed", game);
    door.transform().setLocalPosition({3, 0.8f});
    door.setActive(true);
    play();
    // After 0.3 s the key, dropped from 4 units up, is still in the air. IsFirstFind stays true
    // until somebody has noticed the item.
    seconds(0.3f);
    EXPECT_TRUE(key.IsFirstFind()) << "a falling key is not noticed";
    EXPECT_NE(spy.getState(), CharState::Exclamation);

    bool exclaimed = false;
    for (int frame = 0; frame < 60 * 6 && !spy.hasKey(); ++frame) {
        frames(1);
        // The exclamation is short, so it is looked for after every frame; a single check at the
        // end of the loop would miss it.
        exclaimed = exclaimed || spy.getState() == CharState::Exclamation;
    }
    EXPECT_TRUE(exclaimed) << "he exclaims when he notices it";
    ASSERT_TRUE(spy.hasKey());
    EXPECT_FALSE(key.object().activeSelf()) << "the key left the floor for his hand";

    for (int frame = 0; frame < 60 * 8 && stage->state() != Stage::StageType::Success; ++frame)
        frames(1);
    EXPECT_EQ(stage->state(), Stage::StageType::Success);
    // The key is used up by opening the door, so winning and having no key belong together here.
    EXPECT_FALSE(spy.hasKey()) << "the key stays in the door";
    EXPECT_TRUE(spy.isWin());
}

/// The height of the floor the hero and his door stand on: the ground, or the top of a storey of wall high over it.
class DoorFloorTest : public CharacterSceneTest, public ::testing::WithParamInterface<float> {};

TEST_P(DoorFloorTest, TheHeroTakesTheKeyOnHisFloorAndOpensTheDoorStandingOnIt) {
    // A door stands on its floor with its middle 0.76 over it, whatever that floor is.
    const float floor = GetParam();
    // A storey 0.3 thick centred 0.15 below the wanted height has its top exactly there: at 3 the
    // centre is 2.85. The ground at 0 stays beneath it, so a hero who looked for the door at
    // ground level would fail the second case.
    if (floor > 0)
        wall({0, floor - 0.15f}, {12, 0.3f});
    Spy& spy = hero({-3, floor});
    item("item_key", {-1, floor + 0.3f});
    Object& door = Templates::instantiate("Prefabs/InGame/item/img_door_closed", game);
    door.transform().setLocalPosition({3, floor + 0.76f});
    door.setActive(true);
    play();
    for (int frame = 0; frame < 60 * 10 && stage->state() != Stage::StageType::Success; ++frame)
        frames(1);
    EXPECT_EQ(stage->state(), Stage::StageType::Success);
    EXPECT_TRUE(spy.isWin());
}

// Runs the test twice, on the ground and on a storey 3 units up.
INSTANTIATE_TEST_SUITE_P(GroundAndStorey, DoorFloorTest, ::testing::Values(0.0f, 3.0f));

TEST_F(CharactersTest, AHeroWhoNoticesAKeyWhileWalkingIsDrawnAmongTheFiguresAgainAsHeWalksOn) {
    Spy& spy = hero({-3, 0});
    Item& key = item("item_key", {3, 0.3f});
    play();
    // He is set walking before he has noticed the key, which is the case at issue: the exclamation
    // begins while he is on the move.
    spy.setMoveX(1);
    for (int frame = 0; frame < 60 && key.IsFirstFind(); ++frame)
        frames(1);
    ASSERT_FALSE(key.IsFirstFind()) << "he noticed the key";
    frames(2);
    EXPECT_EQ(spy.getState(), CharState::WalkFast) << "walking cut the exclamation short";
    // The exclamation draws him on another layer, so leaving it early must put the layer back as
    // well as the state.
    EXPECT_EQ(spy.skeleton()->sortingLayer, SortingLayer::Character) << "and he went back behind the pins";
}

TEST_F(CharactersTest, ASafeOfCoinsAndJewelsSpillsThemAndEveryCoinFliesIn) {
    Spy& spy = hero({-3, 0});
    Item& safe = item("safe_close", {0, 0.5f});
    safe.setItems("coin1,jewel1");
    // This coin was never in the safe and lies 6 units from it, so its disappearance shows that
    // the shower gathers the whole stage's coins.
    Item& loose = item("item_coin", {6, 0.2f});
    play();
    // Counts the active objects of one tag directly under the game group, where the spilled things
    // are put.
    const auto count = [&](std::string_view tag) {
        int active = 0;
        for (Object* made : game->children())
            active += made->activeSelf() && made->tag() == tag;
        return active;
    };
    for (int frame = 0; frame < 60 * 6 && stage->state() != Stage::StageType::Success; ++frame)
        frames(1);
    ASSERT_EQ(stage->state(), Stage::StageType::Success) << "opening the safe wins";
    EXPECT_GE(count("Jewel"), 25) << "30 jewels spilled; a few may touch him at once";
    // Checked in the frame the stage is won, before the coins have begun to leave.
    EXPECT_EQ(count("Coin"), 11) << "10 small coins and the loose one, until the shower";
    seconds(0.2f + 0.5f + 0.1f);
    EXPECT_EQ(count("Coin"), 0) << "every coin of the stage flew in";
    EXPECT_FALSE(loose.object().activeSelf());
    EXPECT_TRUE(spy.isWin());
}

TEST_F(CharactersTest, WinningKillsTheVillainWithTheSecondDeathAndLeavesHimLying) {
    Spy& spy = hero({-3, 0});
    Spy& villain = character<Spy>("spy_villain", {3, 0});
    play();
    seconds(0.2f);
    // Wins by a direct call, with no safe or door involved, so the villain's end follows from the
    // win itself.
    spy.onWin(Spy::kWinDelaySeconds);
    EXPECT_EQ(stage->state(), Stage::StageType::Success);
    EXPECT_TRUE(villain.isDied());
    EXPECT_EQ(villain.getState(), CharState::Die2);
    seconds(1);
    // An ordinary death takes a villain off the stage in less than 1 s, as the test of his drops
    // shows; after the second death he is still there.
    EXPECT_TRUE(villain.object().activeSelf()) << "a second death is not removed";
    EXPECT_EQ(spy.getState(), CharState::Ceremony);
}

TEST_F(CharactersTest, TheVillainWhoTakesAKeyWinsAndTheHeroDiesTheSecondDeath) {
    Spy& spy = hero({-5, 0});
    Spy& villain = character<Spy>("spy_villain", {3, 0});
    // The key lies half a unit from the villain and 7.5 from the hero, so the villain is sure to
    // get there first.
    item("item_key", {2.5f, 0.3f});
    play();
    for (int frame = 0; frame < 60 * 5 && !spy.isDied(); ++frame)
        frames(1);
    EXPECT_TRUE(villain.isWin());
    EXPECT_EQ(villain.getState(), CharState::Happy);
    EXPECT_EQ(spy.getState(), CharState::Die2);
    EXPECT_EQ(stage->state(), Stage::StageType::Fail);
}

TEST_F(CharactersTest, TheVillainWearsHisKungFuSuitInThePagodaGardenAndHisOwnElsewhere) {
    Spy& villain = character<Spy>("spy_villain", {3, 0});
    // One pooled villain goes from stage to stage: each theme dresses him afresh.
    const std::pair<const char*, const char*> themes[] = {{"thema_12", "villain_kungfu"},
                                                          {"default", "villain"},
                                                          {"thema_06", "villain"},
                                                          {"thema_12", "villain_kungfu"}};
    for (const auto& [theme, skin] : themes) {
        villain.object().setActive(false);
        // The theme changes while he is switched off, because he is dressed when he is activated.
        // The garden comes both first and last, with other themes between, so putting the suit on
        // and taking it off are both tested.
        stage->mTheme = theme;
        villain.object().setActive(true);
        ASSERT_TRUE(villain.skeleton() && villain.skeleton()->skeleton());
        EXPECT_EQ(villain.skeleton()->skeleton()->skinName(), skin) << theme;
    }
    // The last theme of the loop, the pagoda garden, is still set when this hero appears, so the
    // suit is shown to be for the villain alone.
    EXPECT_EQ(hero({-3, 0}).skeleton()->skeleton()->skinName(), "suit_001") << "the hero keeps his own";
}

TEST_F(CharactersTest, AVillainThatDiesIsRemovedWithItsDropsAndTheHeroLooksAgain) {
    hero({-3, 0});
    Spy& villain = character<Spy>("spy_villain", {3, 0});
    villain.SetDropItems({"coin"});
    play();
    villain.onDie(false);
    // The two waits bracket the removal: he is still there after 0.6 s and gone after 0.8 s.
    seconds(0.6f);
    EXPECT_TRUE(villain.object().activeSelf());
    seconds(0.2f);
    EXPECT_FALSE(villain.object().activeSelf());
    bool dropped = false;
    for (Object* coin : game->children())
        dropped = dropped || (coin->activeSelf() && coin->tag() == "Coin");
    EXPECT_TRUE(dropped);
}

TEST_F(CharactersTest, TheWomansDeathTakesTheHeroWithHerAndFailsTheStage) {
    Spy& spy = hero({-3, 0});
    Female& woman = character<Female>("female", {3, 0});
    play();
    // No frame runs after this call, so the hero's death and the stage's failure follow within it.
    woman.onDie(false);
    EXPECT_TRUE(spy.isDied());
    EXPECT_EQ(spy.getState(), CharState::Die2);
    EXPECT_EQ(stage->state(), Stage::StageType::Fail);
}

TEST_F(CharactersTest, TheHeroRescuesTheWomanAndSheCheers) {
    Spy& spy = hero({-2, 0});
    Female& woman = character<Female>("female", {1, 0});
    play();
    seconds(4);
    EXPECT_EQ(stage->state(), Stage::StageType::Success);
    EXPECT_TRUE(spy.isWin());
    EXPECT_TRUE(woman.isWin());
    EXPECT_EQ(woman.getState(), CharState::Happy3);
    // Facing is the sign of the horizontal scale, so a negative product means that the two look in
    // opposite directions, whichever of them faces left.
    EXPECT_LT(woman.transform().localScale().x * spy.transform().localScale().x, 0) << "she turns to him";
}

} // namespace
} // namespace tw::testing
