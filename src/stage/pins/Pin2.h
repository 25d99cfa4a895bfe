#pragma once

#include "engine/anim/Tween.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <string>
#include <utility>
#include <vector>

namespace tw {

/// A sliding pin: a group of bars that slides to the mirrored side of its base at each tap. It counts as a move
/// once, however often it is switched.
class Pin2 final : public Component {
public:
    // Set by the template.
    Object* mShineSprite = nullptr;
    Object* BackSprite = nullptr;
    Object* PinGroup = nullptr;
    /// Template paths of one bar and of the cap.
    std::string Pin2Prefab;
    std::string CapSprite;

    /// Lays the group out: a base `fScale` sprite widths long, and one bar for each (length, angle) pair.
    void set(float fScale, const std::vector<std::pair<float, float>>& bars);
    void SetShine(bool on);
    bool IsMovedOk() const { return m_bMovedOk; }
    bool IsPullPin() const { return m_bPullPin; }

    /// World units a second.
    static constexpr float kSlideSpeed = 4.2f;
    /// A physics step moves the group by at most this many seconds of its speed.
    static constexpr float kMaxSlideStep = 0.01f;

protected:
    void awake() override;
    void enabled() override;
    void disabled() override;
    void update() override;
    void fixedUpdate() override;

private:
    bool hitPinTest(Vec2 pointer) const;
    void pullPin();
    void reset();

    Vec2 m_vec3GrpPin;
    bool m_bMovedOk = true;
    bool m_bPullPin = false;
    float m_fMovedSpeed = 0;
    Tween m_shine;
};

/// One bar of a sliding pin.
class Pin2_1 final : public Component {
public:
    Object* PinSprite = nullptr;

    /// Names the bar after its pin, makes it `l` sprite widths long and turns it by `r` degrees clockwise.
    void set(const std::string& name, float l, float r);
};

} // namespace tw
