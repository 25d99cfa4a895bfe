#pragma once

#include "engine/anim/Tween.h"
#include "engine/core/Math.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Component.h"

#include <optional>

namespace tw {

class CapsuleCollider;
class SpriteRenderer;

/// A pull pin: a tap on it, or a quick swipe along it towards its head, pulls it out for good; any other swipe only
/// shakes it. One pooled copy serves many stages.
class Pin1 final : public Component {
public:
    // Set by the template.
    Object* mShineSprite = nullptr;
    Object* PinSprite = nullptr;
    Object* BodyPin = nullptr;
    /// The pin travels from its rest position towards this marker.
    Object* HeadPin = nullptr;

    /// Lays the pin out once it is placed, turned and scaled: its bar is `fScale` sprite widths long. The sorting
    /// order is accepted and not applied.
    void set(float fScale, int order);
    float getPinWidth() const;
    float getPinHeight() const;
    void SetShine(bool on);
    bool IsDie() const { return m_bDie; }

    /// `x` reduced into 0 to 359.
    static int modN(int x);
    static bool isAngleBetween(int x, int a, int b);

    /// How a release is judged: the pull speed, or none for a shake. Points are in world units; `rotation` is the
    /// pin's local rotation in degrees. A swipe time of 0 (a release right after the swipe restarted) is taken as
    /// one frame of `frameSeconds`.
    static std::optional<float> judgeRelease(Vec2 pressStart, Vec2 swipeStart, Vec2 release, float swipeSeconds,
                                             float rotation, float frameSeconds);
    /// Seconds the pull takes over `distance` at that swipe speed.
    static float pullSeconds(float speed, float distance);

    /// A press released closer than this to where it began is a tap (world units).
    static constexpr float kTapDistance = 0.25f;
    /// A finger still for longer than this starts its swipe afresh (seconds).
    static constexpr float kSwipeRestart = 0.5f;

protected:
    void awake() override;
    void enabled() override;
    void disabled() override;
    void update() override;

private:
    void onTouchDown(Vec2 pointer);
    void onTouchUp(Vec2 pointer);
    bool hitPinTest(Vec2 pointer);
    void pullPin(float speed);
    void shakePin();
    void stopSeqDown();

    SpriteRenderer* m_srenBodyPin = nullptr;
    CapsuleCollider* m_capcollBodyPin = nullptr;
    bool m_bDie = false;
    bool m_bDown = false;
    float m_fSwipeTime = 0;
    float m_fMoveTime = 0;
    float m_fSize = 0;
    Vec2 m_vec2StartPos;
    Vec2 m_vec3MovePos;
    Vec2 m_vec3Pos;
    /// The rest position in the parent's frame, which the shake returns to.
    Vec2 m_vec3LocalPos;
    Vec2 m_vec3Size{1, 1};
    Vec2 m_vec3SwipeStart;
    Tween m_seqDown;
    Tween m_shine;
    RaycastHit m_hitPin;
};

} // namespace tw
