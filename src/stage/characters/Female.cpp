/*
 * Runs the rescued woman's side of a stage, from a guard's touch or a trap to her death, or from
 * the rescue to her cheering. A touch goes through the enemy's onAttack; if that accepts, a short
 * timer leads to onEatenStick and on to onDie, which reports the loss to the stage. The rescuing
 * spy calls onWin, which starts a second timer for onWinOk. Died and won states guard these entry
 * points, so late or repeated calls change nothing.
 */
#include "stage/characters/Female.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "framework/G.h"
#include "framework/GameSnd.h"
#include "stage/Stage.h"
#include "stage/characters/Spy.h"

namespace tw {

void Female::awake() {
    m_collider = get<CircleCollider>();
    onCreate("female");
}

void Female::enabled() {
    onEnable();
    if (m_collider)
        m_collider->setEnabled(true);
    SetSortingLayerName("Character");
}

// A blow still pending is cancelled, so it cannot strike after she has been switched off.
void Female::disabled() {
    onDisable();
    cancelInvoke("onDie2");
    cancelInvoke("onEatenStick");
}

void Female::onStartStage() {
    if (m_collider)
        m_collider->setEnabled(true);
}

void Female::SetSkin(std::string_view name) {
    if (!m_anim)
        return;
    if (!m_anim->setSkin(name)) {
        log::warning("Female::SetSkin: no skin \"{}\"; wearing {}", name, kDefaultSkin);
        m_anim->setSkin(kDefaultSkin);
    }
}

void Female::collisionEnter(const Collision& collision) {
    if (isDied() || isTrapDied(collision))
        return;
    Object& other = collision.object();
    if (other.tag() != "Enemy" || other.get<Spy>() || m_bEatenStick)
        return;
    // The villain is harmless to her; a guard stops her and attacks.
    stopMove(transform().localScale().x);
    auto* enemy = other.get<Character>();
    if (!enemy)
        return;
    const float direction = G::getDirectionX(other.transform().position(), position());
    if (!enemy->onAttack(direction, *this))
        return;
    // Set after the attack is accepted: a refused attack leaves her open to the next touch, while
    // an accepted one starts a single timer.
    m_bEatenStick = true;
    invoke("onEatenStick", kEatenDelaySeconds, [this] { onEatenStick(); });
}

void Female::triggerEnter(Collider& collider) {
    isTriggerTrapDied(collider);
}

void Female::onEatenStick() {
    if (isDied())
        return;
    GameSnd::Play("enemy_attack");
    if (stage()) {
        stage()->SetFocusTarget(&object(), 0);
        stage()->setFail(true);
    }
    onDie(false);
}

void Female::onDie(bool bFire) {
    if (isDied())
        return;
    Character::onDie(bFire);
    if (m_collider)
        m_collider->setEnabled(false);
    if (stage())
        stage()->onDieSpy(false, true);
}

void Female::onWin() {
    if (isDied() || m_bWin)
        return;
    if (m_rigidBody)
        m_rigidBody->setVelocity({0, 0});
    m_bWin = true;
    invoke("onWinOk", kWinCheerDelaySeconds, [this] { onWinOk(); });
}

void Female::onWinOk() {
    setState(CharState::Happy3);
}

} // namespace tw
