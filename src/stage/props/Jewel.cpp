/*
 * Runs a piece of treasure from its random look to being taken or burnt. enabled() restores a
 * fresh piece with a new turn, depth and size; SetJewel() may then choose its sprite by weight. A
 * touch by a living spy removes the piece and credits him. Fire spreads by contact: onDie() marks
 * the piece burnt and restarts its collider shortly after, and the new contacts burn its
 * neighbours, which do the same in turn.
 */
#include "stage/props/Jewel.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/G.h"
#include "framework/GameSnd.h"
#include "stage/Stage.h"
#include "stage/characters/Spy.h"
#include "stage/props/PropParts.h"

namespace tw {
namespace {

constexpr float kSparkleWait = 5; // seconds, plus a random part
constexpr float kSparkleRandomMin = 5;
constexpr float kSparkleRandomMax = 50;
/// After catching fire the collider restarts, so that what already touches it
/// is told again.
constexpr float kRestartColliderDelay = 0.03f;
constexpr float kFireSoundDelay = 0.7f;
constexpr float kPickSoundDelay = 0.3f;
/// Gold coins of the stage's decoration: never taken by touch.
constexpr std::string_view kDecorGold = "item_gold";

} // namespace

bool Jewel::IsDecoration() const {
    return name() == kDecorGold;
}

const std::string& JewelListScrObj::GetSprite() const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string none;
    int total = 0;
    for (const JewelProbability& entry : JewelList)
        total += std::max(entry.Probability, 0);
    if (total <= 0)
        return none;
    int draw = G::Rand(total, -1);
    // Walks from the back, taking each share off the draw. With weights 3, 3, 3, 2 a draw of 4
    // passes the last entry (4 - 2 = 2) and lands in the third, since 2 < 3.
    for (auto it = JewelList.rbegin(); it != JewelList.rend(); ++it) {
        const int share = std::max(it->Probability, 0);
        if (draw < share)
            return it->JewelSprite;
        draw -= share;
    }
    return none;
}

void Jewel::awake() {
    m_spriteRenderer = get<SpriteRenderer>();
    m_collider = get<CircleCollider>();
    m_rigidBody = get<Rigidbody>();
    if (m_rigidBody)
        m_fGravityScale = m_rigidBody->gravityScale();
    m_vec3Scale = transform().localScale();
    if (ShineParticle)
        m_particle = ShineParticle->get<ParticleSystem>();
}

void Jewel::enabled() {
    PropParts::setActive(ShineParticle, true);
    PropParts::setActive(BurnParticle, false);
    transform().setLocalRotation(G::Rand(0.0f, 360.0f));
    if (m_collider)
        m_collider->setEnabled(true);
    if (m_spriteRenderer)
        m_spriteRenderer->color = PropParts::kWhite;
    // Must come before onParticle(), which does nothing for a burnt piece; the flag is also true
    // before the first enable.
    m_bDie = false;
    onParticle();
    transform().setLocalZ(G::Rand(0.0f, 1.0f));
    const float factor = G::Rand(mJewelScaleMin, mJewelScaleMax);
    transform().setLocalScale(m_vec3Scale * factor);
    if (m_rigidBody) {
        // Gravity follows size: with a base scale of 1, a factor of 0.9 gives 0.9 of the
        // template's gravity.
        m_rigidBody->setGravityScale(m_vec3Scale.x * factor * m_fGravityScale);
        m_rigidBody->setSimulated(true);
    }
    // SetJewel() has to be called after enabling, or its mark of a safe's piece is lost here.
    m_bSafe = false;
}

void Jewel::disabled() {
    cancelInvoke("onParticle");
    cancelInvoke("onRestartCollider");
}

void Jewel::onParticle() {
    if (m_bDie)
        return;
    if (m_particle)
        m_particle->play();
    invoke("onParticle", kSparkleWait + G::Rand(kSparkleRandomMin, kSparkleRandomMax), [this] { onParticle(); });
}

void Jewel::SetJewel(bool bSafe, TreasureType kind) {
    m_bSafe = bSafe;
    // The enum value is the index, so the lists must stand in the order of TreasureType.
    const JewelListScrObj* list = TreasureList[static_cast<std::size_t>(kind)];
    if (!list || !m_spriteRenderer)
        return;
    if (const std::string& sprite = list->GetSprite(); !sprite.empty())
        m_spriteRenderer->sprite = Sprite::find(sprite);
}

void Jewel::onDie() {
    if (m_bDie)
        return;
    PropParts::setActive(ShineParticle, false);
    PropParts::setActive(BurnParticle, true);
    if (m_particle)
        m_particle->stop();
    if (m_spriteRenderer)
        m_spriteRenderer->color = PropParts::kBurnt;
    // The restart waits for a timer because onDie() can itself run inside a collision callback.
    invoke("onRestartCollider", kRestartColliderDelay, [this] { onRestartCollider(); });
    GameSnd::Play("fire1", 1, kFireSoundDelay);
    // Loss of a safe's spilled piece is not reported to the stage; loss of any other piece is.
    if (!m_bSafe && Stage::inst)
        Stage::inst->onDieSpy(false, true);
    m_bDie = true;
}

void Jewel::onRestartCollider() {
    if (!m_collider)
        return;
    m_collider->setEnabled(false);
    m_collider->setEnabled(true);
}

void Jewel::collisionEnter(const Collision& collision) {
    Object& other = collision.object();
    if (other.tag() == "Jewel") {
        // An unburnt piece does nothing here; the burning one of the pair passes the fire on.
        if (m_bDie)
            if (auto* jewel = other.getInParent<Jewel>())
                jewel->onDie();
        return;
    }
    if (other.tag() != "Enemy" && other.tag() != "Spy")
        return;
    if (name() == kDecorGold || m_bDie)
        return;
    Spy* spy = other.getInParent<Spy>();
    if (!spy || spy->isDied())
        return;
    GameSnd::Play("spy_jewel", 1, kPickSoundDelay);
    // Leaving the stage also runs disabled(), which cancels the glint timer before the spy is
    // credited.
    object().setActive(false);
    spy->GetJewel();
}

} // namespace tw
