#pragma once

#include "engine/anim/Tween.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Component.h"

#include <array>
#include <cstdint>
#include <string>

namespace tw {

class BoxCollider;
class CapsuleCollider;
class Rigidbody;
class SpriteRenderer;

/// The switches and what they drive, told apart by the object's name: a switch ("trap11_on", "trap16_on",
/// "trap17_on") that any body knocks over, the crusher "trap11" that falls when its switch is hit, the trapdoor
/// "trap12", the barrier "trap16" that appears, the block "trap17" that vanishes, and the arrow turret "trap33".
class Trap11 final : public Component {
public:
    // Set by the template; each kind uses its own.
    Object* SwitchSprite = nullptr;
    /// The mark on the lever's knob, which stays upright however the lever leans.
    Object* SwitchMark = nullptr;
    CapsuleCollider* coliderTrap = nullptr;
    Object* Trap12Left = nullptr;
    Object* Trap12Right = nullptr;
    Object* Trap16On = nullptr;
    SpriteRenderer* mBodySpriteRenderer = nullptr;
    /// The picture of a crusher, barrier or block, which fades and turns transparent.
    SpriteRenderer* mBlockSpriteRenderer = nullptr;
    /// The faint marks under a crusher, down to where it will land.
    SpriteRenderer* mTrackRenderer = nullptr;

    /// A crusher that has just crushed a character: it lets go again and fades away.
    void ResotreTrap11();
    /// The gentler way back for a crusher that crushed someone: after a moment it is solid again and falls on.
    void ResotreTrap11Ok();
    /// Anchors a switch to the wall beneath it, or lets it fall; the stage bus sends it once the map is built.
    void OnStartStageReady();

    bool isOn() const { return m_bOn; }
    /// The name without the suffix in parentheses that a copy of a template may carry.
    static std::string baseName(std::string_view name);
    static bool isSwitch(std::string_view name);

    /// How far below a switch, along its own down direction, a wall holds it; world units.
    static constexpr float kAnchorReach = 0.32f;
    static constexpr float kSwitchOnAngle = -50;
    static constexpr float kSwitchTurnSeconds = 0.3f;
    static constexpr float kRestoreOkSeconds = 0.71f;

protected:
    void awake() override;
    void enabled() override;
    void disabled() override;
    void update() override;
    void lateUpdate() override;
    void collisionEnter(const Collision& collision) override;
    void triggerEnter(Collider& collider) override;

private:
    void onDisable();
    void onSwitchHit(Object& other);
    void onBlockHit(Object& other);
    void onTrapdoorHit();
    void fadeAway();
    void layTrack();

    // The arrow turret.
    void enableTurret();
    void seekTarget();
    void fire();

    std::string m_sName;
    bool m_bOn = false;
    bool m_bTrackLaid = false;
    std::uint32_t m_nMask = 0;
    RaycastHit m_hitRaycast;
    std::array<Transform*, 5> m_arrTrap33Arrow{};
    Tween m_seqPlay;
};

} // namespace tw
