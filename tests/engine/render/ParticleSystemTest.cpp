/*
 * Steps particle systems and trails through frames of fixed length and checks the counts, flags
 * and geometry that result. The particle tests fill a ParticleSettings, add the component to a new
 * object and mostly let frames() advance the time, so the expected numbers follow from frame count
 * times step. State carries over from one check to the next within a test, so adding or removing a
 * frames() call shifts the expectations after it.
 */
#include "../scene/SceneFixture.h"

#include "engine/render/DrawList.h"
#include "engine/render/Painter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

namespace tw::testing {
namespace {

using ParticleSystemTest = SceneTest;

// Ten seconds of life outlast the tests that use these settings, so no particle dies of age there,
// and with looping off a run ends by itself.
ParticleSettings longLived() {
    ParticleSettings settings;
    settings.lifetime = {10};
    settings.loop = false;
    return settings;
}

TEST_F(ParticleSystemTest, BurstsAndRatesEmitOverOneRun) {
    ParticleSettings settings = longLived();
    settings.bursts = {{0, 5}, {0.5f, 3}};
    settings.emissionRate = 10;
    auto& system = Object::create("Sparks").add<ParticleSystem>(settings);
    EXPECT_TRUE(system.isEmitting()) << "it plays when enabled";

    // At 0.3 s the rate has given 3 particles and only the burst at 0 has fired; at 0.7 s it is 7
    // and both bursts; by 1.2 s the rate has stopped at 10.
    frames(3, 0.1f);
    EXPECT_EQ(system.particleCount(), 5u + 3);
    frames(4, 0.1f);
    EXPECT_EQ(system.particleCount(), 5u + 7 + 3);
    frames(5, 0.1f);
    EXPECT_EQ(system.particleCount(), 5u + 10 + 3) << "a run of one second, not looped";
    EXPECT_FALSE(system.isEmitting());
    EXPECT_TRUE(system.isPlaying()) << "its particles live on";

    system.play();
    // At 10 a second, 0.05 s makes no whole particle, so only the burst at 0 adds its 5 to the 18
    // still alive.
    frames(1, 0.05f);
    EXPECT_EQ(system.particleCount(), 18u + 5) << "played again from the start";
}

TEST_F(ParticleSystemTest, LoopsCapsAndLifetimes) {
    ParticleSettings settings;
    settings.duration = 0.5f;
    settings.bursts = {{0, 400}};
    settings.lifetime = {0.7f};
    auto& system = Object::create("Smoke").add<ParticleSystem>(settings);
    frames(1, 0.1f);
    EXPECT_EQ(system.particleCount(), 256u) << "the default cap";
    frames(6, 0.1f);
    EXPECT_EQ(system.particleCount(), 256u) << "the second run's burst fills up again";
    system.stop();
    // 0.8 s is longer than the lifetime of 0.7 s, so even particles born just before stop() are
    // gone.
    frames(8, 0.1f);
    EXPECT_EQ(system.particleCount(), 0u);
    EXPECT_FALSE(system.isPlaying());
}

TEST_F(ParticleSystemTest, PlayStopAndClearReachChildSystems) {
    ParticleSettings settings = longLived();
    settings.playOnEnable = false;
    settings.bursts = {{0, 2}};
    Object& parent = Object::create("Fire");
    auto& flames = parent.add<ParticleSystem>(settings);
    auto& smoke = Object::create("Smoke", &parent).add<ParticleSystem>(settings);
    frames(1);
    EXPECT_FALSE(flames.isPlaying());
    flames.play();
    frames(1);
    EXPECT_EQ(smoke.particleCount(), 2u);
    flames.clear();
    EXPECT_EQ(smoke.particleCount(), 0u);
    flames.stop();
    EXPECT_FALSE(smoke.isEmitting());
    smoke.emit(3);
    smoke.object().setActive(false);
    EXPECT_EQ(smoke.particleCount(), 0u) << "disabling removes the particles";
}

TEST_F(ParticleSystemTest, PrewarmedSystemsStartFull) {
    ParticleSettings settings;
    settings.prewarm = true;
    settings.emissionRate = 20;
    settings.lifetime = {1};
    auto& system = Object::create("Snow").add<ParticleSystem>(settings);
    // A rate of 20 and a life of one second keep about 20 alive; no frame has run yet, so these
    // come from the prewarming alone.
    EXPECT_GE(system.particleCount(), 15u);
}

TEST_F(ParticleSystemTest, ParticlesFallAndKeepTheirShapeOnAStretchedObject) {
    ParticleSettings settings = longLived();
    settings.bursts = {{0, 1}};
    settings.speed = {0};
    settings.gravity = {0, -10};
    settings.size = {1};
    Object& object = Object::create("Drip");
    object.transform().setLocalScale({4, 1});
    auto& system = object.add<ParticleSystem>(settings);
    frames(10, 0.1f);

    DrawList list(1000, 1000);
    Painter painter(list);
    painter.setView(Affine::translation({500, 500}) * Affine::scaling({10, 10}));
    painter.setTransform(object.transform().localToWorld());
    system.draw(painter);
    ASSERT_EQ(list.vertices.size(), 4u);
    // Vertices 0 and 2 are opposite corners of the one quad: size 1, times sqrt(4 * 1) = 2, times
    // the view's 10, gives 20 each way.
    const Vec2 low = list.vertices[0].position, high = list.vertices[2].position;
    EXPECT_NEAR(high.x - low.x, 20, 0.01) << "square, sized by the object's overall scale of 2";
    EXPECT_NEAR(high.y - low.y, 20, 0.01);
    // Falling 1 s at 10 gives 5 units, or 50 pixels; asking for 40 leaves room for the error of
    // stepping by 0.1 s.
    EXPECT_LT((low.y + high.y) / 2, 500 - 10 * 4) << "it fell about five units in one second";
}

using TrailRendererTest = SceneTest;

TEST_F(TrailRendererTest, FollowsTheObjectAndForgetsOldPoints) {
    Object& blade = Object::create("Blade");
    auto& trail = blade.add<TrailRenderer>();
    trail.time = 0.25f;
    trail.minDistance = 0.05f;
    for (int step = 0; step < 5; ++step) {
        blade.transform().setPosition({step * 0.1f, 0});
        frames(1, 0.05f);
    }
    ASSERT_EQ(trail.points.size(), 6u) << "the object, and a corner every step";
    EXPECT_EQ(trail.points.front(), (Vec2{0.4f, 0})) << "it starts at the object";
    EXPECT_EQ(trail.points.back(), (Vec2{0, 0})) << "and ends at the oldest point";

    blade.transform().setPosition({0.42f, 0}); // too close to the last corner for another
    frames(1, 0.05f);
    EXPECT_EQ(trail.points.size(), 6u);
    EXPECT_EQ(trail.points.front(), (Vec2{0.42f, 0}));

    // Six frames are 0.3 s, longer than trail.time. The loop checks where the remaining points
    // are, not how many there are.
    frames(6, 0.05f);
    for (const Vec2& point : trail.points)
        EXPECT_EQ(point, (Vec2{0.42f, 0})) << "corners go after a quarter of a second";
    trail.setEnabled(false);
    EXPECT_TRUE(trail.points.empty());
}

} // namespace
} // namespace tw::testing
