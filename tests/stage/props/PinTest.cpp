/*
 * Checks how a finger's press, path and release decide whether a pin is pulled, shaken or
 * switched, and how the pin then moves. The first tests call the static rules of Pin1 with plain
 * numbers; the fixture's tests send press, drag and release to spawned pins and let simulated time
 * run between them. The two meet in the pull speed: a tap is judged as a swipe of 0.05 units a
 * frame, which pulls at 8.5 units a second. A pull pin leaves towards its ring, which for a pin
 * turned by 0 means to the left.
 */
#include "StageThingsFixture.h"

#include "engine/render/SpriteRenderer.h"
#include "stage/pins/Pin1.h"
#include "stage/pins/Pin2.h"

#include <cmath>
#include <optional>

namespace tw::testing {
namespace {

constexpr float kFrame = 1.0f / 60;

Vec2 towards(float degrees, float length = 1) {
    return Vec2::fromDegrees(degrees, length);
}

TEST(PinRelease, TapsPullSlowSwipesShakeAndOnlySwipesTowardsTheHeadPull) {
    struct Case {
        const char* what;
        // `press` decides whether the release was a tap, while `swipeStart` to `release` gives the
        // swipe's direction and length.
        Vec2 press, swipeStart, release;
        float seconds, rotation;
        // In units per frame; empty means that the pin only shakes.
        std::optional<float> speed;
    };
    // A swipe of length 1 in 0.1 s lasts 6 frames of 1/60 s, hence 1/6. The tap row expects a
    // fixed 0.05: its press and release are 0.22 apart, while its swipe of 1.8 in 3 s would give
    // only 0.01. At 0.25 apart it is no longer a tap, and 0.25 in 60 frames is too slow. The angle
    // off the head's direction is cut to whole degrees, so 29.5 passes as 29 and 30.5 fails as 30.
    // In the last row no time has passed since the restart, and the 0.5 counts as one frame's
    // movement.
    const Case cases[] = {
        {"a tap however far the finger wandered", {0, 0}, {2, 0}, {0.2f, 0.1f}, 3, 0, 0.05f},
        {"0.25 away, too slow", {0, 0}, {0, 0}, {0.25f, 0}, 1, 0, std::nullopt},
        {"right to left on a pin at 0", {1, 0}, {1, 0}, {0, 0}, 0.1f, 0, 1.0f / 6},
        {"left to right on a pin at 0", {0, 0}, {0, 0}, {1, 0}, 0.1f, 0, std::nullopt},
        {"29 whole degrees off", {5, 5}, towards(29.5f), {0, 0}, 0.1f, 0, 1.0f / 6},
        {"30 whole degrees off", {5, 5}, towards(30.5f), {0, 0}, 0.1f, 0, std::nullopt},
        {"29 whole degrees off the other way", {5, 5}, towards(-29.5f), {0, 0}, 0.1f, 0, 1.0f / 6},
        {"30 whole degrees off the other way", {5, 5}, towards(-30.5f), {0, 0}, 0.1f, 0, std::nullopt},
        {"downwards along a pin at 90", {5, 5}, {0, 1}, {0, 0}, 0.1f, 90, 1.0f / 6},
        {"along a pin at -90, read as 270", {5, 5}, {0, -1}, {0, 0}, 0.1f, -90, 1.0f / 6},
        {"released the frame after the swipe restarted", {5, 5}, {0.5f, 0}, {0, 0}, 0, 0, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto speed = Pin1::judgeRelease(c.press, c.swipeStart, c.release, c.seconds, c.rotation, kFrame);
        ASSERT_EQ(speed.has_value(), c.speed.has_value());
        if (speed)
            EXPECT_NEAR(*speed, *c.speed, 1e-4f);
    }
    // The same swipe as the table's last row, but with a frame time of 0 as well.
    EXPECT_EQ(Pin1::judgeRelease({5, 5}, {0.5f, 0}, {0, 0}, 0, 0, 0), std::nullopt)
        << "no time at all: no speed to judge by, so it only shakes";
}

TEST(PinRelease, PullSpeedFollowsTheSwipeUpToACap) {
    const float distance = 12;
    // Speeds are 100 times the swipe, with a floor of 8.5: 0.05 and 0.09 both give 8.5, while 0.2
    // gives 20, so 12 units take 0.6 s. Up to 0.3 the rule holds; 0.31 gives 12, which is 1 s for
    // this distance.
    const std::pair<float, float> speeds[] = {{0.05f, 8.5f}, {0.09f, 8.5f}, {0.2f, 20}, {0.3f, 30}, {0.31f, 12}};
    for (const auto& [swipe, unitsPerSecond] : speeds)
        EXPECT_NEAR(Pin1::pullSeconds(swipe, distance), distance / unitsPerSecond, 1e-4f) << swipe;
}

TEST(PinRelease, AnglesReduceIntoOneTurn) {
    EXPECT_EQ(Pin1::modN(-30), 330);
    EXPECT_EQ(Pin1::modN(725), 5);
    // The arguments are the angle, then the two ends. From 350 up to 20 is 30 degrees, which holds
    // 10 but not 30. In the last case 300 lies on the 170 degrees from 200 up to 10.
    EXPECT_TRUE(Pin1::isAngleBetween(10, 350, 20)) << "across 0";
    EXPECT_FALSE(Pin1::isAngleBetween(30, 350, 20));
    EXPECT_TRUE(Pin1::isAngleBetween(300, 10, 200)) << "the long way round";
}

class PinTest : public StageThingsTest {
protected:
    /// A pull pin three sprite widths long, ring at `at`, turned by `degrees`.
    Pin1& pullPin(Vec2 at, float degrees, std::string_view name = "Pin1") {
        Object& made = spawn("pin/pin1", at);
        made.setName(name);
        made.transform().setRotation(degrees);
        barSprite(*made.find("PinSprite"), 100, 64);
        auto& pin = *made.get<Pin1>();
        pin.set(3, 5);
        return pin;
    }
    /// Tests run without the build's atlases: give the bar a sprite of the drawn size.
    static void barSprite(Object& bar, float w, float h) {
        // The size is in pixels, 100 to a unit: 100 by 64 makes a bar 0.64 high, and a length of 3
        // sprite widths makes it 3 units long.
        Sprite::Data data;
        data.size = {w, h};
        bar.get<SpriteRenderer>()->sprite = Sprite(data);
    }
};

TEST_F(PinTest, ATapPullsThePinOutTowardsItsHeadAndItLeavesTheStage) {
    Pin1& pin = pullPin({-1, 0}, 0);
    EXPECT_NEAR(pin.getPinWidth(), 3, 1e-5f);
    EXPECT_NEAR(pin.getPinHeight(), 0.64f, 1e-5f);
    press({0.5f, 0});
    run(0.3f);
    // Only 0.11 from the press, so this is a tap even though the finger was down for 0.3 s.
    release({0.6f, 0.05f});
    run(0.5f);
    EXPECT_TRUE(pin.IsDie());
    const float travel = 1.2f * G::_RH;
    EXPECT_NEAR(pin.transform().position().x, -1 - 8.5f * 0.5f, 0.2f) << "a tap pulls at 8.5 units a second";
    EXPECT_NEAR(pin.transform().position().y, 0, 1e-4f);
    // Half a second has already run, so this stops 0.1 s before the end of the way, and the next
    // 0.2 s go 0.1 s past it. The pin must be active at the first point and gone at the second.
    run(travel / 8.5f - 0.6f);
    EXPECT_TRUE(pin.object().activeSelf());
    run(0.2f);
    EXPECT_FALSE(pin.object().activeSelf());
    EXPECT_NEAR(pin.transform().position().x, -1 - travel, 1e-3f) << "1.2 visible heights";

    // The pool hands the same copy to the next stage: it travels as far again.
    Object& again = pin.object();
    // Starts from the same x as before, so the same end position shows that the distance is
    // counted from the new place and not from where the last pull ended.
    again.transform().setPosition({-1, 2});
    again.setActive(true);
    pin.set(3, 5);
    EXPECT_FALSE(pin.IsDie());
    press({0, 2});
    run(0.1f);
    release({0, 2});
    run(travel / 8.5f + 0.1f);
    EXPECT_FALSE(again.activeSelf());
    EXPECT_NEAR(again.transform().position().x, -1 - travel, 1e-3f);
}

TEST_F(PinTest, ASwipeTheWrongWayShakesThePinAndLeavesItInPlace) {
    Pin1& pin = pullPin({-1, 0}, 0);
    press({0, 0});
    run(0.05f);
    drag({0.5f, 0});
    run(0.05f);
    // One unit to the right, straight away from the head: too far for a tap and in the wrong
    // direction for a pull.
    release({1, 0});
    run(0.1f);
    EXPECT_FALSE(pin.IsDie());
    EXPECT_GT(std::abs(pin.transform().position().x + 1), 1e-3f) << "shaking";
    run(0.5f);
    EXPECT_NEAR(pin.transform().position().x, -1, 1e-4f) << "back at rest";
    EXPECT_NEAR(pin.transform().localScale().x, 1, 1e-4f) << "the pressed pulse is undone";

    // A press off the pin, and a press on another pin, are not this pin's.
    pullPin({-1, 3}, 0, "Pin2");
    // Bars are 0.64 high, so y = 1.5 is clear of both pins and y = 3 lies on the second one.
    for (Vec2 elsewhere : {Vec2{0, 1.5f}, Vec2{0, 3}}) {
        press(elsewhere);
        run(0.05f);
        release(elsewhere);
        run(0.05f);
    }
    EXPECT_FALSE(pin.IsDie());
}

TEST_F(PinTest, AFingerHeldStillStartsItsSwipeAgainFromWhereItRests) {
    Pin1& pin = pullPin({-1, 0}, 0);
    // Dragged the wrong way, then held, then swiped the right way from the resting point.
    press({0, 0});
    run(0.05f);
    drag({1.5f, 0});
    // Long enough at rest for the swipe to start again at x = 1.5. From there to 0.6 is 0.9 to the
    // left, towards the head; measured from the press at 0 it would be 0.6 to the right and only
    // shake the pin.
    run(0.7f);
    drag({1, 0});
    run(kFrame);
    drag({0.6f, 0});
    run(kFrame);
    release({0.6f, 0});
    run(kFrame);
    EXPECT_TRUE(pin.IsDie()) << "only the swipe since the finger rested counts";
}

TEST_F(PinTest, ASlidingPinSwitchesSidesAtATapAndIgnoresTapsWhileSliding) {
    Object& made = spawn("pin/pin2_1", {0, 0});
    made.setName("Pin4");
    barSprite(*made.find("BackSprite"), 100, 50);
    auto& pin = *made.get<Pin2>();
    pin.set(2, {{1.5f, 90}});
    Object& group = *pin.PinGroup;
    ASSERT_EQ(group.name(), "Pin4");
    const float start = group.transform().localPosition().x;
    // That is -0.75 in the base's own coordinates; the other end is its mirror image, 0.75.
    EXPECT_NEAR(start, 0.25f - 1, 1e-5f) << "the group starts at one end of its base";

    press({0, 0});
    release({0, 0});
    run(0.1f);
    EXPECT_FALSE(pin.IsMovedOk());
    EXPECT_TRUE(pin.IsPullPin());
    // This tap comes while the group is still sliding. Had it been taken as a second switch, the
    // group would not end at the far side, which is what the check after the long run looks for.
    press({0, 0});
    release({0, 0});
    run(0.1f);
    run(1.5f);
    EXPECT_TRUE(pin.IsMovedOk());
    EXPECT_NEAR(group.transform().localPosition().x, -start, 1e-5f) << "the tap while sliding changed nothing";

    press({0, 0});
    release({0, 0});
    run(1.5f);
    EXPECT_NEAR(group.transform().localPosition().x, start, 1e-5f) << "and back";
}

// A key is metal on a polished bar: a tilt that the eye reads as a slope carries it down, a level pin holds it.
TEST_F(PinTest, AKeySlidesDownATiltedPinAndRestsOnALevelOne) {
    for (const float tilt : {0.0f, 18.0f}) {
        SCOPED_TRACE(tilt);
        world.reset();
        world = std::make_unique<World>();
        StageLayer::setCollisions(physics());
        G::StageCamera = &Object::create("StageCamera").add<Camera>();
        // The ring at the upper left, the bar falling to the right.
        pullPin({-1.5f, 1}, -tilt);
        // Unit vectors along the bar and square to it: for a tilt of 18 they point to -18 and 72
        // degrees. The key is placed 1 unit down the bar from the ring and 0.3 off its centreline,
        // turned like the bar.
        const Vec2 along = towards(-tilt), up = towards(90 - tilt);
        Object& key = spawn("item/item_key", Vec2{-1.5f, 1} + along * 1.0f + up * 0.3f);
        key.transform().setRotation(-tilt);
        // Lets the key drop onto the bar first, so that this fall is not measured as sliding.
        run(0.3f);
        const Vec2 settled = key.transform().position();
        run(1);
        const float moved = (key.transform().position() - settled).length();
        if (tilt == 0)
            EXPECT_LT(moved, 0.02f) << "it stays where it lies";
        else
            EXPECT_GT(moved, 0.4f) << "it slides down the bar";
    }
}

} // namespace
} // namespace tw::testing
