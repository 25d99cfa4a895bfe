#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <functional>
#include <string>
#include <vector>

namespace tw {
class CanvasGroup;
class Graphic;
class RectTransform;
class Text;
} // namespace tw

namespace tw::minigame {

/// An easing curve from normalised time to progress; it may leave 0..1 to overshoot.
using AnimationCurve = std::function<float(float)>;

/// The framework's own tween: a component on the animated object that drives one property of it from a start
/// value to an end value over a duration. An object has at most one live tween per property when its tweens come
/// from the factories: a new request takes over the running one.
class UIAnimation final : public Component {
public:
    enum class Type { PositionX, PositionY, ScaleX, ScaleY, RotationZ, Width, Height, Color, Alpha };
    enum class LoopType { None, Repeat, Reverse };
    enum class Style { Linear, EaseIn, EaseOut, Custom };

    std::string id;
    Type type = Type::PositionX;
    LoopType loopType = LoopType::None;
    Style style = Style::Linear;
    float duration = 0;
    float startDelay = 0;
    /// Apply the start value at once when played.
    bool startOnFirstFrame = false;
    /// Take the start value from the object when played.
    bool useCurrentFrom = false;
    bool playOnStart = false;
    AnimationCurve animationCurve;
    float elapsedTime = 0;
    float fromValue = 0;
    float toValue = 0;
    tw::Color fromColor = tw::Color::white();
    tw::Color toColor = tw::Color::white();
    bool destroyOnFinish = false;
    /// Called with the animated object when a tween that does not loop reaches its end.
    std::function<void(Object&)> OnAnimationFinished;

    bool IsPlaying() const { return m_isPlaying; }
    bool IsDestroyed() const { return m_isDestroyed; }

    void Play();
    /// Stops advancing it; it stays with its values.
    void Stop() { m_isPlaying = false; }
    void PlayAnimation();
    /// Marks it destroyed and removes it at the end of the frame.
    void DestroyAnimation();
    /// The progress at that time, by the style.
    float GetLerpT(float time) const;
    void UpdateAnimation(float time);

    // Factories: prepared, not played. The end-value forms start from the object's value when played.
    static UIAnimation& PositionX(RectTransform& target, float to, float duration);
    static UIAnimation& PositionX(RectTransform& target, float from, float to, float duration);
    static UIAnimation& PositionY(RectTransform& target, float to, float duration);
    static UIAnimation& PositionY(RectTransform& target, float from, float to, float duration);
    static UIAnimation& ScaleX(Object& target, float to, float duration);
    static UIAnimation& ScaleX(Object& target, float from, float to, float duration);
    static UIAnimation& ScaleY(Object& target, float to, float duration);
    static UIAnimation& ScaleY(Object& target, float from, float to, float duration);
    static UIAnimation& RotationZ(Object& target, float to, float duration);
    static UIAnimation& RotationZ(Object& target, float from, float to, float duration);
    static UIAnimation& Width(RectTransform& target, float to, float duration);
    static UIAnimation& Width(RectTransform& target, float from, float to, float duration);
    static UIAnimation& Height(RectTransform& target, float to, float duration);
    static UIAnimation& Height(RectTransform& target, float from, float to, float duration);
    static UIAnimation& Alpha(CanvasGroup& target, float to, float duration);
    static UIAnimation& Alpha(CanvasGroup& target, float from, float to, float duration);
    static UIAnimation& Color(Graphic& target, tw::Color to, float duration);
    static UIAnimation& Color(Graphic& target, tw::Color from, tw::Color to, float duration);

    /// The object's reusable tween of that type, or a new one.
    static UIAnimation& GetUIAnimation(Object& object, Type type);
    static UIAnimation& CreateAnimation(Type type, Object& object, bool useCurrentFrom, float from, float to,
                                        float duration);
    static UIAnimation& CreateColorAnimation(Object& object, bool useCurrentFrom, tw::Color from, tw::Color to,
                                             float duration);
    /// Cross-fades a text to another text: out over half the time, in over the other half.
    static void SwapText(Text& text, std::string newText, float duration);
    static void PlayAllById(Object& object, const std::string& animationId);
    static void StopAllById(Object& object, const std::string& animationId);
    /// The object's first tween of that type, also one marked destroyed.
    static UIAnimation* GetAnimation(Object& object, Type type);
    static std::vector<UIAnimation*> GetAnimationsById(Object& object, const std::string& animationId);
    static void DestroyAllAnimations(Object& object);

protected:
    void start() override;
    void update() override;

private:
    /// Whether the object has what the type drives; logs what is missing.
    bool Check();
    float ReadValue() const;
    tw::Color ReadColor() const;
    void SetValue(float t);

    bool m_isPlaying = false;
    bool m_isDestroyed = false;
};

} // namespace tw::minigame
