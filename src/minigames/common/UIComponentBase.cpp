/*
 * Gives UI components a canvas group on demand and three effects: shaking, pulsing and twisting.
 * Each effect is a routine that starts short tweens and waits for their length between steps. Its
 * id is kept in a field, so a new call stops the running routine of that effect first, and the
 * routine clears the field at its end.
 */
#include "minigames/common/UIComponentBase.h"

#include "minigames/common/UIAnimation.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace tw::minigame {

CanvasGroup& UIComponentBase::CG() {
    // The held group is used while it exists; otherwise the object is searched again and a group
    // is added if there is none.
    if (CanvasGroup* held = m_canvasGroup.get())
        return *held;
    CanvasGroup* group = get<CanvasGroup>();
    if (!group)
        group = &object().add<CanvasGroup>();
    m_canvasGroup = group;
    return *group;
}

RectTransform* UIComponentBase::RectT() const {
    return get<RectTransform>();
}

void UIComponentBase::StopRoutine(RoutineId& routine) {
    if (routine)
        stopRoutine(routine);
    // Passed by reference so the caller's field is emptied, and an ended routine is not stopped
    // again.
    routine = {};
}

void UIComponentBase::Shake(float origX, int shakeAmount, float shakeForce, float shakeAnimDuration) {
    StopRoutine(m_shakeRoutine);
    m_shakeRoutine = startRoutine(StartShake(origX, shakeAmount, shakeForce, shakeAnimDuration));
}

void UIComponentBase::ShakeLeft(float origX, float animDuration, float shakeForce) {
    if (RectTransform* rect = RectT())
        UIAnimation::PositionX(*rect, origX - shakeForce, animDuration).Play();
}

void UIComponentBase::ShakeRight(float origX, float animDuration, float shakeForce) {
    if (RectTransform* rect = RectT())
        UIAnimation::PositionX(*rect, origX + shakeForce, animDuration).Play();
}

// Swings around origX and then returns to it. With origX 100, a force of 10 and an amount of 3,
// the targets are 90, 110, 90 and finally 100. The last tween is not waited for, so it still runs
// when the id is cleared.
Routine UIComponentBase::StartShake(float origX, int shakeAmount, float shakeForce, float shakeAnimDuration) {
    for (int i = 0; i < shakeAmount; ++i) {
        if (i % 2 == 0)
            ShakeLeft(origX, shakeAnimDuration, shakeForce);
        else
            ShakeRight(origX, shakeAnimDuration, shakeForce);
        co_await wait(shakeAnimDuration);
    }
    if (RectTransform* rect = RectT())
        UIAnimation::PositionX(*rect, origX, shakeAnimDuration).Play();
    m_shakeRoutine = {};
}

void UIComponentBase::Pulse(Vec2 origScale, int pulseAmount, float pulseForce, float pulseAnimDuration) {
    StopRoutine(m_pulseRoutine);
    m_pulseRoutine = startRoutine(StartPulse(origScale, pulseAmount, pulseForce, pulseAnimDuration));
}

Routine UIComponentBase::StartPulse(Vec2 origScale, int pulseAmount, float pulseForce, float pulseAnimDuration) {
    const float half = pulseAnimDuration / 2;
    for (int i = 0; i < pulseAmount; ++i) {
        // The force is a factor here: a scale of 1 with 1.2 grows to 1.2 and comes back. Targets
        // come from origScale, not the present scale, so a pulse that interrupts another does not
        // build on its size.
        UIAnimation::ScaleX(object(), origScale.x * pulseForce, half).Play();
        UIAnimation::ScaleY(object(), origScale.y * pulseForce, half).Play();
        co_await wait(half);
        UIAnimation::ScaleX(object(), origScale.x, half).Play();
        UIAnimation::ScaleY(object(), origScale.y, half).Play();
        co_await wait(half);
    }
    m_pulseRoutine = {};
}

void UIComponentBase::Twist(int twistAmount, float twistForce, float twistAnimDuration) {
    StopRoutine(m_twistRoutine);
    m_twistRoutine = startRoutine(StartTwist(twistAmount, twistForce, twistAnimDuration));
}

Routine UIComponentBase::StartTwist(int twistAmount, float twistForce, float twistAnimDuration) {
    const float force = twistForce, d = twistAnimDuration;
    UIAnimation::RotationZ(object(), 0, -force, d).Play();
    co_await wait(d);
    float last = force;
    for (int i = 0; i < twistAmount; ++i) {
        // Each swing starts where the previous one ended. A force of 15 and an amount of 2 give 0
        // to -15, -15 to 15, 15 to -15, and last -15 to 0.
        const float from = i % 2 == 0 ? -force : force;
        last = -from;
        UIAnimation::RotationZ(object(), from, last, d).Play();
        co_await wait(d);
    }
    UIAnimation::RotationZ(object(), last, 0, d).Play();
    m_twistRoutine = {};
}

} // namespace tw::minigame
