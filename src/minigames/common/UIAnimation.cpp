/*
 * Drives one property of an object over time and offers factories that prepare such tweens. Play
 * checks the needed component, fixes the start value and begins, at once or after a delay; update
 * then adds up the time, turns it into progress with GetLerpT and writes the result with SetValue.
 * At the end the tween loops through Play again, or may destroy itself and then calls its
 * completion. Factories reuse a live tween of the same type, so the caller sets any further
 * options on the returned tween and then calls Play.
 */
#include "minigames/common/UIAnimation.h"

#include "minigames/common/Utilities.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <utility>

namespace tw::minigame {
namespace {

const char* typeName(UIAnimation::Type type) {
    // Indexed by the enum's value, so the names must keep the order of Type, and a new type needs
    // its name at the same place.
    static const char* const names[] = {"PositionX", "PositionY", "ScaleX", "ScaleY", "RotationZ",
                                        "Width",     "Height",    "Color",  "Alpha"};
    return names[static_cast<int>(type)];
}

// Scale and rotation are missing here because they go through the transform and need no further
// component.
bool usesRect(UIAnimation::Type type) {
    using T = UIAnimation::Type;
    return type == T::PositionX || type == T::PositionY || type == T::Width || type == T::Height;
}

} // namespace

void UIAnimation::Play() {
    if (!Check())
        return;
    // The start value is read when Play is called, not when the delay ends, so a change to the
    // object during the delay does not alter it.
    if (useCurrentFrom) {
        if (type == Type::Color)
            fromColor = ReadColor();
        else
            fromValue = ReadValue();
    }
    if (startOnFirstFrame)
        UpdateAnimation(0);
    if (startDelay > 0) {
        // A tween that was already running pauses for the delay. Cancelling the earlier call keeps
        // a second Play from starting it twice.
        m_isPlaying = false;
        cancelInvoke("play");
        invoke("play", startDelay, [this] { PlayAnimation(); });
        return;
    }
    PlayAnimation();
}

void UIAnimation::PlayAnimation() {
    m_isPlaying = true;
    elapsedTime = 0;
}

void UIAnimation::DestroyAnimation() {
    // The mark makes GetUIAnimation pass over this tween while it still sits on the object.
    // Cancelling the calls drops a delayed start. The property keeps its present value, and
    // OnAnimationFinished is not called from here.
    m_isDestroyed = true;
    m_isPlaying = false;
    cancelInvoke();
    destroy();
}

float UIAnimation::GetLerpT(float time) const {
    // A duration of 0 counts as finished, which also avoids dividing by zero. Time past the end is
    // cut: with a duration of 0.2, a time of 0.05 gives 0.25 and a time of 0.3 gives 1, before
    // easing. A custom style without a curve runs linearly.
    const float t = duration == 0 ? 1 : std::min(time, duration) / duration;
    switch (style) {
    case Style::EaseIn: return utilities::EaseIn(t);
    case Style::EaseOut: return utilities::EaseOut(t);
    case Style::Custom: return animationCurve ? animationCurve(t) : t;
    default: return t;
    }
}

void UIAnimation::UpdateAnimation(float time) {
    SetValue(GetLerpT(time));
}

bool UIAnimation::Check() {
    const char* missing = nullptr;
    if (usesRect(type) && !get<RectTransform>())
        missing = "RectTransform";
    else if (type == Type::Color && !get<Graphic>())
        missing = "Graphic";
    else if (type == Type::Alpha && !get<CanvasGroup>())
        missing = "CanvasGroup";
    if (missing)
        log::error("[UIAnimation] A {} animation on {} needs a {} component", typeName(type), object().name(), missing);
    return missing == nullptr;
}

// Uses the components without a null check, so it may run only after Check has passed, as in Play.
// Colours have their own reader and end in the default.
float UIAnimation::ReadValue() const {
    switch (type) {
    case Type::PositionX: return get<RectTransform>()->anchoredPosition().x;
    case Type::PositionY: return get<RectTransform>()->anchoredPosition().y;
    case Type::ScaleX: return transform().localScale().x;
    case Type::ScaleY: return transform().localScale().y;
    case Type::RotationZ: return transform().localRotation();
    case Type::Width: return get<RectTransform>()->sizeDelta().x;
    case Type::Height: return get<RectTransform>()->sizeDelta().y;
    case Type::Alpha: return get<CanvasGroup>()->alpha;
    default: return 0;
    }
}

tw::Color UIAnimation::ReadColor() const {
    const Graphic* graphic = get<Graphic>();
    return graphic ? graphic->color : tw::Color::white();
}

void UIAnimation::SetValue(float t) {
    // Progress is not clamped for numbers, so a curve can overshoot: from 10 to 20, a progress of
    // 1.1 gives 21.
    const float value = fromValue + (toValue - fromValue) * t;
    switch (type) {
    case Type::PositionX:
    case Type::PositionY: {
        auto* rect = get<RectTransform>();
        if (!rect)
            return;
        // Reads the whole position and changes one axis, so tweens for X and Y can run on the same
        // object without undoing each other. Scale and size are handled the same way.
        Vec2 position = rect->anchoredPosition();
        (type == Type::PositionX ? position.x : position.y) = value;
        rect->setAnchoredPosition(position);
        return;
    }
    case Type::ScaleX:
    case Type::ScaleY: {
        Vec2 scale = transform().localScale();
        (type == Type::ScaleX ? scale.x : scale.y) = value;
        transform().setLocalScale(scale);
        return;
    }
    case Type::RotationZ: transform().setLocalRotation(value); return;
    case Type::Width:
    case Type::Height: {
        auto* rect = get<RectTransform>();
        if (!rect)
            return;
        Vec2 size = rect->sizeDelta();
        (type == Type::Width ? size.x : size.y) = value;
        rect->setSizeDelta(size);
        return;
    }
    case Type::Color: {
        auto* graphic = get<Graphic>();
        if (!graphic)
            return;
        // Unlike the numbers, colours are held between their two ends, so an overshooting curve
        // cannot push a channel beyond them.
        const float c = std::clamp(t, 0.0f, 1.0f);
        graphic->color = {fromColor.r + (toColor.r - fromColor.r) * c, fromColor.g + (toColor.g - fromColor.g) * c,
                          fromColor.b + (toColor.b - fromColor.b) * c, fromColor.a + (toColor.a - fromColor.a) * c};
        return;
    }
    case Type::Alpha:
        if (auto* group = get<CanvasGroup>())
            group->alpha = value;
        return;
    }
}

void UIAnimation::start() {
    if (playOnStart)
        Play();
}

void UIAnimation::update() {
    if (!m_isPlaying)
        return;
    elapsedTime += Time::delta();
    // Applied before the end is tested, so the last step lands on the progress for the full
    // duration even when the frame ran past it.
    UpdateAnimation(elapsedTime);
    if (elapsedTime < duration)
        return;
    m_isPlaying = false;
    switch (loopType) {
    case LoopType::Reverse:
        // The ends are swapped for the way back, so 0 to 10 is followed by 10 to 0. Play must not
        // read the start from the object any more, or it would overwrite the swapped value. Each
        // lap passes through Play, so a start delay applies to every lap.
        useCurrentFrom = false;
        std::swap(fromValue, toValue);
        std::swap(fromColor, toColor);
        Play();
        return;
    case LoopType::Repeat: Play(); return;
    case LoopType::None:
        // Destroying comes before the completion, so a completion that asks for the same type gets
        // a new tween and not this finished one.
        if (destroyOnFinish)
            DestroyAnimation();
        if (OnAnimationFinished) {
            // A copy: the completion may replace itself by asking for a new tween of this type.
            const auto finished = OnAnimationFinished;
            finished(object());
        }
        return;
    }
}

// Tweens marked destroyed are skipped, since they are about to be removed. A reused tween keeps
// settings the factories do not touch, such as style, loop type, start delay and completion.
UIAnimation& UIAnimation::GetUIAnimation(Object& object, Type type) {
    for (UIAnimation* one : object.getAll<UIAnimation>())
        if (!one->m_isDestroyed && one->type == type)
            return *one;
    UIAnimation& made = object.add<UIAnimation>();
    made.type = type;
    return made;
}

UIAnimation& UIAnimation::CreateAnimation(Type type, Object& object, bool useCurrentFrom, float from, float to,
                                          float duration) {
    UIAnimation& tween = GetUIAnimation(object, type);
    tween.duration = duration;
    tween.useCurrentFrom = useCurrentFrom;
    tween.destroyOnFinish = true;
    // Without a given start the argument is ignored, and Play fills in the value from the object.
    if (!useCurrentFrom)
        tween.fromValue = from;
    tween.toValue = to;
    return tween;
}

UIAnimation& UIAnimation::CreateColorAnimation(Object& object, bool useCurrentFrom, tw::Color from, tw::Color to,
                                               float duration) {
    UIAnimation& tween = GetUIAnimation(object, Type::Color);
    tween.duration = duration;
    tween.useCurrentFrom = useCurrentFrom;
    tween.destroyOnFinish = true;
    if (!useCurrentFrom)
        tween.fromColor = from;
    tween.toColor = to;
    return tween;
}

// NOLINTBEGIN(bugprone-macro-parentheses): TARGET names a type.
#define TW_FACTORY(NAME, TARGET, OBJECT)                                                                               \
    UIAnimation& UIAnimation::NAME(TARGET& target, float to, float duration) {                                         \
        return CreateAnimation(Type::NAME, OBJECT, true, 0, to, duration);                                             \
    }                                                                                                                  \
    UIAnimation& UIAnimation::NAME(TARGET& target, float from, float to, float duration) {                             \
        return CreateAnimation(Type::NAME, OBJECT, false, from, to, duration);                                         \
    }
// The first name serves both as the method and as the Type entry, so the two must match. The last
// argument is the expression that yields the object carrying the tween.
TW_FACTORY(PositionX, RectTransform, target.object())
TW_FACTORY(PositionY, RectTransform, target.object())
TW_FACTORY(ScaleX, Object, target)
TW_FACTORY(ScaleY, Object, target)
TW_FACTORY(RotationZ, Object, target)
TW_FACTORY(Width, RectTransform, target.object())
TW_FACTORY(Height, RectTransform, target.object())
TW_FACTORY(Alpha, CanvasGroup, target.object())
#undef TW_FACTORY
// NOLINTEND(bugprone-macro-parentheses)

UIAnimation& UIAnimation::Color(Graphic& target, tw::Color to, float duration) {
    // White only fills the parameter; it is not stored, because the start is read from the
    // graphic.
    return CreateColorAnimation(target.object(), true, tw::Color::white(), to, duration);
}

UIAnimation& UIAnimation::Color(Graphic& target, tw::Color from, tw::Color to, float duration) {
    return CreateColorAnimation(target.object(), false, from, to, duration);
}

// Keeps the text's colour and moves only its alpha. With a duration of 0.4 it goes from 1 to 0 in
// 0.2, the text changes while invisible, and alpha returns to 1 in another 0.2.
void UIAnimation::SwapText(Text& text, std::string newText, float duration) {
    const tw::Color c = text.color;
    const tw::Color opaque{c.r, c.g, c.b, 1}, clear{c.r, c.g, c.b, 0};
    UIAnimation& out = Color(text, opaque, clear, duration / 2);
    out.style = Style::EaseOut;
    // A handle, because the text may be destroyed during the fade; the completion then does
    // nothing more.
    Handle<Text> target = &text;
    // Saved before it is replaced, so a completion already on a reused tween still runs. When a
    // swap interrupts another one's fade-out, the earlier text is set first and the newer one
    // directly after, so the newer text stays.
    const auto before = out.OnAnimationFinished;
    out.OnAnimationFinished = [before, target, newText = std::move(newText), opaque, clear, duration](Object& o) {
        if (before)
            before(o);
        Text* shown = target.get();
        if (!shown)
            return;
        shown->text = newText;
        UIAnimation& in = Color(*shown, clear, opaque, duration / 2);
        in.style = Style::EaseOut;
        in.Play();
    };
    out.Play();
}

void UIAnimation::PlayAllById(Object& object, const std::string& animationId) {
    for (UIAnimation* one : object.getAll<UIAnimation>())
        if (one->id == animationId)
            one->Play();
}

// The values stay where they are. A later Play starts from the beginning, since PlayAnimation
// resets the elapsed time.
void UIAnimation::StopAllById(Object& object, const std::string& animationId) {
    for (UIAnimation* one : object.getAll<UIAnimation>())
        if (one->id == animationId)
            one->Stop();
}

UIAnimation* UIAnimation::GetAnimation(Object& object, Type type) {
    for (UIAnimation* one : object.getAll<UIAnimation>())
        if (one->type == type)
            return one;
    return nullptr;
}

// The pointers are not owned and hold only while the tweens exist; the list is empty when no id
// matches.
std::vector<UIAnimation*> UIAnimation::GetAnimationsById(Object& object, const std::string& animationId) {
    std::vector<UIAnimation*> found;
    for (UIAnimation* one : object.getAll<UIAnimation>())
        if (one->id == animationId)
            found.push_back(one);
    return found;
}

void UIAnimation::DestroyAllAnimations(Object& object) {
    for (UIAnimation* one : object.getAll<UIAnimation>())
        if (!one->m_isDestroyed)
            one->DestroyAnimation();
}

} // namespace tw::minigame
