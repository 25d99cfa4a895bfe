/*
 * Simulates heaps of water and magma drops with real physics and judges them by where the drops
 * end up after a given time. Pins serve as the cup's floor or as a hanging gate, and a tap on the
 * bar lets the liquid go. Tests that compare several cases build a new world for each one and seed
 * the random numbers alike, so that only the compared value differs. Layer collisions and the
 * stage camera have to be set up again after each such rebuild, before anything is spawned or
 * pressed.
 */
#include "StageThingsFixture.h"

#include "engine/render/SpriteRenderer.h"
#include "stage/pins/Pin1.h"
#include "stage/props/Magma.h"
#include "stage/props/Water.h"

#include <algorithm>

namespace tw::testing {
namespace {

class LiquidTest : public StageThingsTest {
protected:
    /// A cup 2 units wide whose floor is a pull pin at y = 0, above a floor at y = -4.
    Pin1& cupOverPin() {
        // The side walls are 0.4 thick and centred at 1.2 either side, so their inner faces stand
        // at -1 and 1.
        wall({-1.2f, 1.5f}, {0.4f, 3.4f});
        wall({1.2f, 1.5f}, {0.4f, 3.4f});
        wall({0, -4.25f}, {8, 0.5f});
        Object& made = spawn("pin/pin1", {-1.6f, 0});
        made.setName("Pin1");
        Sprite::Data bar;
        bar.size = {100, 64};
        made.find("PinSprite")->get<SpriteRenderer>()->sprite = Sprite(bar);
        made.get<Pin1>()->set(3.4f, 5);
        return *made.get<Pin1>();
    }
    // Goes by a drop's centre and is strict: a drop exactly at `y` is not counted.
    static int countBelow(const std::vector<Object*>& drops, float y) {
        return static_cast<int>(
            std::ranges::count_if(drops, [y](Object* d) { return d->transform().position().y < y; }));
    }
    void tap(Vec2 at) {
        press(at);
        run(0.05f);
        release(at);
    }
};

TEST_F(LiquidTest, WaterStaysInItsCupUntilThePinIsPulledThenPoursOut) {
    Pin1& pin = cupOverPin();
    const auto drops = heap("item/water", {-0.8f, 0.5f}, 30, 7, 0.22f);
    run(3);
    // The bar's centreline is at y = 0 and the drops start above it, so one centre below 0 is
    // already a leak.
    EXPECT_EQ(countBelow(drops, 0), 0) << "nothing leaks through the pin or past the walls";
    tap({0, 0});
    run(3);
    EXPECT_TRUE(pin.IsDie());
    EXPECT_EQ(countBelow(drops, -2.5f), 30) << "all of it poured onto the floor";
}

// A gate is a pin hung down to just over the floor: the smallest drop is 0.18 across, and the stages' gates leave 0.12
// under their tips. What passes under a gate that leaves more is the stage's gap, not a leak.
TEST_F(LiquidTest, AGateHoldsWhatPressesOnItWhileItsTipLeavesLessThanADropUnderIt) {
    for (const char* body : {"item/magma", "item/water"})
        for (const auto& [gap, holds] : {std::pair{0.12f, true}, std::pair{0.17f, true}, std::pair{0.3f, false}}) {
            SCOPED_TRACE(::testing::Message() << body << " under a gap of " << gap);
            // The old world is destroyed before the next is built; assigning the new one directly
            // would have both alive at once during construction.
            world.reset();
            world = std::make_unique<World>();
            Random::seed(7);
            StageLayer::setCollisions(physics());
            G::StageCamera = &Object::create("StageCamera").add<Camera>();
            wall({0, -0.25f}, {8, 0.5f});
            wall({-2.2f, 3}, {0.4f, 6});
            // The gate hangs from a beam at y = 3; below it three heaps' weight presses on its side.
            wall({0, 3.3f}, {0.4f, 0.2f});
            Object& gate = spawn("pin/pin1", {0, 3});
            gate.transform().setRotation(-90);
            // The bar's sprite is 100 by 64 pixels, which is 1 by 0.64 units; the 0.32 used for
            // the length below is half of that height.
            Sprite::Data bar;
            bar.size = {100, 64};
            gate.find("PinSprite")->get<SpriteRenderer>()->sprite = Sprite(bar);
            // The bar begins half the picture's height, 0.32, behind the ring's centre.
            gate.get<Pin1>()->set(3 + 0.32f - gap, 5);
            std::vector<Object*> drops;
            for (const float y : {0.2f, 1.4f, 2.6f})
                std::ranges::copy(heap(body, {-1.8f, y}, 30, 7, 0.22f), std::back_inserter(drops));
            run(6);
            // The gate hangs at x = 0 and the heaps start left of it, so a centre beyond 0.12 has
            // come through underneath.
            const auto passed =
                std::ranges::count_if(drops, [](Object* d) { return d->transform().position().x > 0.12f; });
            if (holds)
                EXPECT_EQ(passed, 0);
            else
                EXPECT_GT(passed, 5);
        }
}

TEST_F(LiquidTest, ThePourDoesNotDependOnTheFrameRate) {
    std::vector<int> outcomes;
    for (const float fps : {30.0f, 60.0f, 144.0f}) {
        SCOPED_TRACE(fps);
        world.reset();
        world = std::make_unique<World>();
        Random::seed(7);
        StageLayer::setCollisions(physics());
        G::StageCamera = &Object::create("StageCamera").add<Camera>();
        cupOverPin();
        const auto drops = heap("item/water", {-0.8f, 0.5f}, 30, 7, 0.22f);
        run(2, fps);
        press({0, 0});
        release({0, 0});
        // Stops in the middle of the pour on purpose: once everything had landed, the frame rates
        // would agree whatever happened on the way.
        run(0.75f, fps);
        outcomes.push_back(countBelow(drops, -1));
    }
    // These bounds keep the comparison meaningful, since three runs with 0 or with all 30 drops
    // below would also agree. The outcomes follow the order of the rates, so index 1 is 60 frames
    // a second, and the others may differ from it by 3 drops.
    EXPECT_GT(outcomes[1], 5) << "some has fallen past the pin by then";
    EXPECT_LT(outcomes[1], 30) << "and some is still falling";
    EXPECT_NEAR(outcomes[0], outcomes[1], 3);
    EXPECT_NEAR(outcomes[2], outcomes[1], 3);
}

TEST_F(LiquidTest, WaterCoolsMagmaIntoRockAndEvaporatesOnRockToo) {
    wall({0, -0.25f}, {8, 0.5f});
    Object& magma = spawn("item/magma", {0, 0.1f});
    run(0.5f);
    Object& first = spawn("item/water", {0, 1});
    run(0.6f);
    // The drop counts as dead at once but its object stays active while it steams, so the check
    // for inactive objects waits for the longer run below.
    EXPECT_TRUE(first.get<Water>()->IsDie());
    EXPECT_TRUE(magma.get<Magma>()->IsRock());
    EXPECT_FALSE(magma.find("Magma")->activeSelf()) << "the liquid look is gone";
    EXPECT_TRUE(magma.find("Rock")->activeSelf());

    Object& second = spawn("item/water", {0, 1});
    run(0.6f);
    EXPECT_TRUE(second.get<Water>()->IsDie());
    EXPECT_TRUE(magma.get<Magma>()->IsRock());
    EXPECT_TRUE(magma.activeSelf());
    run(2);
    EXPECT_FALSE(first.activeSelf()) << "steam for 2 s, then gone";
    EXPECT_FALSE(second.activeSelf());

    // Taken from the pool again, it is magma once more.
    magma.setActive(false);
    // Switching the object off and on stands in for a return to the pool and a new use; activation
    // has to restore the liquid state.
    magma.setActive(true);
    EXPECT_FALSE(magma.get<Magma>()->IsRock());
}

TEST_F(LiquidTest, CoolingSpreadsThroughAPoolAndTheRockBearsAFigure) {
    wall({-1.2f, 1}, {0.4f, 2.5f});
    wall({1.2f, 1}, {0.4f, 2.5f});
    wall({0, -0.25f}, {8, 0.5f});
    const auto drops = heap("item/magma", {-0.8f, 0.15f}, 30, 7, 0.22f);
    run(2);
    // A single drop of water for 30 of magma: they can all turn to rock only if cooling passes
    // from one drop to the next.
    spawn("item/water", {0, 2});
    run(3);
    EXPECT_TRUE(std::ranges::all_of(drops, [](Object* d) { return d->get<Magma>()->IsRock(); }));

    float top = 0;
    for (Object* drop : drops)
        top = std::max(top, drop->transform().position().y);
    // A figure's weight on the crust: it stays up there and comes to rest.
    Object& figure = Object::create("figure");
    // The box is 1.2 high, so its lower edge starts at top + 0.8 - 0.6, 0.2 above the highest
    // drop's centre. Standing on the crust keeps its centre at least 0.6 above that drop's; the
    // check below allows for it settling between drops.
    figure.transform().setPosition({0, top + 0.8f});
    figure.add<BoxCollider>(Vec2{0.6f, 1.2f});
    auto& body = figure.add<Rigidbody>();
    body.setMass(13);
    // Without this the tall box could tip over on the uneven crust, and its height would no longer
    // tell whether it sank.
    body.setFreezeRotation(true);
    run(2);
    EXPECT_GT(figure.transform().position().y, top + 0.3f) << "it did not sink into the rock";
    // Holds the highest speed seen over the 30 steps, so one twitch in any of them fails the test.
    float slowest = 0;
    for (int i = 0; i < 30; ++i) {
        steps(1);
        slowest = std::max(slowest, body.velocity().length());
    }
    EXPECT_LT(slowest, 0.05f) << "and stands still on it, without jitter";
}

} // namespace
} // namespace tw::testing
