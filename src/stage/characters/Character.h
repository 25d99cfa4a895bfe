#pragma once

#include "engine/anim/SkeletonRenderer.h"
#include "engine/core/Math.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Component.h"

#include <string>
#include <string_view>
#include <vector>

namespace tw {

class Collider;
class Object;
class ParticleSystem;
class Rigidbody;
class Stage;
class Transform;

/// The kind of a character; set on its template.
enum class CharName { Spy, Female, Enemy, EnemyRobot, Mummy, Zombie, Turret, Villain };

/// What a character is doing: each state plays an animation of its figure.
enum class CharState {
    Idle,
    Idle2,
    IdleGun,
    Move,
    Crouch,
    Jump,
    Die,
    Die2,
    Win,
    Attack,
    Shoot,
    Fire,
    ConfUsed,
    Interaction,
    ItemCeremony,
    DoorOpen,
    BagOpen,
    FemaleRescue,
    Exclamation,
    SafeOpen,
    Walk,
    WalkFast,
    WalkFastGun,
    Happy,
    Happy1,
    Happy2,
    Happy3,
    VillainHappy,
    Ceremony,
    None,
};

/// Every figure that stands in a stage: the hero, the villain, the woman and the enemies. It owns the animation
/// state machine, the walking helpers, the line-of-sight tests, the rules by which contacts kill, and what follows a
/// death. Characters act only while the stage is played and report to `Stage::inst`.
///
/// A template holds the child "Anim" (the figure), "FireAnim" (the burning effect), "pos_bottom" (the feet), a
/// rigid body and its colliders.
class Character : public Component {
public:
    using EntryPtr = SkeletonRenderer::EntryPtr;

    /// Seconds between a death and the removal of an enemy or the villain.
    static constexpr float kHideDelaySeconds = 0.7f;
    /// The walking force factor a character starts with.
    static constexpr float kDefaultSpeed = 350;
    /// Relative speed above which a heavy body that meets a character may kill it, world units a second.
    static constexpr float kCrushSpeed = 3;

    // Set on the template.
    Object* Anim = nullptr;
    Object* FireAnim = nullptr;
    CharName mCharName = CharName::Spy;

    /// Handler of the stage bus's "onStartStage".
    virtual void onStartStage() = 0;
    /// Handler of "OnEndStage", which nothing sends.
    virtual void OnEndStage() = 0;
    /// An attack on this character lands.
    virtual void onEatenStick() = 0;
    /// An attacker's blow event reached this character.
    virtual void onEatenStickReady() {}
    /// The character dies; `bFire` when burnt.
    virtual void onDie(bool bFire);
    /// Starts an attack on the victim in that direction; false when this character does not fight or is busy
    /// attacking. Fighters override it.
    virtual bool onAttack(float /*fDirection*/, Character& /*victim*/) { return false; }

    /// Starts the state's animation on track 0 and answers its entry (or the entry queued behind it); null when the
    /// state is the current one, when a locking state refuses the request, or when the figure lacks the animation.
    EntryPtr setState(CharState state);
    CharState getState() const { return m_state; }
    /// Inactive, or dead.
    bool isDied() const;
    /// The stage is played and this character is alive, has not won and is not in a portal.
    bool isPlaying() const;
    bool isAction() const { return isActionState(m_state); }
    bool isWin() const { return m_bWin; }
    bool isSafeBoots() const { return m_bSafeBoots; }
    bool IsGasMask() const { return m_bGasMask; }
    CharName GetCharName() const { return mCharName; }
    /// Alive and a robot, a mummy or a zombie.
    bool IsAttackEnemy() const;
    /// Faces right for a positive direction, left otherwise, stops walking and idles. A falling body keeps falling.
    void stopMove(float fDirection);
    /// Called on walking steps: true while a hop lasts, else whether the character's height changed since the
    /// previous call.
    bool isJumping();
    /// Tints the figure: white shows it as drawn.
    void SetColor(float r, float g, float b, float a);
    void SetSortingLayerName(std::string_view name);
    void SetDropItems(std::vector<std::string> items) { m_arrDropItems = std::move(items); }
    void LinkRope(Component& rope) { m_cRope = rope.handle(); }
    void UnLinkRope() { m_cRope = {}; }
    bool IsLinkRope() const { return m_cRope.get() != nullptr; }
    /// Inside a portal's transit; leaving it restarts the body's collider so that contacts are found again.
    void SetPotal(bool bPotal);
    /// A wall lies on the straight line to the target.
    bool checkHitStatic(const Transform& target) const;
    /// The target cannot be walked to: too high, or a wall in the way along the floor or down to it.
    bool checkHit2Static(const Transform& target) const;
    /// The death rules of collisions; true when the character died of this one.
    bool isTrapDied(const Collision& collision);
    /// The death rules of triggers; true when the character died.
    bool isTriggerTrapDied(Collider& collider);
    /// Removal after death: an enemy or the villain drops its items first, and the seekers are told.
    void onHide();

    SkeletonRenderer* skeleton() const { return m_anim; }
    Rigidbody* body() const { return m_rigidBody; }
    float moveX() const { return m_fMoveX; }
    void setMoveX(float direction) { m_fMoveX = direction; }
    void setDieSecond(bool secondDeath) { m_bDie2 = secondDeath; }

    static bool isActionState(CharState state);
    static bool isLockingState(CharState state);
    /// The states that draw the figure in front of the pins.
    static bool isDrawnInFront(CharState state);

protected:
    /// Set-up at creation; the subclass names the character ("spy", "female" or "enemy").
    void onCreate(std::string sName);
    /// Reset at each activation of the pooled object.
    void onEnable();
    /// Mutes the stage-bus registrations while inactive.
    void onDisable();

    Vec2 position() const;
    /// The stage controller, or null.
    Stage* stage() const;
    Vec2 bottomPosition() const;
    /// A walker touching magma that turned to rock is lifted over it while it neither climbs nor falls fast.
    void liftOverMagma(const Collision& collision);

    SkeletonRenderer* m_anim = nullptr;
    ParticleSystem* m_particleFire = nullptr;
    Rigidbody* m_rigidBody = nullptr;
    bool m_bDied = false;
    bool m_bWin = false;
    bool m_bGun = false;
    bool m_bSafeBoots = false;
    bool m_bBat = false;
    bool m_bGasMask = false;
    bool m_bKey = false;
    bool m_bThinking = false;
    CharState m_state = CharState::None;
    std::string m_sName;
    float m_fMoveX = -1;
    float m_fSpeed = kDefaultSpeed;
    RaycastHit m_hitWall;
    /// The local scale at enable; its x sign is the facing.
    Vec2 m_vec3Scale{1, 1};
    /// The stage controller, read through `stage()`: it may be gone first when a world ends.
    Handle<Component> m_cStage;
    bool m_bEatenStick = false;
    float m_fMovePrevX = 0;
    float m_fIdle2Time = 0;
    float m_fWalkStopTime = 0;
    float m_fJumpY = 0;
    float m_fJumpTime = 0;
    std::vector<std::string> m_arrDropItems;
    Object* m_posBottom = nullptr;
    bool m_bPotal = false;
    Handle<Component> m_cRope;
    float m_fGravityScale = 1;
    bool m_bDie2 = false;
    bool m_bGirl = false;
};

} // namespace tw
