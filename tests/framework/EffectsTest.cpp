/*
 * Drives the effects in a test scene by running frames of 10 ms and reading transforms and active
 * flags, so durations are counted in frames rather than real time. Popups and loops are set up
 * first and then switched on, because their fields have to be in place when the entrance or the
 * intro begins. The last two tests need no scene: they call the screen scaling, the frame line and
 * the outline directly and compare the results with worked numbers.
 */
#include "framework/effects/LoopEffects.h"
#include "framework/effects/PopupEffects.h"
#include "framework/effects/ScreenEffects.h"

#include "engine/scene/Object.h"
#include "engine/scene/SceneFixture.h"
#include "engine/ui/Image.h"

namespace tw {
namespace {

class EffectsTest : public testing::SceneTest {
protected:
    /// Runs frames of 10 ms until `done` holds; the seconds that took, or -1.
    template <typename Done>
    float until(Done done, float limit = 3) {
        // The condition is tested after a frame has run, so one that holds from the start still
        // reports 0.01, never 0.
        for (float t = 0; t < limit; t += kStep) {
            frames(1, kStep);
            if (done())
                return t + kStep;
        }
        return -1;
    }
    static constexpr float kStep = 0.01f;
};

TEST_F(EffectsTest, APopupsPartsWaitForTheFadeWhenAsked) {
    struct Case {
        bool fade;
        bool waiting;
        float expected;
    };
    // With a fade the panel appears after 0.3 s, or after 0.6 s when the parts also wait for its
    // end. Without a fade it appears almost at once.
    const Case cases[] = {{true, true, 0.6f}, {true, false, 0.3f}, {false, false, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.fade << c.waiting);
        Object& popup = Object::create("Popup");
        popup.setActive(false);
        Object& panel = Object::create("Panel", &popup);
        auto& effect = popup.add<vqPopupEffect>();
        if (c.fade)
            effect.FadeImage = &Object::create("Dim", &popup).add<Image>();
        effect.FadeEndWaiting = c.waiting;
        effect.EffectScaleList.push_back({.StartingHide = true, .Target = &panel, .StartScale = {0, 0}});
        popup.setActive(true);
        // The entrance starts in the frame after the activation.
        frames(1, kStep);
        EXPECT_FALSE(panel.activeSelf());
        const float shown = until([&] { return panel.activeSelf(); });
        // The tolerance allows two frames, 0.01 or 0.02 s, for the case that expects 0. A timeout
        // returns -1 and fails in every case.
        EXPECT_NEAR(shown, c.expected, 0.025f);
        popup.destroy();
        frames(1, kStep);
    }
}

TEST_F(EffectsTest, SlidesComeFromOffTheScreen) {
    const Vec2 rest{100, 200}, size{50, 40}, screen{720, 1280};
    // The axis that does not slide keeps its resting value. Left gives -50, one whole width; the
    // others lie half a size past the edge: 720 + 25, 1280 + 20 and 0 - 20.
    EXPECT_EQ(vqPopupEffect::offScreen(rest, size, EffectPositionType::Left, screen), (Vec2{-50, 200}));
    EXPECT_EQ(vqPopupEffect::offScreen(rest, size, EffectPositionType::Right, screen), (Vec2{745, 200}));
    EXPECT_EQ(vqPopupEffect::offScreen(rest, size, EffectPositionType::Top, screen), (Vec2{100, 1300}));
    EXPECT_EQ(vqPopupEffect::offScreen(rest, size, EffectPositionType::Bottom, screen), (Vec2{100, -20}));
}

TEST_F(EffectsTest, APumpSwitchedOffDuringItsIntroWaitsForTheNextSwitchOn) {
    Object& button = Object::create("Claim");
    button.setActive(false);
    auto& pump = button.add<zScalePumpLoop>();
    pump.ReadyDelayTime = 0.2f;
    button.setActive(true);
    pump.SetEnable(false);
    // 60 frames are 0.6 s, well past the 0.2 s delay, so a delay still running would have started
    // the pump by now.
    frames(60, kStep);
    EXPECT_EQ(button.transform().localScale(), (Vec2{1, 1}));
    frames(20, kStep);
    EXPECT_EQ(button.transform().localScale(), (Vec2{1, 1}));
    pump.SetEnable(true);
    frames(35, kStep);
    EXPECT_GT(button.transform().localScale().x, 1.0f);
    // Switching off puts the scale back within the call; no frame runs before the check.
    pump.SetEnable(false);
    EXPECT_EQ(button.transform().localScale(), (Vec2{1, 1}));
}

TEST_F(EffectsTest, ATurnSwingsBetweenItsAngles) {
    Object& hand = Object::create("Hand");
    auto& turn = hand.add<zRotationLoop>();
    turn.StartAngle = 10;
    turn.EndAngle = 80;
    turn.TurnSpeed = 100;
    hand.transform().setLocalRotation(20);
    float low = 360, high = 0;
    for (int i = 0; i < 300; ++i) {
        frames(1, kStep);
        low = std::min(low, hand.transform().localRotation());
        high = std::max(high, hand.transform().localRotation());
    }
    // Taken as degrees a second, a speed of 100 turns 1 degree a frame, which explains the
    // tolerance of 1.1.
    EXPECT_NEAR(low, 10, 1.1f);
    EXPECT_NEAR(high, 80, 1.1f);
}

TEST(ScreenEffects, CoverTheScreenAndWriteTheFrameLine) {
    // Expected is the larger side ratio over the smaller, times 1.01. For 1080 x 2340 the ratios
    // to 720 x 1280 are 1.5 and 1.828, so 1.21875 * 1.01 = 1.2309.
    EXPECT_NEAR(zPerfectImageSize::CoverScale({1080, 2340}), 1.2309f, 1e-4);
    EXPECT_NEAR(zPerfectImageSize::CoverScale({1536, 2048}), 1.3467f, 1e-4);
    EXPECT_NEAR(zPerfectImageSize::CoverScale({720, 1280}), 1.01f, 1e-6);
    // 42.25 is exact in binary, so the tie rounds to the even digit and prints 42.2.
    EXPECT_EQ(zFrameChecker::Line(1.0f / 60, 42.25f), "16.7ms (60.0) //worst : 42.2");
}

TEST(ScreenEffects, AnOutlineDrawsEightCopiesUnderTheGraphic) {
    UiMesh mesh;
    mesh.addQuad({Vertex{{0, 0}}, Vertex{{10, 0}}, Vertex{{10, 10}}, Vertex{{0, 10}}});
    zOutline outline;
    outline.effectDistance = {2, -3};
    outline.modifyMesh(mesh);
    // Nine quads in all: 9 * 4 vertices and 9 * 6 indices. The graphic comes last, from vertex 32,
    // so it is drawn over the copies.
    ASSERT_EQ(mesh.vertices.size(), 36u);
    ASSERT_EQ(mesh.indices.size(), 54u);
    EXPECT_EQ(mesh.vertices[0].position, (Vec2{-2, -3}));
    EXPECT_EQ(mesh.vertices[0].color, outline.effectColor);
    EXPECT_EQ(mesh.vertices[32].position, (Vec2{0, 0}));
    EXPECT_EQ(mesh.vertices[32].color, Color::white());
    EXPECT_EQ(mesh.indices.back(), 32u + mesh.indices[5]);
}

} // namespace
} // namespace tw
