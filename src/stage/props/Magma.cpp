/*
 * Switches a drop between molten magma and rock and decides what its touch does in either state.
 * enabled() makes it molten again with a random size. Water or a touching rock sends it through
 * setMagma(false), which swaps looks, steams, and restarts the collider with the rock's grip. That
 * restart makes contacts begin anew, so molten neighbours now meet a rock and cool too, and the
 * change runs through a pool drop by drop.
 */
#include "stage/props/Magma.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LiquidDrop.h"
#include "engine/render/ParticleSystem.h"
#include "framework/G.h"
#include "stage/Stage.h"
#include "stage/characters/Character.h"
#include "stage/props/Item.h"
#include "stage/props/Jewel.h"
#include "stage/props/PropParts.h"
#include "stage/props/Treasure.h"
#include "stage/props/Water.h"

namespace tw {
namespace {

constexpr float kRestartColliderDelay = 0.03f; // seconds
constexpr float kFireMinSeconds = 0.2f;        // the steam of cooling lasts this long at least
constexpr float kFireMaxSeconds = 2;

bool isFigure(const std::string& tag) {
    return tag == "Spy" || tag == "Enemy" || tag == "Turret" || tag == "Female";
}

} // namespace

void Magma::awake() {
    m_collider = get<CircleCollider>();
    m_rigidBody = get<Rigidbody>();
    if (m_rigidBody)
        m_fGravityScale = m_rigidBody->gravityScale();
    m_vec3Scale = transform().localScale();
    m_cStage = Stage::inst;
}

void Magma::enabled() {
    // Also clears the rock state left by an earlier use; the slick material and velocity below are
    // restored for the same reason.
    setMagma(true);
    if (m_collider)
        m_collider->setMaterial(PHatWater);
    PropParts::setActive(FireParticle, false);
    PropParts::setActive(MagmaParticle, true);
    transform().setLocalZ(G::Rand(0.0f, 1.0f));
    const float factor = G::Rand(mMagmaScaleMin, mMagmaScaleMax);
    transform().setLocalScale(m_vec3Scale * factor);
    if (m_rigidBody) {
        m_rigidBody->setGravityScale(m_vec3Scale.x * factor * m_fGravityScale);
        m_rigidBody->setVelocity({});
        m_rigidBody->setSimulated(true);
    }
    if (m_collider)
        m_collider->setEnabled(true);
}

void Magma::disabled() {
    // A timer left over would give the rock's grip to a drop that had been enabled again as magma.
    cancelInvoke("onRestartCollider");
}

void Magma::setMagma(bool bMagma) {
    PropParts::setActive(MagmaSprite, bMagma);
    PropParts::setActive(RockSprite, !bMagma);
    // True just for the change from magma to rock. A repeated call stops below, so the gravity
    // rate is applied once: 1 becomes 1.5 at a rate of 1.5, not 2.25.
    const bool turnsToRock = !bMagma && !m_bRock;
    // Set before the stage is called, so that CheckWaterMagma() already finds this drop to be
    // rock.
    m_bRock = !bMagma;
    if (!turnsToRock)
        return;
    if (m_cStage)
        m_cStage->CheckWaterMagma();
    PropParts::setActive(MagmaParticle, false);
    if (FireParticle) {
        FireParticle->setActive(true);
        if (auto* fire = FireParticle->get<ParticleSystem>()) {
            // The system is halted before its duration is drawn anew, then played once without
            // looping.
            fire->stop();
            fire->settings.duration = G::Rand(kFireMinSeconds, kFireMaxSeconds);
            fire->settings.loop = false;
            fire->play();
        }
    }
    invoke("onRestartCollider", kRestartColliderDelay, [this] { onRestartCollider(); });
    if (m_rigidBody)
        m_rigidBody->setGravityScale(m_rigidBody->gravityScale() * mRockScaleRate);
}

void Magma::onRestartCollider() {
    if (!m_collider)
        return;
    m_collider->setEnabled(false);
    // The material changes while the collider is off, and the contacts made on switching it back
    // on use the rock's grip.
    m_collider->setMaterial(PHatCoin);
    m_collider->setEnabled(true);
}

void Magma::collisionEnter(const Collision& collision) {
    Object& other = collision.object();
    const std::string& tag = other.tag();
    // Water is used up by rock as well as by magma; only magma changes in return.
    if (tag == "Water") {
        if (auto* water = other.getInParent<Water>())
            water->onDie();
        if (!m_bRock)
            setMagma(false);
        return;
    }
    // A rock falling at 6 m/s onto a standing figure gives 0 - (-6) = 6, which reaches 5 and
    // kills. A figure falling at 6 m/s onto a resting rock gives -6 and lives.
    if (m_bRock) {
        // The figure's speed less the rock's: upward when the rock falls onto it (or it leaps up into the rock),
        // downward when it falls onto the rock.
        if (isFigure(tag) && collision.relativeVelocity.y >= kCrushSpeed)
            if (auto* figure = other.getInParent<Character>())
                figure->onDie(false);
        return;
    }
    if (tag == "Safe" || tag == "Key" || tag == "Bag") {
        if (auto* item = other.getInParent<Item>())
            item->onDie(true, true);
    } else if (tag == "Coin") {
        // A coin is spoilt without flames: bFire is false.
        if (auto* item = other.getInParent<Item>())
            item->onDie(false, true);
    } else if (tag == "Treasure") {
        if (auto* chest = other.getInParent<Treasure>())
            chest->onDie(true);
    } else if (tag == "Jewel") {
        if (auto* jewel = other.getInParent<Jewel>())
            jewel->onDie();
    } else if (tag == "Magma") {
        // Two molten drops leave each other alone; the other one must already be rock.
        if (auto* magma = other.getInParent<Magma>(); magma && magma->IsRock())
            setMagma(false);
    } else if (isFigure(tag)) {
        if (auto* figure = other.getInParent<Character>())
            figure->onDie(true);
    }
}

} // namespace tw
