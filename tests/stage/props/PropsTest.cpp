/*
 * Drives stage props through a simulated physics world and reads back how they ended: where they
 * lie, and whether they are dead, burnt, open or hidden. The tests lay walls, spawn copies of
 * templates, step frames with run() and then check what the components report. Figure turns a kill
 * or a contact with gas into a number to compare. Several tests switch an object off and on again,
 * as reuse from a pool does, and check that its last use left nothing behind. The weighted draw is
 * tested without a world.
 */
#include "StageThingsFixture.h"

#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "stage/characters/Character.h"
#include "stage/props/Item.h"
#include "stage/props/Jewel.h"
#include "stage/props/Magma.h"

#include <algorithm>
#include <map>
#include <numeric>

namespace tw::testing {
namespace {

/// A figure that only remembers how it died and what gas it stood in.
class Figure final : public Character {
public:
    int deaths = 0;
    bool burnt = false;
    int gasTouches = 0;

    void onStartStage() override {}
    void OnEndStage() override {}
    void onEatenStick() override {}
    // Counting the calls, rather than setting a flag, makes a check for exactly one death fail if
    // the same contact kills twice.
    void onDie(bool bFire) override {
        ++deaths;
        burnt = bFire;
    }

protected:
    // The comparison adds 1 for gas and 0 for anything else. The base handler is not called.
    void triggerEnter(Collider& other) override { gasTouches += other.object().tag() == "Gas"; }
};

class PropsTest : public StageThingsTest {
protected:
    // The box is 1.2 high around the object's position, so a figure made at y = 0.6 has its feet
    // at 0, the top of a floor centred at -0.25 and 0.5 thick.
    Figure& figure(Vec2 at) {
        Object& made = Object::create("spy");
        made.setTag("Spy");
        made.setLayer(StageLayer::Character);
        made.transform().setPosition(at);
        made.add<BoxCollider>(Vec2{0.6f, 1.2f});
        auto& body = made.add<Rigidbody>();
        body.setMass(13);
        body.setFreezeRotation(true);
        return made.add<Figure>();
    }
    static int burnt(const std::vector<Object*>& jewels) {
        return static_cast<int>(std::ranges::count_if(jewels, [](Object* j) { return j->get<Jewel>()->IsDie(); }));
    }
};

TEST_F(PropsTest, AHeapOfJewelsRunsDownASlope) {
    // A slope falling 1 in 4 to the right, and a floor at its foot.
    wall({-1, 1}, {6, 0.3f}, -14);
    wall({0, -0.6f}, {12, 0.4f});
    const auto jewels = heap("item/jewel", {-3, 2}, 30, 6, 0.26f);
    const auto meanX = [&] {
        return std::accumulate(jewels.begin(), jewels.end(), 0.0f,
                               [](float sum, Object* j) { return sum + j->transform().position().x; }) /
               static_cast<float>(jewels.size());
    };
    // Taken before the first frame. The columns average -3 + 2.5 * 0.26 = -2.35, and the half-gap
    // shift of two rows in five adds 0.05, so the heap must end with its mean beyond about x =
    // 0.2.
    const float start = meanX();
    run(4);
    EXPECT_GT(meanX() - start, 2.5f) << "the heap ran down";
    EXPECT_GE(std::ranges::count_if(jewels, [](Object* j) { return j->transform().position().x > 1.5f; }), 25)
        << "nearly every piece reached the foot";
}

// The inner faces of the side walls are at x = -1 and 1. The heap fills -0.8 to 0.85, shifted rows
// included, so the pieces stay packed and the fire has neighbours to pass to.
TEST_F(PropsTest, FireSpreadsThroughAHeapOfJewelsOneTouchAtATime) {
    wall({0, -0.25f}, {8, 0.5f});
    wall({-1.2f, 1}, {0.4f, 2.5f});
    wall({1.2f, 1}, {0.4f, 2.5f});
    const auto jewels = heap("item/jewel", {-0.8f, 0.2f}, 30, 6, 0.3f);
    run(2);
    ASSERT_EQ(burnt(jewels), 0);
    jewels.front()->get<Jewel>()->onDie();
    EXPECT_EQ(burnt(jewels), 1);
    // This is a single frame: 0.02 * 60 + 0.5 = 1.7, cut down to 1. Longer steps would let the
    // fire travel on and hide whether it spreads gradually.
    run(0.02f);
    EXPECT_LT(burnt(jewels), 5) << "those already touching catch fire when its collider restarts, not at once";
    run(2);
    EXPECT_EQ(burnt(jewels), 30);
}

TEST_F(PropsTest, MagmaBurnsWhatItTouchesAndARockCrushesOnlyWhatItFallsHardOn) {
    wall({0, -0.25f}, {12, 0.5f});
    Figure& walker = figure({-3, 0.6f});
    Object& key = spawn("item/item_key", {0, 0.2f});
    Object& coin = spawn("item/item_coin", {2, 0.3f});
    coin.transform().setLocalScale(0.45f);
    run(1);
    // Each lump starts just above its victim. The walker's head is at 1.2 and the lump's centre at
    // 1.5, so contact comes early in the second that follows.
    for (Vec2 above : {Vec2{-3, 1.5f}, Vec2{0, 0.6f}, Vec2{2, 0.7f}})
        spawn("item/magma", above);
    run(1);
    EXPECT_EQ(walker.deaths, 1);
    EXPECT_TRUE(walker.burnt);
    EXPECT_TRUE(key.get<Item>()->IsDie());
    EXPECT_TRUE(key.find("Fire")->activeSelf()) << "the key burns";
    EXPECT_TRUE(coin.get<Item>()->IsDie());
    EXPECT_EQ(coin.find("Fire"), nullptr) << "a coin is spoilt without fire";

    // Stone kills what it comes down on, not what lands on it: a short drop onto cooled rock is a landing.
    struct Meeting {
        const char* what;
        float rockSpeed;
        float figureSpeed;
        int deaths;
    };
    // The first two rows bracket the deadly speed between 4.6 and 5.3. The third has the figure
    // land at 6, faster than the rock that kills, to show that the direction of the blow decides
    // and not the speed alone.
    for (const Meeting meeting :
         {Meeting{"a rock dropping slowly onto him", 4.6f, 0, 0}, Meeting{"a rock dropping hard onto him", 5.3f, 0, 1},
          Meeting{"him dropping hard onto a rock", 0, 6, 0}}) {
        SCOPED_TRACE(meeting.what);
        // The rock is cooled before a frame runs, so it cannot burn the figure as magma and add a
        // death that the table does not expect.
        const auto stone = [&](Vec2 at) -> Object& {
            Object& made = spawn("item/magma", at);
            made.get<Magma>()->setMagma(false);
            return made;
        };
        Object* rock = nullptr;
        Figure* struck = nullptr;
        if (meeting.rockSpeed > 0) {
            struck = &figure({4, 0.6f});
            run(0.5f);
            rock = &stone({4, 3});
            run(0.05f);
            // The rock is made well clear of the figure and then moved to 0.16 above his head.
            // Setting the velocity replaces whatever the short fall gave it, and so little height
            // is left that gravity hardly changes the speed in the table.
            rock->transform().setPosition({4, 1.36f});
            rock->get<Rigidbody>()->setVelocity({0, -meeting.rockSpeed});
        } else {
            // The rock comes to rest first. The figure's feet then start at 0.9 - 0.6 = 0.3, just
            // over it, so he arrives at nearly the given speed.
            rock = &stone({4, 0.1f});
            run(0.5f);
            struck = &figure({4, 0.9f});
            struck->object().get<Rigidbody>()->setVelocity({0, -meeting.figureSpeed});
        }
        run(0.3f);
        EXPECT_EQ(struck->deaths, meeting.deaths);
        // The rows share the spot at x = 4, so both bodies have to leave before the next pair is
        // placed.
        struck->object().setActive(false);
        rock->setActive(false);
    }
}

TEST_F(PropsTest, GasRisesUntilAPinOrWallHoldsItAndPassesThroughFigures) {
    wall({0, -0.25f}, {8, 0.5f});
    wall({0, 3}, {8, 0.3f});
    Figure& walker = figure({0, 0.6f});
    // The two rows start at y = 0.3 and 0.65 across x = -1 to 0.93, so some puffs begin inside the
    // figure's box. The ceiling's underside is at 3 - 0.15 = 2.85, the limit checked below.
    const auto puffs = heap("item/gas", {-1, 0.3f}, 12, 6, 0.35f);
    run(6);
    for (Object* puff : puffs)
        EXPECT_LT(puff->transform().position().y, 2.85f) << "held under the ceiling";
    EXPECT_GT(std::ranges::count_if(puffs, [](Object* p) { return p->transform().position().y > 2; }), 8)
        << "gas rises";
    EXPECT_GT(walker.gasTouches, 0) << "the figure stood in it";
    EXPECT_NEAR(walker.transform().position().x, 0, 0.05f) << "and was not pushed about";
}

TEST_F(PropsTest, AnItemMarkedAsBeingOpenedResetsUnlessItOpensInTime) {
    wall({0, -0.25f}, {8, 0.5f});
    Object& bag = spawn("item/item_briefcase", {0, 0.4f});
    auto& item = *bag.get<Item>();
    item.setItems("gun,bat,");
    run(1);
    ASSERT_FALSE(item.IsOpen());
    EXPECT_TRUE(item.IsSeek());

    item.SetOpen();
    item.SetByPass();
    EXPECT_FALSE(item.IsSeek());
    EXPECT_FALSE(bag.get<Rigidbody>()->isSimulated()) << "out of the spy's way";
    run(0.6f);
    EXPECT_FALSE(item.IsOpen()) << "the opening was interrupted";
    EXPECT_TRUE(bag.get<Rigidbody>()->isSimulated());

    // Marked afresh, since the reset ended the first attempt. Open() comes after 0.3 s, and the
    // further 0.6 s passes the moment at which an unfinished opening would have been reset.
    item.SetOpen();
    run(0.3f);
    EXPECT_EQ(item.Open(), "gun,bat,");
    run(0.6f);
    EXPECT_TRUE(item.IsOpen()) << "opened in time, it stays open";
    EXPECT_FALSE(bag.find("Close")->activeSelf());
    EXPECT_TRUE(bag.find("Open")->activeSelf());

    // Back from the pool: closed again, whatever happened to it.
    item.onDie(true, true);
    bag.setActive(false);
    // No frame runs before the checks, so the reset has to happen in the switching itself and not
    // in a later update.
    bag.setActive(true);
    EXPECT_FALSE(item.IsOpen());
    EXPECT_FALSE(item.IsDie());
    EXPECT_TRUE(bag.find("Close")->activeSelf());
    EXPECT_FALSE(bag.find("Open")->activeSelf());
    EXPECT_FALSE(bag.find("Fire")->activeSelf());
}

TEST_F(PropsTest, ABombGoesOffAndLeavesTheStageHalfASecondLater) {
    Object& bomb = spawn("item/item_briefcase_bomb", {0, 0});
    ASSERT_TRUE(bomb.get<Item>()->mBomb);
    EXPECT_FALSE(bomb.find("Blast")->activeSelf());
    bomb.get<Item>()->onDie(true, false);
    EXPECT_TRUE(bomb.find("Blast")->activeSelf());
    run(0.4f);
    EXPECT_TRUE(bomb.activeSelf());
    run(0.2f);
    EXPECT_FALSE(bomb.activeSelf());
}

TEST_F(PropsTest, AnItemBackFromThePoolIsNotTakenAwayByWhatItsLastUseLeftRunning) {
    // The stage closes while a bomb bag goes off and an opened bag fades out; both serve the next stage at once.
    Object& bomb = spawn("item/item_briefcase_bomb", {-2, 0});
    Object& bag = spawn("item/item_briefcase", {2, 0});
    bomb.get<Item>()->onDie(true, false);
    bag.get<Item>()->Open();
    bag.get<Item>()->fadeHide();
    // Short enough that the bomb's delayed hiding, which comes between 0.4 and 0.6 s, is still
    // pending when both are reused. The full second below then outlasts it.
    run(0.2f);
    for (Object* used : {&bomb, &bag}) {
        used->setActive(false);
        used->setActive(true);
    }
    run(1);
    EXPECT_TRUE(bomb.activeSelf()) << "the last explosion does not hide it";
    EXPECT_TRUE(bag.activeSelf()) << "the last fade does not hide it";
    EXPECT_FALSE(bomb.find("Blast")->activeSelf());
    const SpriteRenderer* open = bag.find("Open")->getInChildren<SpriteRenderer>(true);
    ASSERT_TRUE(open);
    EXPECT_FLOAT_EQ(open->color.a, 1) << "and its open look is whole for the next opening";
}

TEST_F(PropsTest, ASpilledCoinTakenAgainFromThePoolIsAsSmallAsTheFirstTime) {
    Object& coin = spawn("item/item_coin", {0, 0});
    // A scale kept from the last use would shrink the coin again and again: 0.15, then 0.0225,
    // then 0.0034. Each activation must therefore bring it back to 1.
    for (int use = 0; use < 3; ++use) {
        // What a safe's spill does with each coin it takes.
        coin.setActive(true);
        coin.transform().setLocalScale(coin.transform().localScale() * 0.15f);
        EXPECT_NEAR(coin.transform().localScale().x, 0.15f, 1e-6f) << "use " << use;
        coin.setActive(false);
    }
}

TEST(JewelList, DrawsBySharesAndNeverAnEntryOfNoWeight) {
    Random::seed(3);
    const JewelListScrObj list{{{"red", 1}, {"none", 0}, {"blue", 3}}};
    std::map<std::string, int> drawn;
    for (int i = 0; i < 4000; ++i)
        ++drawn[list.GetSprite()];
    EXPECT_EQ(drawn.count("none"), 0u);
    // The weights add up to 4, so blue is due 3 / 4 of the draws. Chance alone strays by about
    // 0.007 over 4000 draws, well inside the tolerance, and the fixed seed makes the run
    // repeatable.
    EXPECT_NEAR(drawn["blue"] / 4000.0, 0.75, 0.03);
    EXPECT_EQ(JewelListScrObj{}.GetSprite(), "");
}

} // namespace
} // namespace tw::testing
