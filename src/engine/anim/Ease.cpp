/*
 * Computes easing curves: ease maps progress from 0 to 1 onto a shaped value through one formula
 * per kind, with helpers for the bouncing, elastic and flashing ones. easeNamed finds a kind by
 * its text, and AnimationCurve interpolates between keys instead of using a formula. The functions
 * keep no state between calls.
 */
#include "engine/anim/Ease.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace tw {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kHalfPi = kPi / 2;
/// The Back eases' in-out form pulls this much further than the others.
constexpr float kInOutBackFactor = 1.525f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kInOutElasticPeriod = 0.45f;

// Four pieces of the same parabola, moved so that they meet at 1: as 7.5625 is 2.75 squared, the
// first reaches 1 at t = 1/2.75. The later ones dip to 0.75, 0.9375 and 0.984375 before returning
// to 1, so the constants must be changed together.
float outBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d)
        return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float elastic(float t, float period, bool in) {
    // The decaying wave misses its far end by up to 2^-10, about 0.001, so both ends are set
    // exactly. The shift of a quarter period puts the sine at -1 where the out form begins, which
    // makes that form start at 0.
    if (t <= 0 || t >= 1)
        return t <= 0 ? 0.0f : 1.0f;
    const float shift = period / 4;
    if (in) {
        t -= 1;
        return -std::exp2(10 * t) * std::sin((t - shift) * 2 * kPi / period);
    }
    return std::exp2(-10 * t) * std::sin((t - shift) * 2 * kPi / period) + 1;
}

/// Back and forth between 0 and 1, `flashes` times, ending at 1.
float flash(float t, float flashes) {
    // The count is odd so that the last segment rises and ends at 1. Two flashes give 5 segments:
    // t = 0.3 lies 1.5 segments in, on the falling second one, and gives 0.5. A count of 0 or less
    // leaves one segment, a plain linear rise.
    const int segments = 2 * std::max(0, static_cast<int>(std::lround(flashes))) + 1;
    const float at = t * static_cast<float>(segments);
    const int index = std::min(static_cast<int>(at), segments - 1);
    const float within = at - static_cast<float>(index);
    return index % 2 == 0 ? within : 1 - within;
}

// The size is written out and must follow the list: too many entries do not compile, while too few
// would leave pairs with an empty name at the end.
constexpr std::array<std::pair<std::string_view, Ease>, 36> kNames{{
    {"Linear", Ease::Linear},           {"InSine", Ease::InSine},
    {"OutSine", Ease::OutSine},         {"InOutSine", Ease::InOutSine},
    {"InQuad", Ease::InQuad},           {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad},     {"InCubic", Ease::InCubic},
    {"OutCubic", Ease::OutCubic},       {"InOutCubic", Ease::InOutCubic},
    {"InQuart", Ease::InQuart},         {"OutQuart", Ease::OutQuart},
    {"InOutQuart", Ease::InOutQuart},   {"InQuint", Ease::InQuint},
    {"OutQuint", Ease::OutQuint},       {"InOutQuint", Ease::InOutQuint},
    {"InExpo", Ease::InExpo},           {"OutExpo", Ease::OutExpo},
    {"InOutExpo", Ease::InOutExpo},     {"InCirc", Ease::InCirc},
    {"OutCirc", Ease::OutCirc},         {"InOutCirc", Ease::InOutCirc},
    {"InBack", Ease::InBack},           {"OutBack", Ease::OutBack},
    {"InOutBack", Ease::InOutBack},     {"InElastic", Ease::InElastic},
    {"OutElastic", Ease::OutElastic},   {"InOutElastic", Ease::InOutElastic},
    {"InBounce", Ease::InBounce},       {"OutBounce", Ease::OutBounce},
    {"InOutBounce", Ease::InOutBounce}, {"Flash", Ease::Flash},
    {"InFlash", Ease::InFlash},         {"OutFlash", Ease::OutFlash},
    {"InOutFlash", Ease::InOutFlash},   {"Custom", Ease::Custom},
}};

} // namespace

// Expects t from 0 to 1 and does not clamp it for every kind. Back and Elastic results leave the
// range of 0 to 1 on the way, so callers must accept such values.
float ease(Ease kind, float t, EaseParams params) {
    // Serves two purposes: the strength of the pull in the Back eases, and the number of flashes
    // in the Flash ones.
    const float s = params.overshoot;
    switch (kind) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kHalfPi);
    case Ease::OutSine: return std::sin(t * kHalfPi);
    case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1);
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return -t * (t - 2);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return std::pow(t - 1, 3.0f) + 1;
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 0.5f * (std::pow(2 * t - 2, 3.0f) + 2);
    case Ease::InQuart: return std::pow(t, 4.0f);
    case Ease::OutQuart: return 1 - std::pow(t - 1, 4.0f);
    case Ease::InOutQuart: return t < 0.5f ? 8 * std::pow(t, 4.0f) : 1 - 8 * std::pow(t - 1, 4.0f);
    case Ease::InQuint: return std::pow(t, 5.0f);
    case Ease::OutQuint: return std::pow(t - 1, 5.0f) + 1;
    case Ease::InOutQuint: return t < 0.5f ? 16 * std::pow(t, 5.0f) : 0.5f * (std::pow(2 * t - 2, 5.0f) + 2);
    // 2^-10 is not 0, so the start is set by hand; OutExpo does the same for its end.
    case Ease::InExpo: return t <= 0 ? 0.0f : std::exp2(10 * (t - 1));
    case Ease::OutExpo: return t >= 1 ? 1.0f : 1 - std::exp2(-10 * t);
    case Ease::InOutExpo:
        if (t <= 0 || t >= 1)
            return t <= 0 ? 0.0f : 1.0f;
        return t < 0.5f ? 0.5f * std::exp2(20 * t - 10) : 0.5f * (2 - std::exp2(-20 * t + 10));
    // Holds the root's argument at 0, since a t slightly above 1 would otherwise give NaN.
    case Ease::InCirc: return 1 - std::sqrt(std::max(0.0f, 1 - t * t));
    case Ease::OutCirc: return std::sqrt(std::max(0.0f, 1 - (t - 1) * (t - 1)));
    case Ease::InOutCirc:
        return t < 0.5f ? 0.5f * (1 - std::sqrt(std::max(0.0f, 1 - 4 * t * t)))
                        : 0.5f * (std::sqrt(std::max(0.0f, 1 - (2 * t - 2) * (2 * t - 2))) + 1);
    // Goes below 0 before it rises: with s = 2, t = 0.5 gives 0.25 * (1.5 - 2) = -0.125.
    case Ease::InBack: return t * t * ((s + 1) * t - s);
    case Ease::OutBack: {
        const float u = t - 1;
        return u * u * ((s + 1) * u + s) + 1;
    }
    case Ease::InOutBack: {
        const float k = s * kInOutBackFactor;
        // q runs from 0 to 2: the first half is the in form at half height, the second the out
        // form, shifted to end at 1.
        float q = 2 * t;
        if (q < 1)
            return 0.5f * (q * q * ((k + 1) * q - k));
        q -= 2;
        return 0.5f * (q * q * ((k + 1) * q + k) + 2);
    }
    case Ease::InElastic: return elastic(t, params.period > 0 ? params.period : kElasticPeriod, true);
    case Ease::OutElastic: return elastic(t, params.period > 0 ? params.period : kElasticPeriod, false);
    // Joins both forms at 0.5, each played at double speed and half height. A period of 0 or less
    // selects the default, which is longer here than for the single forms.
    case Ease::InOutElastic: {
        const float period = params.period > 0 ? params.period : kInOutElasticPeriod;
        return t < 0.5f ? 0.5f * elastic(2 * t, period, true) : 0.5f + 0.5f * elastic(2 * t - 1, period, false);
    }
    // The out form mirrored in both time and value, so the small bounces come first.
    case Ease::InBounce: return 1 - outBounce(1 - t);
    case Ease::OutBounce: return outBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? 0.5f * (1 - outBounce(1 - 2 * t)) : 0.5f * outBounce(2 * t - 1) + 0.5f;
    case Ease::Flash: return flash(t, s);
    // The factor shapes the height of the flashes: here they grow from nothing, in OutFlash they
    // near full height early, and in InOutFlash they grow slowly at both ends.
    case Ease::InFlash: return flash(t, s) * t * t;
    case Ease::OutFlash: return flash(t, s) * (2 - t) * t;
    case Ease::InOutFlash: return flash(t, s) * ease(Ease::InOutQuad, t);
    case Ease::Custom: return t;
    }
    return t;
}

// Compares the exact text, case included; an unknown name gives nothing rather than a default
// ease.
std::optional<Ease> easeNamed(std::string_view name) {
    for (const auto& [text, kind] : kNames)
        if (text == name)
            return kind;
    return std::nullopt;
}

AnimationCurve::AnimationCurve(std::vector<Key> keys) : m_keys(std::move(keys)) {
    // Stable, so that keys sharing a time keep their given order. Two such keys between others
    // make a step: just before that time the curve arrives at the first, and from that time on it
    // leaves from the second.
    std::stable_sort(m_keys.begin(), m_keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::linear(float t0, float v0, float t1, float v1) {
    // With both tangents equal to the slope, the cubic in evaluate becomes a straight line. Equal
    // times would divide by zero, so they get a slope of 0.
    const float slope = t1 == t0 ? 0 : (v1 - v0) / (t1 - t0);
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::easeInOut(float t0, float v0, float t1, float v1) {
    // Flat tangents at both ends leave 3u^2 - 2u^3 of the way: from 0 to 10, a quarter of the time
    // gives about 1.56.
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

float AnimationCurve::evaluate(float time) const {
    if (m_keys.empty())
        return 0;
    // Holds the end values outside the keys. A time that passes both tests lies between the first
    // and last key, so the search below finds a key that has one before it.
    if (time <= m_keys.front().time)
        return m_keys.front().value;
    if (time >= m_keys.back().time)
        return m_keys.back().value;
    const auto next =
        std::upper_bound(m_keys.begin(), m_keys.end(), time, [](float at, const Key& key) { return at < key.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    const float span = b.time - a.time;
    if (span <= 0)
        return b.value;
    const float u = (time - a.time) / span;
    const float u2 = u * u, u3 = u2 * u;
    // Hermite basis; the tangents are per unit of time, so they scale with the span.
    return (2 * u3 - 3 * u2 + 1) * a.value + (u3 - 2 * u2 + u) * span * a.outTangent + (-2 * u3 + 3 * u2) * b.value +
           (u3 - u2) * span * b.inTangent;
}

} // namespace tw
