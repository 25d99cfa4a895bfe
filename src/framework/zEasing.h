#pragma once

#include <string_view>

namespace tw {

/// The classic easing equations: elapsed time t, start value b, total change c, duration d. The leading x is read by
/// no formula. `Ease` picks one by name; `Rate` is the eased fraction of a step over the range set with `Set`.
class zEasing {
public:
    /// The overshoot of the Back easings when 0 is passed.
    static constexpr float kBackOvershoot = 1.70158f;

    float start = 0, end = 0, duration = 0, total = 0;

    void Set(float startValue, float endValue, float steps);
    /// 0 for a name that is not dispatched (the Bounce easings included).
    static float Ease(std::string_view name, float x, float t, float b, float c, float d);
    /// From 0 at step 0 to 1 at step `duration` - 1, offset by `start`. The duration must be above 1.
    float Rate(std::string_view name, float step) const;

    static float linear(float x, float t, float b, float c, float d);
    static float easeInQuad(float x, float t, float b, float c, float d);
    static float easeOutQuad(float x, float t, float b, float c, float d);
    static float easeInOutQuad(float x, float t, float b, float c, float d);
    static float easeInCubic(float x, float t, float b, float c, float d);
    static float easeOutCubic(float x, float t, float b, float c, float d);
    static float easeInOutCubic(float x, float t, float b, float c, float d);
    static float easeInQuart(float x, float t, float b, float c, float d);
    static float easeOutQuart(float x, float t, float b, float c, float d);
    static float easeInOutQuart(float x, float t, float b, float c, float d);
    static float easeInQuint(float x, float t, float b, float c, float d);
    static float easeOutQuint(float x, float t, float b, float c, float d);
    static float easeInOutQuint(float x, float t, float b, float c, float d);
    static float easeInSine(float x, float t, float b, float c, float d);
    static float easeOutSine(float x, float t, float b, float c, float d);
    static float easeInOutSine(float x, float t, float b, float c, float d);
    static float easeInExpo(float x, float t, float b, float c, float d);
    static float easeOutExpo(float x, float t, float b, float c, float d);
    static float easeInOutExpo(float x, float t, float b, float c, float d);
    static float easeInCirc(float x, float t, float b, float c, float d);
    static float easeOutCirc(float x, float t, float b, float c, float d);
    static float easeInOutCirc(float x, float t, float b, float c, float d);
    static float easeInBack(float x, float t, float b, float c, float d, float s = 0);
    static float easeOutBack(float x, float t, float b, float c, float d, float s = 0);
    static float easeInOutBack(float x, float t, float b, float c, float d, float s = 0);
    static float easeOutBounce(float x, float t, float b, float c, float d);
    static float easeInBounce(float x, float t, float b, float c, float d);
    static float easeInOutBounce(float x, float t, float b, float c, float d);
};

} // namespace tw
