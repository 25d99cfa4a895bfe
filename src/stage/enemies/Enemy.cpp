/*
 * Runs the hostile characters of a stage: walkers that chase and strike, and a turret that shoots
 * along a ray. The stage start launches a routine that looks for targets at a fixed interval and
 * leaves its answer in m_fMoveX; the physics step turns that direction into facing, animation and
 * force. A contact starts an attack, but the blow lands later, on an animation event that calls
 * the victim's onEatenStickReady. Targets are held as handles and checked again at each look,
 * since they can die or vanish between two refreshes. The Villain kind neither seeks nor walks
 * here.
 */
#include "stage/enemies/Enemy.h"

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"
#include "framework/G.h"
#include "framework/GameSnd.h"
#include "framework/zRaycast.h"
#include "stage/Stage.h"
#include "stage/characters/Spy.h"
#include "stage/shots/Bullet.h"

#include <array>
#include <cmath>

namespace tw {

namespace {

/// The wall test: a short ray ahead of the body at knee height, world units from the centre and the feet.
constexpr float kWallLookAhead = 0.3f;
constexpr float kWallLookHeight = 0.5f;
constexpr float kWallLookLength = 0.1f;
// Walking.
constexpr float kTopWalkSpeed = 1.2f;
// Animation speed per unit of walking speed: at the top speed of 1.2 the legs play at 1.2 * 1.3 =
// 1.56 times their normal rate.
constexpr float kWalkAnimationRate = 1.3f;
/// Falling this fast or faster, the legs stand still, world units a second.
constexpr float kFallingSpeed = -0.1f;
/// Less progress than this along x counts as stuck, world units; stuck this long, it hops.
constexpr float kStuckDistance = 0.1f;
// With the distance above this sets the slowest pace that does not hop: 0.1 units in 0.15 seconds,
// about 0.67 units a second.
constexpr float kStuckSeconds = 0.15f;
constexpr float kHopImpulse = 42;
constexpr float kHopSeconds = 0.4f;
/// The push of a blow that kills, newtons.
constexpr float kEatenPush = 350;

// Tags that shield whoever stands behind them: when the turret's ray meets one of these first, it
// holds its fire.
constexpr std::array<std::string_view, 7> kTurretBlockers = {"Wood",   "Trap11", "Trap17", "Trap16",
                                                             "Static", "Turret", "Potal"};

// The cast is unchecked, so a handle must be read as the type it was stored as: Spy from m_arrSpy,
// Character from m_arrEnemy. A handle whose component is gone gives null, which callers test for.
template <typename T>
T* as(const Handle<Component>& handle) {
    return static_cast<T*>(handle.get());
}

// The kinds that hunt rivals. The answer also decides whether enabled subscribes to OnReSeekEnemy
// and disabled unsubscribes, so mCharName must not change between the two.
bool movesToward(CharName kind) {
    return kind == CharName::EnemyRobot || kind == CharName::Mummy || kind == CharName::Zombie;
}

} // namespace

void Enemy::awake() {
    m_fMoveX = -1;
    m_fSpeed = kEnemySpeed;
    m_collider = get<CircleCollider>();
    onCreate("enemy");
}

bool Enemy::huntsRivals() const {
    return movesToward(mCharName);
}

// Prepares a new life, whether the object is fresh or reused: direction, targets and lists are
// emptied here and filled again by onStartStage.
void Enemy::enabled() {
    onEnable();
    // Its death switched its collider off: an enemy taken from the pool is whole again, as a new one is.
    if (m_collider)
        m_collider->setEnabled(true);
    stopSeekRoutine();
    m_fMoveX = 0;
    m_seekFemale = {};
    m_grpCharacter = stage() ? stage()->mCharacterGroup : nullptr;
    // Forgotten so that a spy noticed in an earlier life can startle the enemy again.
    m_dicSenseSpy.clear();
    m_arrEnemy.clear();
    m_arrSpy.clear();
    // The turret stays unloaded until onStartStage sets this.
    m_bTurretShoot = false;
    // A reload still pending from an earlier life must not run on into this one.
    cancelInvoke("ivTurretLoadShoot");
    if (stage()) {
        if (huntsRivals())
            stage()->OnReSeekEnemy += Multicast<>::Handler(*this, &Enemy::OnReSeekEnemy);
        stage()->OnReSeekSpy += Multicast<>::Handler(*this, &Enemy::OnReSeekSpy);
    }
    wearSkin();
    if (mCharName == CharName::EnemyRobot || mCharName == CharName::Turret) {
        // Their death sets this off (Character::onDie).
        if (Object* blast = object().findDeep("GrenadeExplosionFire")) {
            blast->setActive(false);
            if (auto* particles = blast->getInChildren<ParticleSystem>(true))
                particles->stop();
        }
    }
    if (huntsRivals() || mCharName == CharName::Turret)
        wearGasMask();
    SetSortingLayerName("Character");
}

void Enemy::disabled() {
    // The stage-bus handlers stay on: the stage start is ignored while inactive.
    if (stage()) {
        if (huntsRivals())
            stage()->OnReSeekEnemy -= Multicast<>::Handler(*this, &Enemy::OnReSeekEnemy);
        stage()->OnReSeekSpy -= Multicast<>::Handler(*this, &Enemy::OnReSeekSpy);
    }
    // The handle is cleared along with the routine, so enabled or onStartStage can call the same
    // stop again without effect.
    stopSeekRoutine();
    m_fMoveX = 0;
    m_seekFemale = {};
}

void Enemy::wearSkin() {
    if (!m_anim)
        return;
    // The conditional makes a temporary string in both cases, and the const reference keeps it
    // alive to the end of the function. Without a stage the theme is empty and the default suit
    // stays.
    const std::string& theme = stage() ? stage()->mTheme : std::string();
    std::string_view skin = "suit_001";
    if (mCharName == CharName::Enemy || mCharName == CharName::EnemyRobot) {
        if (theme == "thema_06")
            skin = "squid";
        else if (theme == "thema_11")
            skin = "hell";
    } else if (mCharName == CharName::Villain) {
        if (theme == "thema_06")
            skin = "suit_squid";
        else if (theme == "thema_12")
            skin = "suit_kungfu";
    } else {
        // Other kinds keep the skin they already have.
        return;
    }
    m_anim->setSkin(skin);
}

void Enemy::wearGasMask() {
    m_bGasMask = true;
    if (m_anim)
        m_anim->setAttachment("gasmask", "gasmask_002");
}

// Mirrors the body through the sign of its x scale and keeps its size: a scale of 0.8 with
// direction -1 becomes -0.8. A direction of zero faces right.
void Enemy::face(float direction) {
    const float sx = std::abs(m_vec3Scale.x);
    m_vec3Scale.x = direction < 0 ? -sx : sx;
    transform().setLocalScale(Vec2{m_vec3Scale.x, m_vec3Scale.y});
}

void Enemy::stopSeekRoutine() {
    if (m_corSeekTarget) {
        stopRoutine(m_corSeekTarget);
        m_corSeekTarget = {};
    }
}

void Enemy::cancelSeekTarget() {
    stopSeekRoutine();
}

// ---- Stage start and the lists ----

void Enemy::onStartStage() {
    if (!object().activeInHierarchy())
        return;
    // A second stage start replaces the running routine; otherwise two would look for targets side
    // by side.
    stopSeekRoutine();
    m_corSeekTarget = startRoutine(seekRoutine());
    if (m_collider)
        m_collider->setEnabled(true);
    if (huntsRivals())
        wearGasMask();
    if (mCharName == CharName::Turret) {
        m_tfRayCast = object().findDeep("pos_raycast");
        m_tfShoot = object().findDeep("pos_shoot");
        m_bTurretShoot = true;
        wearGasMask();
        // A turret needs neither the woman nor the lists: it shoots at what its ray meets.
        return;
    }
    Object* woman = World::current().findWithTag("Female");
    m_seekFemale = woman ? woman->handle() : Handle<Object>{};
    OnReSeekEnemy();
    OnReSeekSpy();
}

// Rebuilds the rivals from everything tagged "Enemy", leaving out itself and its own kind. A Spy
// counts only with its villain flag set.
void Enemy::OnReSeekEnemy() {
    if (!IsAttackEnemy())
        return;
    m_arrEnemy.clear();
    for (Object* other : World::current().findAllWithTag("Enemy")) {
        if (other == &object())
            continue;
        CharName kind;
        Character* rival = nullptr;
        if (auto* enemy = other->get<Enemy>()) {
            kind = enemy->GetCharName();
            if (kind == mCharName)
                continue;
            rival = enemy;
        } else if (auto* spy = other->get<Spy>(); spy && spy->IsVillain()) {
            kind = spy->GetCharName();
            rival = spy;
        } else {
            continue;
        }
        // Robots are never sought, and a mummy leaves zombies alone. The reverse does not hold: a
        // zombie does list mummies.
        if (kind == CharName::EnemyRobot || (mCharName == CharName::Mummy && kind == CharName::Zombie))
            continue;
        m_arrEnemy.emplace_back(rival);
    }
}

void Enemy::OnReSeekSpy() {
    if (mCharName == CharName::Villain)
        return;
    m_arrSpy.clear();
    if (m_grpCharacter)
        for (Spy* spy : m_grpCharacter->getAllInChildren<Spy>())
            m_arrSpy.emplace_back(spy);
}

// ---- Seeking ----

Routine Enemy::seekRoutine() {
    // Waits before the first look, then repeats until stopSeekRoutine ends it.
    while (true) {
        co_await wait(kSeekIntervalSeconds);
        seekTarget();
    }
}

void Enemy::seekTarget() {
    if (mCharName == CharName::Villain || !isPlaying() || isAction())
        return;
    if (mCharName == CharName::Turret) {
        seekCharacter();
        return;
    }
    // The order is a priority, as each step may overwrite m_fMoveX: a reachable rival beats the
    // woman, and she beats a spy. When none is reachable, the last direction stays and the enemy
    // walks on.
    seekSpy();
    seekFemale();
    seekEnemy();
}

void Enemy::seekSpy() {
    if (m_state == CharState::Attack || m_state == CharState::Exclamation)
        return;
    const Vec2 at = position();
    // Takes the first reachable spy from the back of the list, so the latest one added wins rather
    // than the nearest.
    for (auto it = m_arrSpy.rbegin(); it != m_arrSpy.rend(); ++it) {
        Spy* spy = as<Spy>(*it);
        if (!spy || spy->isDied() || !spy->object().activeInHierarchy())
            continue;
        const Transform& there = spy->transform();
        if (std::abs(there.position().y - at.y) > kSpyLevel || checkHitStatic(there))
            continue;
        m_fMoveX = G::getDirectionX(at, there.position());
        // The state is tested first, so a spy met while walking is not recorded and can still
        // startle the enemy later, when it stands idle. Each recorded spy startles it once.
        if (m_state == CharState::Idle && m_dicSenseSpy.insert(&spy->object()).second) {
            EntryPtr entry = setState(CharState::Exclamation);
            face(m_fMoveX);
            if (entry) {
                // The animation may finish after the enemy is gone, so the callback holds a handle
                // instead of this.
                Handle<Component> self = this;
                entry->onComplete = [self](TrackEntry&) {
                    if (auto* enemy = as<Enemy>(self)) {
                        enemy->SetSortingLayerName("Character");
                        // Set directly: the next physics step asks for Walk, which starts the walk.
                        enemy->m_state = CharState::WalkFast;
                    }
                };
            }
        }
        return;
    }
}

void Enemy::seekFemale() {
    Object* woman = m_seekFemale.get();
    if (!woman)
        return;
    const Vec2 at = position(), there = woman->transform().position();
    if (std::abs(there.y - at.y) > kTargetLevel || checkHitStatic(woman->transform()))
        return;
    m_fMoveX = G::getDirectionX(at, there);
}

// Runs last and takes the first reachable rival from the back of the list. It leaves the direction
// alone during a blow or a shot.
void Enemy::seekEnemy() {
    if (!IsAttackEnemy() || m_state == CharState::Attack || m_state == CharState::Shoot)
        return;
    const Vec2 at = position();
    for (auto it = m_arrEnemy.rbegin(); it != m_arrEnemy.rend(); ++it) {
        Character* rival = as<Character>(*it);
        if (!rival || rival->isDied() || !rival->object().activeInHierarchy())
            continue;
        const Vec2 there = rival->transform().position();
        if (std::abs(there.y - at.y) > kTargetLevel || checkHitStatic(rival->transform()))
            continue;
        m_fMoveX = G::getDirectionX(at, there);
        return;
    }
}

void Enemy::seekCharacter() {
    if (!m_bTurretShoot)
        return;
    const Vec2 from = m_tfRayCast ? m_tfRayCast->transform().position() : position();
    // The ray follows the facing: 0 degrees to the right, 180 to the left.
    const float rotation = transform().localScale().x >= 0 ? 0.0f : 180.0f;
    const RaycastHit hit = zRaycast::rDist(from.x, from.y, rotation, G::_RH, TurretMask);
    if (!hit)
        return;
    Object& seen = hit.object();
    for (std::string_view tag : kTurretBlockers)
        if (seen.tag() == tag)
            return;
    if (auto* character = seen.get<Character>();
        character && (character->isDied() || character->GetCharName() == CharName::EnemyRobot))
        return;

    // Cleared before the animation starts, so the looks that follow return at the top and one
    // sighting gives one shot.
    m_bTurretShoot = false;
    EntryPtr entry = setState(CharState::Fire);
    if (!entry)
        return;
    Handle<Component> self = this;
    // The laser leaves on the animation's "fire" event, not at the sighting, so a turret that dies
    // in between does not shoot.
    entry->onEvent = [self](TrackEntry&, const EventData& event) {
        auto* turret = as<Enemy>(self);
        if (event.name != "fire" || !turret || turret->isDied() || !turret->stage())
            return;
        const Vec2 muzzle = turret->m_tfShoot ? turret->m_tfShoot->transform().position() : turret->position();
        // The sign of the x scale gives the shot its direction: scale -1 and speed 5 give -5, to
        // the left.
        turret->stage()->ShootBullet(BulletType::Laser, muzzle.x, muzzle.y,
                                     turret->transform().localScale().x * turret->mTurretShootSpeed);
    };
    entry->onComplete = [self](TrackEntry&) {
        auto* turret = as<Enemy>(self);
        if (!turret || turret->isDied())
            return;
        turret->setState(CharState::Idle);
        // The timer's name must match the one enabled cancels.
        turret->invoke("ivTurretLoadShoot", turret->mTurretShootDelayTime, [turret] { turret->ivTurretLoadShoot(); });
    };
}

// ---- Walking ----

void Enemy::fixedUpdate() {
    moveEnemy();
}

void Enemy::moveEnemy() {
    if (!isPlaying() || isAction() || mCharName == CharName::Villain || !m_rigidBody)
        return;
    const float dt = Time::delta();
    const float facing = transform().localScale().x;
    const Vec2 at = position();
    const float footY = bottomPosition().y;
    // The ray starts ahead of the body and points the way it faces: at x = 5 with scale -1 it
    // starts at 4.7 and runs 0.1 further left.
    m_hitWall = zRaycast::xDist(at.x + kWallLookAhead * facing, footY + kWallLookHeight,
                                facing < 0 ? -kWallLookLength : kWallLookLength, Layers::mask({"Static"}));
    // Turned before the scale is set below, so the body faces away from the wall in this same
    // step. The next look may turn it back towards its target.
    if (m_hitWall && m_hitWall.object().tag() == "Static")
        m_fMoveX = -m_fMoveX;

    const float width = std::abs(m_vec3Scale.x);
    if (m_fMoveX != 0) {
        // m_fMoveX multiplies the width, so it has to be -1 or 1 here; another value would resize
        // the body.
        transform().setLocalScale(Vec2{width * m_fMoveX, m_vec3Scale.y});
        setState(CharState::Walk);
    } else {
        setState(CharState::Idle);
        if (m_state == CharState::Idle) {
            m_fIdle2Time -= dt;
            if (m_fIdle2Time < 0)
                setState(CharState::Idle2);
        }
        return;
    }

    // While falling, the step ends here, with no push and no stuck count, so a drop straight down
    // does not set off a hop.
    const Vec2 velocity = m_rigidBody->velocity();
    if (velocity.y <= kFallingSpeed) {
        if (m_anim)
            m_anim->setTimeScale(0);
        return;
    }
    if (m_anim)
        m_anim->setTimeScale(std::abs(velocity.x * kWalkAnimationRate));
    // Pushes only below the top speed, so the walk levels off near 1.2. Scaling by the fixed step
    // makes the impulse equal to a steady force over that step.
    if (std::abs(velocity.x) < kTopWalkSpeed)
        m_rigidBody->addForce({m_fMoveX * width * m_fSpeed * Time::kFixedStep, 0}, ForceMode::Impulse);

    const float x = transform().localPosition().x;
    // The reference point moves only after 0.1 units of progress, so slow steps add up instead of
    // each counting as stuck.
    if (std::abs(x - m_fMovePrevX) < kStuckDistance) {
        m_fWalkStopTime += dt;
        if (m_fWalkStopTime >= kStuckSeconds) {
            if (!isJumping()) {
                m_rigidBody->addForce({0, kHopImpulse}, ForceMode::Impulse);
                m_fJumpTime = kHopSeconds;
            }
            // Reset even when no hop was allowed, so the next try comes another 0.15 seconds
            // later.
            m_fWalkStopTime = 0;
        }
    } else {
        m_fMovePrevX = x;
        m_fWalkStopTime = 0;
    }
}

// ---- Fighting, dying and winning ----

bool Enemy::onAttack(float fDirection, Character& victim) {
    if (isDied() || mCharName == CharName::Turret)
        return false;
    const float sx = std::abs(m_vec3Scale.x);
    transform().setLocalScale(Vec2{fDirection < 0 ? -sx : sx, m_vec3Scale.y});
    EntryPtr entry = setState(CharState::Attack);
    if (!entry)
        return false;
    Handle<Component> self = this;
    Handle<Component> target = &victim;
    // The hit waits for the animation's "attack" event; by then the victim may be gone, which its
    // handle shows.
    entry->onEvent = [target](TrackEntry&, const EventData& event) {
        if (event.name == "attack")
            if (auto* hit = as<Character>(target))
                hit->onEatenStickReady();
    };
    entry->onComplete = [self](TrackEntry&) {
        if (auto* enemy = as<Enemy>(self); enemy && !enemy->isDied())
            enemy->setState(CharState::Idle);
    };
    return true;
}

// Arms the flag that onEatenStick uses up, so a call to onEatenStick without this one does
// nothing.
void Enemy::onEatenStickReady() {
    m_bEatenStick = true;
    onEatenStick();
}

void Enemy::onEatenStick() {
    if (isDied() || !m_bEatenStick)
        return;
    m_bEatenStick = false;
    // Pushes against the facing, so the body falls backwards: scale 1 gives -350. This comes
    // before onDie, which switches the collider off.
    if (m_rigidBody)
        m_rigidBody->addForce({-transform().localScale().x * kEatenPush, 0});
    GameSnd::Play("enemy_attack");
    onDie(false);
}

void Enemy::onDie(bool bFire) {
    // Several hits can arrive for one death, and only the first may go through.
    if (m_bDied)
        return;
    if (m_collider)
        m_collider->setEnabled(false);
    stopSeekRoutine();
    Character::onDie(bFire);
}

void Enemy::onWin(bool bVillain) {
    // Both may have fallen together: a dead enemy stays down.
    if (isDied())
        return;
    setState(CharState::Idle);
    m_fMoveX = 0;
    if (m_rigidBody)
        m_rigidBody->setVelocity({0, 0});
    // With bVillain set the enemy merely halts: its seek routine goes on and m_bWin stays unset.
    if (bVillain)
        return;
    m_bWin = true;
    stopSeekRoutine();
}

// ---- Contacts ----

void Enemy::collisionEnter(const Collision& collision) {
    if (!isPlaying() || isTrapDied(collision))
        return;
    Object& other = collision.object();
    if (other.tag() == "Bullet") {
        // Whichever of the two contact handlers runs first, a blast or a laser burns and the gun's bullet does not.
        const auto* shot = other.get<Bullet>();
        // A laser passes true and the gun's bullet false; a shot without a Bullet component also
        // counts as not burning.
        onDie(shot && shot->type() != BulletType::Bullet);
        other.setActive(false);
        return;
    }
    if (other.tag() != "Enemy" || !IsAttackEnemy() || m_state == CharState::Attack)
        return;
    auto* rival = other.get<Character>();
    if (!rival)
        return;
    const CharName kind = rival->GetCharName();
    // Unlike the rival list, this does not leave out robots: one that is touched gets attacked
    // though it is never sought.
    if (kind == mCharName || (mCharName == CharName::Mummy && kind == CharName::Zombie))
        return;
    const float direction = G::getDirectionX(position(), other.transform().position());
    stopMove(direction);
    onAttack(direction, *rival);
}

void Enemy::collisionStay(const Collision& collision) {
    liftOverMagma(collision);
}

void Enemy::triggerEnter(Collider& collider) {
    if (!isDied())
        isTriggerTrapDied(collider);
}

} // namespace tw
