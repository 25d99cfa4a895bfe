#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace tw {

/// How a tween's progress, 0 to 1 over its time, is shaped. `Custom` follows an `AnimationCurve`.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
    Custom,
};

/// What a tween uses when none is set.
inline constexpr Ease kDefaultEase = Ease::OutQuad;
/// How far the Back eases pull beyond their ends; for the Flash eases it is the number of flashes, rounded.
inline constexpr float kDefaultOvershoot = 1.70158f;

/// Shape parameters. `period` is the length of one swing of the Elastic eases, as a fraction of the tween (0: 0.3,
/// or 0.45 for InOutElastic).
struct EaseParams {
    float overshoot = kDefaultOvershoot;
    float period = 0;
};

/// The eased fraction at `t` (0 to 1); 0 at 0 and 1 at 1 for every ease but `Custom`, for which it gives `t`.
/// Back and Elastic leave the range between their ends.
///
/// The Flash eases travel to the end and back `overshoot` times before they settle at 1: plain Flash linearly,
/// InFlash growing, OutFlash settling, InOutFlash both.
float ease(Ease kind, float t, EaseParams params = {});

/// The ease of that name: "Linear", "InSine", ... "InOutFlash", as the enumerators are spelt. For content files.
std::optional<Ease> easeNamed(std::string_view name);

/// A curve through keys with tangents (cubic Hermite between neighbours), held flat before the first key and after
/// the last. A tween follows it with `Ease::Custom`.
class AnimationCurve {
public:
    struct Key {
        float time = 0;
        float value = 0;
        /// Slopes, in value per unit of time, arriving at and leaving the key.
        float inTangent = 0;
        float outTangent = 0;
    };

    AnimationCurve() = default;
    /// Keys in any order; they are sorted by time.
    explicit AnimationCurve(std::vector<Key> keys);

    /// A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve linear(float t0, float v0, float t1, float v1);
    /// From (t0, v0) to (t1, v1), leaving and arriving flat.
    static AnimationCurve easeInOut(float t0, float v0, float t1, float v1);

    /// 0 without keys.
    float evaluate(float time) const;
    const std::vector<Key>& keys() const { return m_keys; }
    bool empty() const { return m_keys.empty(); }

private:
    std::vector<Key> m_keys;
};

} // namespace tw
