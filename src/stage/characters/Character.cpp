/*
 * Runs the life of a pooled stage figure, from creation through play and death to removal.
 * setState is the hub: deaths, stops and activation go through it, and it picks the animation and
 * its speed. Contacts enter through isTrapDied and isTriggerTrapDied, which decide whether a touch
 * kills and pass on to onDie; that reports to the stage and, for enemies, schedules onHide.
 * onCreate has to run before onEnable, because it finds the figure, the rigid body and the gravity
 * that each activation restores. The ray tests and the jump check serve walking code and change no
 * state of the stage.
 */
#include "stage/characters/Character.h"

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Layers.h"
#include "framework/G.h"
#include "framework/GameSnd.h"
#include "framework/Noti.h"
#include "framework/zRaycast.h"
#include "shell/Player.h"
#include "stage/Stage.h"
#include "stage/StageLayers.h"
#include "stage/characters/Spy.h"
#include "stage/traps/Trap11.h"

#include <cmath>

namespace tw {

namespace {

/// Seconds between two occasional idle animations.
constexpr float kIdle2MinSeconds = 2, kIdle2MaxSeconds = 7;
/// The interaction states last one "idle" played this much faster.
constexpr float kInteractionPauseScale = 15;
// Speed of the "interaction" animation itself, which plays its own clip: 3.5 seconds of it pass in
// 2.
constexpr float kInteractionScale = 1.75f;
/// A target higher than this above a character cannot be walked to; one lower than this is looked for along the
/// floor first. World units.
constexpr float kReachAbove = 0.5f, kReachBelow = 1.2f;
/// The highest step that a walking figure's hop takes it over, world units above its feet.
constexpr float kHopHeight = 0.45f;
/// How far "trap11" sinks when it crushes someone, world units.
constexpr float kTrap11Sink = 0.92f;
/// Contact points this close above the feet are a floor, world units.
constexpr float kFootTolerance = 0.1f;
/// A heavy body slower than this on both axes does not kill from the side, world units a second.
constexpr float kSideKillSpeed = 1;
/// Below this vertical speed a stopping character is held still rather than left to fall.
constexpr float kRestSpeed = 0.1f;
/// A jump check notices a change of height from this much, world units.
constexpr float kJumpMoveY = 0.01f;
/// The lift over magma that turned to rock, and the vertical speeds between which it acts.
constexpr float kMagmaLift = 150;
// Both bounds are exclusive, so the push ends once the walker rises at 1 or faster, and a real
// fall is not braked.
constexpr float kMagmaLiftMinSpeed = -0.2f, kMagmaLiftMaxSpeed = 1;

// Compares the squared distance over all four channels, so white must match to about 0.00001. A
// channel of 0.999 already counts as a tint, and so does white that is partly transparent.
bool isWhite(Color c) {
    const float dr = c.r - 1, dg = c.g - 1, db = c.b - 1, da = c.a - 1;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

// Rays with this mask stop only at the "Static" layer, the one the wall templates put themselves
// on; bodies on other layers do not block a line.
std::uint32_t staticMask() {
    return Layers::mask({"Static"});
}

/// A weight's foot kills only while the weight falls or swings onto someone: one that lies still, or that he
/// pushes along, is walked against.
bool strikes(const Rigidbody* weight, const Rigidbody* struck) {
    // Without a rigid body there is no motion to measure, so the touch does not kill.
    if (!weight)
        return false;
    // The difference of the two velocities is what counts: a weight pushed at 2 by someone walking
    // at 2 gives 0 and is harmless. A struck side without a body counts as standing still.
    const Vec2 velocity = weight->velocity() - (struck ? struck->velocity() : Vec2{});
    return std::abs(velocity.x) > kSideKillSpeed || std::abs(velocity.y) > kSideKillSpeed;
}

// These are tags, compared with exact case, and separate from the object names that the trap rules
// test: "Trap11" here is a tag, "trap11" there a name.
bool isHeavyTag(std::string_view tag) {
    return tag == "Wood" || tag == "Trap" || tag == "Trap11" || tag == "Rock" || tag == "Bag" || tag == "Safe";
}

} // namespace

// Not the same set as the locking states: Attack, Fire, DoorOpen and Exclamation are actions that
// Idle or Walk may cut short, while FemaleRescue locks without being an action.
bool Character::isActionState(CharState state) {
    switch (state) {
    case CharState::Attack:
    case CharState::Shoot:
    case CharState::Fire:
    case CharState::DoorOpen:
    case CharState::BagOpen:
    case CharState::Exclamation:
    case CharState::SafeOpen: return true;
    default: return false;
    }
}

// Locking holds only against Idle, Walk and WalkFast in setState; any other request gets through,
// so a character can still die in the middle of a shot.
bool Character::isLockingState(CharState state) {
    return state == CharState::Shoot || state == CharState::BagOpen || state == CharState::FemaleRescue ||
           state == CharState::SafeOpen;
}

// Keep this list in step with the cases of setState that switch to the "Pin" layer. There the two
// deaths switch only for CharName::Spy.
bool Character::isDrawnInFront(CharState state) {
    return state == CharState::Die || state == CharState::Die2 || state == CharState::Exclamation ||
           state == CharState::Happy3 || state == CharState::Ceremony;
}

void Character::onCreate(std::string sName) {
    m_sName = std::move(sName);
    m_bGirl = false;
    // Figure, fire effect, body and feet may each be absent; the methods below test for null
    // before using them.
    m_anim = Anim ? Anim->get<SkeletonRenderer>() : nullptr;
    m_particleFire = FireAnim ? FireAnim->getInChildren<ParticleSystem>(true) : nullptr;
    m_rigidBody = get<Rigidbody>();
    // The template's gravity is remembered here because later code may change it on the body;
    // onEnable puts it back.
    if (m_rigidBody)
        m_fGravityScale = m_rigidBody->gravityScale();
    // Read once, so the stage must exist before its characters are created; otherwise stage()
    // stays null and isPlaying is false for good.
    m_cStage = Stage::inst;
    m_posBottom = object().find("pos_bottom");
    GameNoti::add("onStartStage", onNotiVoid(*this, &Character::onStartStage));
    GameNoti::add("OnEndStage", onNotiVoid(*this, &Character::OnEndStage));
}

void Character::onEnable() {
    if (FireAnim)
        FireAnim->setActive(false);
    if (m_particleFire)
        m_particleFire->stop();
    // A pooled character may come back in the middle of an action whose state refuses Idle; its figure starts
    // afresh, so that the last stage's action does not finish in this one.
    m_state = CharState::None;
    setState(CharState::Idle);
    m_bKey = m_bThinking = m_bPotal = m_bDie2 = m_bEatenStick = m_bDied = m_bWin = m_bGun = m_bSafeBoots = false;
    m_arrDropItems.clear();
    m_cRope = {};
    // A figure reused within the 0.7 seconds after its death would otherwise be switched off by
    // the removal still pending from that death.
    cancelInvoke("onHide");
    GameNoti::enable(onNotiVoid(*this, &Character::onStartStage), true);
    GameNoti::enable(onNotiVoid(*this, &Character::OnEndStage), true);
    m_vec3Scale = transform().localScale();
    // The walk's stuck test and hop start as they do for a new figure, not from where the last stage left them.
    m_fMoveX = 0;
    m_fMovePrevX = 0;
    m_fWalkStopTime = 0;
    m_fJumpY = 0;
    m_fJumpTime = 0;
    m_hitWall = {};
    // Clears the green of gas or the black of fire left by an earlier death.
    SetColor(1, 1, 1, 1);
    if (m_rigidBody) {
        m_rigidBody->setGravityScale(m_fGravityScale);
        m_rigidBody->setSimulated(true);
    }
}

void Character::onDisable() {
    GameNoti::enable(onNotiVoid(*this, &Character::onStartStage), false);
    GameNoti::enable(onNotiVoid(*this, &Character::OnEndStage), false);
}

Stage* Character::stage() const {
    // The cast holds because the handle is only filled from Stage::inst.
    return static_cast<Stage*>(m_cStage.get());
}

Vec2 Character::position() const {
    return transform().position();
}

Vec2 Character::bottomPosition() const {
    // Without a feet marker the feet coincide with the body's position. In isTrapDied the band for
    // side hits is then empty: contacts above the position kill and the rest count as floor.
    return m_posBottom ? m_posBottom->transform().position() : position();
}

Character::EntryPtr Character::setState(CharState state) {
    // A repeated request leaves the running animation alone instead of restarting it, so null does
    // not mean failure and callers must test the answer before using it.
    if (state == m_state)
        return nullptr;
    if (isLockingState(m_state) &&
        (state == CharState::Idle || state == CharState::Walk || state == CharState::WalkFast))
        return nullptr;
    // Recorded before the figure is looked at, so the state logic also works for a character
    // without one.
    m_state = state;
    if (!m_anim)
        return nullptr;

    const auto play = [&](std::string_view name, bool loop, float timeScale) {
        m_anim->setTimeScale(timeScale);
        return m_anim->setAnimation(0, name, loop);
    };
    switch (state) {
    case CharState::Idle: m_fIdle2Time = G::Rand(kIdle2MinSeconds, kIdle2MaxSeconds); return play("idle", true, 1);
    // Idle2 never stays the current state. It plays once with "idle" queued behind it, and the
    // state is put back to Idle, so a following request for Idle is ignored and does not cut the
    // animation short.
    case CharState::Idle2: {
        m_fIdle2Time = G::Rand(kIdle2MinSeconds, kIdle2MaxSeconds);
        // These three kinds play "idle" in place of "idle2".
        const bool plain =
            mCharName == CharName::Mummy || mCharName == CharName::Zombie || mCharName == CharName::Turret;
        if (plain)
            play("idle", true, 1);
        else
            play("idle2", false, 1);
        m_state = CharState::Idle;
        return m_anim->addAnimation(0, "idle", true, 0);
    }
    case CharState::IdleGun: return play("idle", true, 1);
    // No animation belongs to these states here: whatever is on the track goes on, at normal
    // speed.
    case CharState::Move:
    case CharState::Crouch:
    case CharState::Jump:
    case CharState::Win:
    case CharState::None: m_anim->setTimeScale(1); return nullptr;
    case CharState::Die:
    case CharState::Die2:
        if (mCharName == CharName::Spy)
            SetSortingLayerName("Pin");
        return play(state == CharState::Die ? "die" : "die2", false, 1);
    case CharState::Attack: return play("attack", false, 1);
    case CharState::Shoot: return play("shoot", false, 1);
    case CharState::Fire: return play("fire", false, 1);
    case CharState::ConfUsed: return play("confused", true, 1);
    case CharState::Interaction: return play("interaction", false, kInteractionScale);
    case CharState::ItemCeremony: play("happy", false, 1); return m_anim->addAnimation(0, "idle", true, 0);
    // The sped-up "idle" serves as a short timer: it does not loop, so an idle of 1.5 seconds
    // completes after 0.1.
    case CharState::DoorOpen:
    case CharState::BagOpen:
    case CharState::FemaleRescue:
    case CharState::SafeOpen: return play("idle", false, kInteractionPauseScale);
    case CharState::Exclamation: SetSortingLayerName("Pin"); return play("exclamation", false, 1);
    case CharState::Walk: return m_anim->setAnimation(0, "walk", true);
    case CharState::WalkFast: return m_anim->setAnimation(0, "walk fast", true);
    case CharState::WalkFastGun: return play("walk fast", true, 1);
    case CharState::Happy:
    case CharState::VillainHappy: return play("happy", true, 1);
    case CharState::Happy1: return play("happy1", true, 1);
    case CharState::Happy2: return play("happy2", true, 1);
    case CharState::Happy3: SetSortingLayerName("Pin"); return play("happy3", true, 1);
    case CharState::Ceremony: {
        SetSortingLayerName("Pin");
        const std::string ceremony = Player::inst ? Player::inst->GetCeremonySpy() : std::string("happy");
        // A ceremony with a follow-on plays once and then loops its "_loop" animation.
        const std::string follow = ceremony + "_loop";
        const auto* figure = m_anim->data.get();
        if (figure && figure->findAnimation(follow)) {
            play(ceremony, false, 1);
            return m_anim->addAnimation(0, follow, true, 0);
        }
        return play(ceremony, true, 1);
    }
    }
    return nullptr;
}

bool Character::isDied() const {
    // An inactive object counts as dead even when no death was recorded, for instance one that was
    // simply switched off.
    return !object().activeInHierarchy() || m_bDied;
}

bool Character::isPlaying() const {
    return stage() && stage()->isPlaying() && !m_bDied && !m_bWin && !m_bPotal;
}

bool Character::IsAttackEnemy() const {
    return !isDied() &&
           (mCharName == CharName::EnemyRobot || mCharName == CharName::Mummy || mCharName == CharName::Zombie);
}

void Character::stopMove(float fDirection) {
    // The absolute value keeps a figure that was mirrored at enable from turning the wrong way:
    // with a stored x of -1.2, direction 1 gives 1.2 and direction -1 gives -1.2. Direction 0
    // faces left.
    const float sx = std::abs(m_vec3Scale.x);
    transform().setLocalScale(Vec2{fDirection > 0 ? sx : -sx, m_vec3Scale.y});
    m_fMoveX = 0;
    // Both axes are cleared together, and only when the vertical speed is under 0.1; in a fall the
    // sideways speed is kept as well.
    if (m_rigidBody && std::abs(m_rigidBody->velocity().y) < kRestSpeed)
        m_rigidBody->setVelocity({0, 0});
    // In a locking state this request is refused, so the body stops while the action goes on.
    setState(CharState::Idle);
}

// Each call uses up one frame of the hop's time and stores the height it saw, so call it once per
// step: a second call in the same step would compare the height with itself.
bool Character::isJumping() {
    m_fJumpTime -= Time::delta();
    // The stored height is not touched during the hop, so the first call after it compares with
    // the height from before.
    if (m_fJumpTime >= 0)
        return true;
    const float y = position().y;
    const bool moved = std::abs(y - m_fJumpY) >= kJumpMoveY;
    m_fJumpY = y;
    return moved;
}

void Character::SetColor(float r, float g, float b, float a) {
    if (!m_anim)
        return;
    const Color color{r, g, b, a};
    // White passes 0, which shows the figure as drawn; any other colour passes 0.5, including the
    // black of a burnt figure.
    m_anim->material = Material::fill(color, isWhite(color) ? 0.0f : 0.5f);
}

void Character::SetSortingLayerName(std::string_view name) {
    if (m_anim)
        m_anim->setSortingLayerName(name);
}

void Character::SetPotal(bool bPotal) {
    m_bPotal = bPotal;
    if (bPotal)
        return;
    // A collider that was already off stays off; only an active one is restarted.
    if (auto* collider = get<Collider>(); collider && collider->isEnabled()) {
        collider->setEnabled(false);
        collider->setEnabled(true);
    }
}

bool Character::checkHitStatic(const Transform& target) const {
    const Vec2 from = position(), to = target.position();
    return static_cast<bool>(zRaycast::target(from.x, from.y, to.x, to.y, staticMask()));
}

bool Character::checkHit2Static(const Transform& target) const {
    const Vec2 from = position(), to = target.position();
    // Positive when the target lies lower. A target 0.6 above gives -0.6 and is refused without a
    // ray; one 2 below is tested along the character's own height and then straight down; heights
    // in between start with the direct line.
    const float dy = from.y - to.y;
    if (dy < -kReachAbove)
        return true;
    if (dy > kReachBelow) {
        if (zRaycast::target(from.x, from.y, to.x, from.y, staticMask()))
            return true;
        return static_cast<bool>(zRaycast::target(to.x, from.y, to.x, to.y, staticMask()));
    }
    if (!zRaycast::target(from.x, from.y, to.x, to.y, staticMask()))
        return false;
    // The straight line runs into a wall. When it is a step that he hops over, the line over its top is clear down
    // to a target that lies low behind it.
    const float overStep = bottomPosition().y + kHopHeight;
    // With the feet at 0 the line over a step runs at 0.45, so a target at 0.45 or higher gains
    // nothing from the hop and stays blocked.
    if (to.y >= overStep)
        return true;
    if (zRaycast::target(from.x, from.y, to.x, overStep, staticMask()))
        return true;
    return static_cast<bool>(zRaycast::target(to.x, overStep, to.x, to.y, staticMask()));
}

// Two sets of rules run in turn, first by the object's name and then by its tag and speed, so a
// trap spared by the first may still kill by the second.
bool Character::isTrapDied(const Collision& collision) {
    Object& other = collision.object();
    const std::string& name = other.name();
    const float speed = collision.relativeVelocity.length();
    bool died = false;
    if (name == "trap11") {
        // Touched from above, the weight is only stood on.
        if (position().y > other.transform().position().y)
            return false;
        // The weight is stilled before the death is handled. With its box off nothing would hold
        // it up, so gravity and velocity are cleared too, and it rests where it is sunk to: from a
        // local height of 3 to 2.08.
        if (auto* box = other.get<BoxCollider>())
            box->setEnabled(false);
        if (auto* body = other.get<Rigidbody>()) {
            body->setGravityScale(0);
            body->setVelocity({0, 0});
        }
        const Vec2 at = other.transform().localPosition();
        other.transform().setLocalPosition({at.x, at.y - kTrap11Sink});
        onDie(false);
        if (auto* crusher = other.get<Trap11>())
            crusher->ResotreTrap11();
        died = true;
    } else if (name == "trap2" || name == "trap3" || name == "trap12" || (name == "trap13" && speed > kCrushSpeed)) {
        onDie(false);
        died = true;
    }

    // Also reached after a name rule has killed; the base onDie ignores the second call.
    if (isHeavyTag(other.tag()) && speed > kCrushSpeed) {
        const float ownY = position().y;
        const float footY = bottomPosition().y + kFootTolerance;
        const Vec2 otherVelocity = collision.rigidbody ? collision.rigidbody->velocity() : Vec2{};
        // One killing contact is enough. With the body at 1.0 and the feet at 0.4, a contact at
        // 1.2 kills, one at 0.45 is floor, and one at 0.8 kills only if the heavy body itself
        // moves faster than 1 on an axis. An object without a rigid body counts as still, so it
        // cannot kill from the side.
        for (const ContactPoint& contact : collision.contacts) {
            bool kills = false;
            if (contact.point.y > ownY)
                kills = true;
            else if (contact.point.y < footY)
                kills = false;
            else
                kills = std::abs(otherVelocity.x) > kSideKillSpeed || std::abs(otherVelocity.y) > kSideKillSpeed;
            if (kills) {
                onDie(false);
                return true;
            }
        }
    }
    return died;
}

void Character::liftOverMagma(const Collision& collision) {
    // Only a walker is lifted: a standing character has a walking direction of 0.
    if (collision.object().tag() != "Magma" || isDied() || m_fMoveX == 0 || !m_rigidBody)
        return;
    const float vy = m_rigidBody->velocity().y;
    if (vy > kMagmaLiftMinSpeed && vy < kMagmaLiftMaxSpeed)
        m_rigidBody->addForce({0, kMagmaLift});
}

bool Character::isTriggerTrapDied(Collider& collider) {
    Object& other = collider.object();
    const std::string& name = other.name();
    // This trap alone must be moving against the character. The other names kill at a touch,
    // "trap13" too, which as a collision needs a speed above 3.
    if (name == "trap1" && !strikes(collider.attachedRigidbody(), m_rigidBody))
        return false;
    if (name == "trap1" || name == "trap2" || name == "trap3" || name == "trap12" || name == "trap13") {
        onDie(false);
        return true;
    }
    if (other.tag() == "Gas" && !m_bGasMask) {
        // The tint survives the death, since onDie recolours only for fire.
        SetColor(0, 1, 0, 1);
        onDie(false);
        return true;
    }
    return false;
}

void Character::onDie(bool bFire) {
    if (m_bDied)
        return;
    // Set before anything is reported, so a further contact or a call back from the stage cannot
    // count the same death twice.
    m_bDied = true;
    setState(m_bDie2 ? CharState::Die2 : CharState::Die);
    // A dead body still hanging on a rope is handed to the stage, which looks after the rope.
    if (IsLinkRope() && stage() && m_rigidBody)
        stage()->CheckRope(*m_rigidBody);
    if (bFire) {
        SetColor(0, 0, 0, 1);
        if (FireAnim)
            FireAnim->setActive(true);
        if (m_particleFire)
            m_particleFire->play();
    }

    // The villain carries CharName::Enemy but is of the Spy class, so the class decides which
    // mission is reduced. The names Spy and Villain reduce none.
    const bool isSpy = dynamic_cast<Spy*>(this) != nullptr;
    if (stage()) {
        switch (mCharName) {
        case CharName::Female: stage()->SubMission(Mission::Female); break;
        case CharName::Enemy: stage()->SubMission(isSpy ? Mission::Villain : Mission::Enemy); break;
        case CharName::EnemyRobot: stage()->SubMission(Mission::EnemyRobot); break;
        case CharName::Mummy: stage()->SubMission(Mission::Mummy); break;
        case CharName::Zombie: stage()->SubMission(Mission::Zombie); break;
        case CharName::Turret: stage()->SubMission(Mission::Turret); break;
        case CharName::Spy:
        case CharName::Villain: break;
        }
    }

    if (mCharName == CharName::Mummy || mCharName == CharName::Zombie) {
        GameSnd::Play("die_zombie");
    } else if (mCharName == CharName::EnemyRobot || mCharName == CharName::Turret) {
        if (Object* blast = object().findDeep("GrenadeExplosionFire")) {
            blast->setActive(true);
            if (auto* particles = blast->getInChildren<ParticleSystem>(true))
                particles->play();
        }
        GameSnd::Play("die_turret");
    } else {
        // The sound is built from the name given at creation: "female" plays "die_female".
        GameSnd::Play(m_bDie2 ? std::string("fail_spy") : "die_" + m_sName);
    }

    const std::string& tag = object().tag();
    // Only these tags are removed, and not after a second-type death; other characters stay lying
    // in the stage.
    if ((tag == "Enemy" || tag == "Turret") && !m_bDie2)
        invoke("onHide", kHideDelaySeconds, [this] { onHide(); });
}

void Character::onHide() {
    // Tests the creation name, not the tag: a figure with another name just disappears, without
    // drops or a new search.
    if (m_sName != "enemy") {
        object().setActive(false);
        return;
    }
    if (stage()) {
        const Vec2 at = position();
        // Items are created from the last to the first, all at the spot where the body lies.
        for (auto it = m_arrDropItems.rbegin(); it != m_arrDropItems.rend(); ++it)
            stage()->CreateDropItem(*it, at);
    }
    object().setActive(false);
    if (!stage())
        return;
    // Comes after the deactivation, so the stage searches again when this character is already
    // inactive.
    stage()->OnReSeekEnemy();
    if (dynamic_cast<Spy*>(this))
        stage()->OnReSeekSpy();
}

} // namespace tw
