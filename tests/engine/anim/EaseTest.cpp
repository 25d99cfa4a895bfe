/*
 * Checks easing functions and keyed animation curves against values worked out by hand. Single
 * points pin the shape of an ease, while a loop over the enumerators checks both ends, where a
 * formula alone can miss 0 or 1. The curve tests cover interpolation, times outside the keys, key
 * order and a curve without keys.
 */
#include "engine/anim/Ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tw::testing {
namespace {

struct EasePoint {
    Ease kind;
    float t;
    float expected;
};

TEST(EaseTest, KnownPoints) {
    // The values follow from the usual formulas. InBack at 0.5 is 0.25 * (2.70158 * 0.5 - 1.70158)
    // = -0.0876975, and OutBack mirrors it to 1.0876975. OutElastic at 0.15 sits on a crest of its
    // sine, so it gives 1 + 2^-1.5 = 1.3535534.
    const EasePoint points[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, 1 - std::cos(0.25f * 3.1415927f)},
        {Ease::OutSine, 0.5f, std::sin(0.25f * 3.1415927f)},
        {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutQuart, 0.25f, 0.03125f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.75f, 0.984375f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InCirc, 0.6f, 0.2f},
        {Ease::OutCirc, 0.4f, 0.8f},
        {Ease::InOutCirc, 0.5f, 0.5f},
        // The Back eases dip below 0 and pass 1 with the usual overshoot of 1.70158.
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.25f, 0.1171875f},
        {Ease::OutElastic, 0.15f, 1.3535534f},
        {Ease::InFlash, 1.0f, 1.0f},
    };
    for (const EasePoint& point : points)
        EXPECT_NEAR(ease(point.kind, point.t), point.expected, 1e-4f)
            << "ease " << static_cast<int>(point.kind) << " at " << point.t;
}

TEST(EaseTest, EveryEaseRunsFromZeroToOneExactly) {
    // Relies on the enumerators running without gaps from 0 up to Custom, which is itself left
    // out. An ease placed after Custom would not be tested here.
    for (int k = 0; k < static_cast<int>(Ease::Custom); ++k) {
        const auto kind = static_cast<Ease>(k);
        EXPECT_FLOAT_EQ(ease(kind, 0), 0) << k;
        EXPECT_NEAR(ease(kind, 1), 1, 1e-6f) << k;
    }
    // 2^(10 * (t - 1)) gives about 0.00098 at t = 0, so a tween would start with a small jump
    // unless the end is handled apart. OutExpo has the same gap at t = 1.
    EXPECT_EQ(ease(Ease::InExpo, 0), 0) << "not the formula's 2^-10";
    EXPECT_EQ(ease(Ease::OutExpo, 1), 1);
}

TEST(EaseTest, FlashGoesBackAndForthBeforeSettling) {
    // Two flashes: out, back, out, back, out again over five equal parts.
    EXPECT_NEAR(ease(Ease::Flash, 0.2f, {2}), 1, 1e-5f);
    EXPECT_NEAR(ease(Ease::Flash, 0.4f, {2}), 0, 1e-5f);
    // 0.3 is the middle of the second part, which runs back from 1 at 0.2 to 0 at 0.4.
    EXPECT_NEAR(ease(Ease::Flash, 0.3f, {2}), 0.5f, 1e-5f);
    EXPECT_NEAR(ease(Ease::Flash, 0.5f, {0}), 0.5f, 1e-5f) << "no flashes is a straight line";
}

TEST(EaseTest, NamesMatchTheEnumerators) {
    EXPECT_EQ(easeNamed("InOutElastic"), Ease::InOutElastic);
    EXPECT_EQ(easeNamed("OutBack"), Ease::OutBack);
    EXPECT_EQ(easeNamed("outback"), std::nullopt) << "names are exact";
}

TEST(EaseTest, CurvesFollowTheirKeysAndTangents) {
    const AnimationCurve straight = AnimationCurve::linear(0, 0, 1, 2);
    EXPECT_NEAR(straight.evaluate(0.25f), 0.5f, 1e-5f);
    EXPECT_EQ(straight.evaluate(-1), 0) << "held before the first key";
    EXPECT_EQ(straight.evaluate(3), 2) << "and after the last";

    const AnimationCurve smooth = AnimationCurve::easeInOut(0, 0, 1, 1);
    EXPECT_NEAR(smooth.evaluate(0.5f), 0.5f, 1e-5f);
    // With u = 0.25, 3u^2 - 2u^3 = 0.1875 - 0.03125 = 0.15625, where a straight line would give
    // 0.25.
    EXPECT_NEAR(smooth.evaluate(0.25f), 0.15625f, 1e-5f) << "flat tangents make a smoothstep";

    // An overshooting curve, keys given out of order.
    const AnimationCurve over({{1, 1, 0, 0}, {0, 0, 0, 0}, {0.6f, 1.2f, 0, 0}});
    EXPECT_NEAR(over.evaluate(0.6f), 1.2f, 1e-5f);
    // A quarter of the way from 1.2 down to 1 with flat tangents: 1.2 - 0.2 * 0.15625 = 1.16875.
    // It holds only if the keys were sorted by time.
    EXPECT_GT(over.evaluate(0.7f), 1);
    // A curve without keys evaluates to 0 instead of failing.
    EXPECT_EQ(AnimationCurve().evaluate(0.5f), 0);
}

} // namespace
} // namespace tw::testing
