/*
 * Runs a bomb from a hard knock to its blast and back to a fresh state for reuse. A collision
 * during play leads to explode(), which lets go of any rope, has the stage scatter shards and
 * leaves the body faded and still. enabled() reverses each of those changes, so anything new that
 * explode() alters needs its counterpart there.
 */
#include "stage/shots/Bomb.h"

#include "engine/anim/Tween.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "framework/GameSnd.h"
#include "stage/Stage.h"
#include "stage/props/PropParts.h"
#include "stage/ropes/Rope.h"

namespace tw {

void Bomb::awake() {
    m_colliderPolygon = get<PolygonCollider>();
    m_srenBomb = get<SpriteRenderer>();
    m_rigidBody = get<Rigidbody>();
    m_linkRope = get<LinkRope>();
    if (!m_linkRope)
        m_linkRope = &object().add<LinkRope>();
}

void Bomb::enabled() {
    m_bSpent = false;
    if (m_colliderPolygon)
        m_colliderPolygon->setEnabled(true);
    if (m_srenBomb) {
        // A fade still running would go on lowering the alpha after the colour is restored, so it
        // is stopped first.
        Tweens::kill(*m_srenBomb);
        m_srenBomb->color = PropParts::kWhite;
    }
    if (m_rigidBody) {
        m_rigidBody->setKind(BodyKind::Dynamic);
        m_rigidBody->setFreezeRotation(false);
    }
    PropParts::setActive(mBombSpark, true);
    PropParts::setActive(mBombEffect, false);
    if (m_linkRope)
        m_linkRope->UnLink();
}

void Bomb::disabled() {
    PropParts::setActive(mBombEffect, false);
}

void Bomb::collisionEnter(const Collision& collision) {
    if (m_bSpent || !Stage::inst || !Stage::inst->isPlaying())
        return;
    // A knock at exactly kKnockSpeed is ignored; 1.01 sets it off.
    if (collision.relativeVelocity.length() <= kKnockSpeed)
        return;
    explode();
}

void Bomb::explode() {
    if (m_bSpent)
        return;
    // Set before anything else, so that a call arriving while the blast is under way returns at
    // once.
    m_bSpent = true;
    PropParts::playParticles(mBombEffect);
    Stage* stage = Stage::inst;
    if (stage && m_rigidBody && m_linkRope && m_linkRope->IsLink())
        stage->CheckRope(*m_rigidBody);
    GameSnd::Play("explode", 1, -1);
    const Vec2 at = transform().position();
    if (stage) {
        if (mBombType == BombType::Big)
            stage->BombExplode(at, kBigShards);
        else if (mBombType == BombType::Small)
            stage->DynamiteExplode(at, kSmallShards);
    }
    PropParts::setActive(mBombSpark, false);
    if (m_colliderPolygon)
        m_colliderPolygon->setEnabled(false);
    if (m_srenBomb)
        Tweens::fade(*m_srenBomb, 0, kFadeSeconds);
    if (m_rigidBody) {
        // A kinematic body keeps whatever velocity it has, so it is zeroed or the spent bomb would
        // drift on.
        m_rigidBody->setVelocity({0, 0});
        m_rigidBody->setKind(BodyKind::Kinematic);
        m_rigidBody->setFreezeRotation(true);
    }
}

} // namespace tw
