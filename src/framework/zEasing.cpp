/*
 * Computes eased values from formulas that hold no state: over t from 0 to d, each runs from b to
 * b + c. Ease finds a formula by name, and Rate calls Ease with the range stored by Set. The In
 * curves start slowly, the Out curves end slowly, and the InOut curves join two half-size pieces
 * at the middle. Nothing clamps t, and d must not be 0 because the formulas divide by it.
 */
#include "framework/zEasing.h"

#include <cmath>
#include <string>
#include <unordered_map>

namespace tw {
namespace {

// Single-precision values of the angles the formulas use.
constexpr float kHalfPi = 1.5707964f;
constexpr float kPi = 3.1415927f;
// The in-out Back easing widens the overshoot by this factor.
constexpr float kInOutBackWidening = 1.525f;

// Zero means "not given", so a Back curve without overshoot cannot be asked for; a tiny nonzero s
// comes closest.
float overshoot(float s) {
    return s == 0 ? zEasing::kBackOvershoot : s;
}

} // namespace

// Rate reads only start and duration from here; the end value does not scale its result.
void zEasing::Set(float startValue, float endValue, float steps) {
    start = startValue;
    end = endValue;
    duration = steps;
    total = endValue - startValue;
}

float zEasing::Rate(std::string_view name, float step) const {
    // The last of `duration` steps has index duration - 1, hence the divisor. With start 0 and
    // duration 11, "linear" at step 5 gives 5 / 10 = 0.5.
    return Ease(name, step, step, start, 1, duration - 1);
}

float zEasing::linear(float, float t, float b, float c, float d) {
    // A t past d carries on along the line: t = 12 with d = 10 gives b + 1.2 * c.
    return c * t / d + b;
}
float zEasing::easeInQuad(float, float t, float b, float c, float d) {
    t /= d;
    return c * t * t + b;
}
float zEasing::easeOutQuad(float, float t, float b, float c, float d) {
    t /= d;
    // Halfway, t is 0.5 and the result is -c * 0.5 * -1.5 = 0.75 * c above b.
    return -c * t * (t - 2) + b;
}
float zEasing::easeInOutQuad(float, float t, float b, float c, float d) {
    // Dividing by half the duration makes t run from 0 to 2, so 1 marks the middle. The other
    // InOut power curves use the same scale.
    t /= d / 2;
    if (t < 1)
        return c / 2 * t * t + b;
    return -c / 2 * ((t - 1) * (t - 3) - 1) + b;
}
float zEasing::easeInCubic(float, float t, float b, float c, float d) {
    t /= d;
    return c * t * t * t + b;
}
float zEasing::easeOutCubic(float, float t, float b, float c, float d) {
    // Shifting t to the range -1 to 0 lets the cube climb from -1 to 0, and the + 1 below lifts
    // that to 0 to 1. Halfway this gives -0.125 + 1 = 0.875 of c.
    t = t / d - 1;
    return c * (t * t * t + 1) + b;
}
float zEasing::easeInOutCubic(float, float t, float b, float c, float d) {
    t /= d / 2;
    if (t < 1)
        return c / 2 * t * t * t + b;
    // The second half is shifted to -1 to 0. At the middle the sum below is -1 + 2 = 1, giving c /
    // 2, which meets the first half without a jump.
    t -= 2;
    return c / 2 * (t * t * t + 2) + b;
}
float zEasing::easeInQuart(float, float t, float b, float c, float d) {
    t /= d;
    return c * t * t * t * t + b;
}
float zEasing::easeOutQuart(float, float t, float b, float c, float d) {
    t = t / d - 1;
    // An even power is positive on both sides of 0, so it falls from 1 to 0 here and the sign is
    // turned, unlike in the cubic and quintic forms.
    return -c * (t * t * t * t - 1) + b;
}
float zEasing::easeInOutQuart(float, float t, float b, float c, float d) {
    t /= d / 2;
    if (t < 1)
        return c / 2 * t * t * t * t + b;
    t -= 2;
    return -c / 2 * (t * t * t * t - 2) + b;
}
float zEasing::easeInQuint(float, float t, float b, float c, float d) {
    t /= d;
    return c * t * t * t * t * t + b;
}
float zEasing::easeOutQuint(float, float t, float b, float c, float d) {
    t = t / d - 1;
    return c * (t * t * t * t * t + 1) + b;
}
float zEasing::easeInOutQuint(float, float t, float b, float c, float d) {
    t /= d / 2;
    if (t < 1)
        return c / 2 * t * t * t * t * t + b;
    t -= 2;
    return c / 2 * (t * t * t * t * t + 2) + b;
}
float zEasing::easeInSine(float, float t, float b, float c, float d) {
    // The cosine falls from 1 to 0 over a quarter turn; adding c makes the curve begin at b.
    return -c * std::cos(t / d * kHalfPi) + c + b;
}
float zEasing::easeOutSine(float, float t, float b, float c, float d) {
    return c * std::sin(t / d * kHalfPi) + b;
}
float zEasing::easeInOutSine(float, float t, float b, float c, float d) {
    // A half turn takes the cosine from 1 to -1, so the bracket goes from 0 to -2 and the result
    // from b to b + c.
    return -c / 2 * (std::cos(kPi * t / d) - 1) + b;
}
float zEasing::easeInExpo(float, float t, float b, float c, float d) {
    // The power is still 1/1024 at t = 0, so without this case the curve would start c / 1024 away
    // from b.
    return t == 0 ? b : c * std::pow(2.0f, 10 * (t / d - 1)) + b;
}
float zEasing::easeOutExpo(float, float t, float b, float c, float d) {
    // The power never reaches 0, so the end value is returned directly; the formula would stop c /
    // 1024 short.
    return t == d ? b + c : c * (1 - std::pow(2.0f, -10 * t / d)) + b;
}
float zEasing::easeInOutExpo(float, float t, float b, float c, float d) {
    // Both ends are exact for the same reason. They must be tested before t is rescaled, since the
    // second test compares it with d.
    if (t == 0)
        return b;
    if (t == d)
        return b + c;
    t /= d / 2;
    if (t < 1)
        return c / 2 * std::pow(2.0f, 10 * (t - 1)) + b;
    return c / 2 * (2 - std::pow(2.0f, -10 * (t - 1))) + b;
}
float zEasing::easeInCirc(float, float t, float b, float c, float d) {
    t /= d;
    // t must stay within the duration: once t / d exceeds 1 the root gets a negative argument and
    // the result is not a number.
    return -c * (std::sqrt(1 - t * t) - 1) + b;
}
float zEasing::easeOutCirc(float, float t, float b, float c, float d) {
    t = t / d - 1;
    return c * std::sqrt(1 - t * t) + b;
}
float zEasing::easeInOutCirc(float, float t, float b, float c, float d) {
    t /= d / 2;
    if (t < 1)
        return -c / 2 * (std::sqrt(1 - t * t) - 1) + b;
    t -= 2;
    return c / 2 * (std::sqrt(1 - t * t) + 1) + b;
}
float zEasing::easeInBack(float, float t, float b, float c, float d, float s) {
    s = overshoot(s);
    t /= d;
    // The bracket is negative while t is below s / (s + 1), so the value first moves away from the
    // target. With the default overshoot that lasts for about 63% of the duration.
    return c * t * t * ((s + 1) * t - s) + b;
}
float zEasing::easeOutBack(float, float t, float b, float c, float d, float s) {
    s = overshoot(s);
    t = t / d - 1;
    // The mirror image of easeInBack: the value passes b + c at about 37% of the duration with the
    // default overshoot, then returns to it.
    return c * (t * t * ((s + 1) * t + s) + 1) + b;
}
float zEasing::easeInOutBack(float, float t, float b, float c, float d, float s) {
    // The widening applies to a passed overshoot as well as to the default, which becomes about
    // 2.595.
    s = overshoot(s) * kInOutBackWidening;
    t /= d / 2;
    if (t < 1)
        return c / 2 * (t * t * ((s + 1) * t - s)) + b;
    t -= 2;
    return c / 2 * (t * t * ((s + 1) * t + s) + 2) + b;
}
// Four parabolas with the same steepness, 7.5625 = 2.75 squared, joined where the value touches b
// + c. Each later arc is centred by the subtraction from t and dips less: to 0.75, then 0.9375,
// then 0.984375 of c. The limits must be tested in rising order.
float zEasing::easeOutBounce(float, float t, float b, float c, float d) {
    t /= d;
    if (t < 1 / 2.75f)
        return c * (7.5625f * t * t) + b;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return c * (7.5625f * t * t + 0.75f) + b;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return c * (7.5625f * t * t + 0.9375f) + b;
    }
    t -= 2.625f / 2.75f;
    return c * (7.5625f * t * t + 0.984375f) + b;
}
float zEasing::easeInBounce(float x, float t, float b, float c, float d) {
    // The Out curve played backwards and subtracted from c. It is computed from 0, so that b is
    // added only once.
    return c - easeOutBounce(x, d - t, 0, c, d) + b;
}
float zEasing::easeInOutBounce(float x, float t, float b, float c, float d) {
    // Each half runs a full bounce at double speed and half height. With d = 10, t = 2 reads the
    // Out curve at 6, and t = 8 reads it at 6 for the upper half.
    if (t < d / 2)
        return (c - easeOutBounce(x, d - t * 2, 0, c, d)) * 0.5f + b;
    return easeOutBounce(x, t * 2 - d, 0, c, d) * 0.5f + c * 0.5f + b;
}

float zEasing::Ease(std::string_view name, float x, float t, float b, float c, float d) {
    using Formula = float (*)(float, float, float, float, float);
    // Built on the first call and kept. The keys are views of string literals, so they stay valid,
    // and names must match exactly, case included. The Back curves take a sixth parameter and do
    // not fit the function pointer type, so lambdas call them with their default overshoot.
    static const std::unordered_map<std::string_view, Formula> formulas = {
        {"linear", linear},
        {"easeInQuad", easeInQuad},
        {"easeOutQuad", easeOutQuad},
        {"easeInOutQuad", easeInOutQuad},
        {"easeInCubic", easeInCubic},
        {"easeOutCubic", easeOutCubic},
        {"easeInOutCubic", easeInOutCubic},
        {"easeInQuart", easeInQuart},
        {"easeOutQuart", easeOutQuart},
        {"easeInOutQuart", easeInOutQuart},
        {"easeInQuint", easeInQuint},
        {"easeOutQuint", easeOutQuint},
        {"easeInOutQuint", easeInOutQuint},
        {"easeInSine", easeInSine},
        {"easeOutSine", easeOutSine},
        {"easeInOutSine", easeInOutSine},
        {"easeInExpo", easeInExpo},
        {"easeOutExpo", easeOutExpo},
        {"easeInOutExpo", easeInOutExpo},
        {"easeInCirc", easeInCirc},
        {"easeOutCirc", easeOutCirc},
        {"easeInOutCirc", easeInOutCirc},
        {"easeInBack", [](float x, float t, float b, float c, float d) { return easeInBack(x, t, b, c, d); }},
        {"easeOutBack", [](float x, float t, float b, float c, float d) { return easeOutBack(x, t, b, c, d); }},
        {"easeInOutBack", [](float x, float t, float b, float c, float d) { return easeInOutBack(x, t, b, c, d); }},
    };
    const auto found = formulas.find(name);
    return found == formulas.end() ? 0 : found->second(x, t, b, c, d);
}

} // namespace tw
