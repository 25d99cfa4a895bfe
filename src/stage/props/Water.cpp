/*
 * Runs a drop from enabling, through its bubbling, to its evaporation. Enabling undoes what a
 * death switched off and picks a new size, so one object can serve again. onParticle() re-arms
 * itself by a timer until the drop dies, and onDie() leaves the object active for the steam until
 * onHide() switches it off.
 */
#include "stage/props/Water.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Drawable.h"
#include "engine/render/ParticleSystem.h"
#include "framework/G.h"
#include "framework/GameSnd.h"
#include "stage/Stage.h"
#include "stage/props/PropParts.h"

namespace tw {
namespace {

constexpr float kBubbleWait = 3; // seconds, plus a random part
constexpr float kBubbleRandomMin = 1;
constexpr float kBubbleRandomMax = 20;
constexpr float kFireSoundDelay = 0.7f;

} // namespace

void Water::awake() {
    m_collider = get<CircleCollider>();
    m_renderer = get<Drawable>();
    m_rigidBody = get<Rigidbody>();
    if (m_rigidBody)
        m_fGravityScale = m_rigidBody->gravityScale();
    // Kept as the base because enabled() overwrites the scale; scaling the current value instead
    // would compound with each use.
    m_vec3Scale = transform().localScale();
    m_cStage = Stage::inst;
}

void Water::enabled() {
    // A hide still pending from an earlier death would switch off the new drop.
    cancelInvoke("onHide");
    PropParts::setActive(WaterParticleObject, true);
    if (m_renderer)
        m_renderer->setEnabled(true);
    m_bDie = false;
    onParticle();
    transform().setLocalZ(G::Rand(0.0f, 1.0f));
    const float factor = G::Rand(mWaterScaleMin, mWaterScaleMax);
    transform().setLocalScale(m_vec3Scale * factor);
    if (m_rigidBody) {
        // Gravity follows size: base scale 0.5, factor 1.2 and base gravity 1 give 0.6.
        m_rigidBody->setGravityScale(m_vec3Scale.x * factor * m_fGravityScale);
        m_rigidBody->setSimulated(true);
    }
    if (m_collider)
        m_collider->setEnabled(true);
    // Drops merge into one surface only through the liquid camera, which then stays on until the last drop is gone.
    if (m_cStage)
        m_cStage->SetWaterCamera(true);
}

void Water::disabled() {
    cancelInvoke("onParticle");
}

void Water::onParticle() {
    if (m_bDie)
        return;
    if (WaterParticle)
        WaterParticle->play();
    // The next burst comes between 4 and 23 seconds later.
    invoke("onParticle", kBubbleWait + G::Rand(kBubbleRandomMin, kBubbleRandomMax), [this] { onParticle(); });
}

void Water::onDie() {
    if (m_bDie)
        return;
    PropParts::setActive(WaterParticleObject, false);
    if (m_renderer)
        m_renderer->setEnabled(false);
    if (m_collider)
        m_collider->setEnabled(false);
    if (SmokerParticle)
        SmokerParticle->play();
    m_bDie = true;
    GameSnd::Play("fire1", 1, kFireSoundDelay);
    invoke("onHide", kHideDelay, [this] { onHide(); });
    // Asked after m_bDie is set, so a check that reads IsDie() finds this drop gone.
    if (m_cStage)
        m_cStage->CheckWaterMagma();
}

void Water::onHide() {
    object().setActive(false);
}

} // namespace tw
