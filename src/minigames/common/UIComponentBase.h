#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace tw::minigame {

/// The base of the framework's interface objects: screens, popups, list items and widgets. It reaches its object's
/// group alpha and rectangle, and plays the shake, pulse and twist effects, one routine each.
class UIComponentBase : public Component {
public:
    /// The object's group alpha, added when it has none.
    CanvasGroup& CG();
    /// The object's rectangle, or null when it is not an interface object.
    RectTransform* RectT() const;

    void Shake(float origX, int shakeAmount, float shakeForce, float shakeAnimDuration);
    void Pulse(Vec2 origScale, int pulseAmount, float pulseForce, float pulseAnimDuration);
    void Twist(int twistAmount, float twistForce, float twistAnimDuration);
    void ShakeLeft(float origX, float animDuration, float shakeForce);
    void ShakeRight(float origX, float animDuration, float shakeForce);
    void StopRoutine(RoutineId& routine);

protected:
    Routine StartShake(float origX, int shakeAmount, float shakeForce, float shakeAnimDuration);
    Routine StartPulse(Vec2 origScale, int pulseAmount, float pulseForce, float pulseAnimDuration);
    Routine StartTwist(int twistAmount, float twistForce, float twistAnimDuration);

    RoutineId m_shakeRoutine, m_pulseRoutine, m_twistRoutine;

private:
    Handle<CanvasGroup> m_canvasGroup;
};

} // namespace tw::minigame
