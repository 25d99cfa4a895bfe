/*
 * Carries a pooled item through its states: closed, briefly marked as being opened, open, and
 * dead. enabled() cancels the hiding and fading of the last use and then runs Close(), which
 * resets looks, flags and body. A spy's approach goes through SetOpen(), whose timer undoes the
 * mark unless Open() cancels it first. onDie() burns or spoils the item and tells the stage. Door,
 * at the end, swaps two looks.
 */
#include "stage/props/Item.h"

#include "engine/anim/Tween.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/G.h"
#include "framework/GameSnd.h"
#include "stage/Stage.h"
#include "stage/props/PropParts.h"

namespace tw {
namespace {

constexpr float kSparkleWait = 3; // seconds, plus a random part
constexpr float kSparkleRandomMin = 1;
constexpr float kSparkleRandomMax = 5;
constexpr float kBombHideDelay = 0.5f;  // seconds the explosion shows before the item goes
constexpr float kFireSoundDelay = 0.7f; // re-trigger delay of "fire1", seconds

const char* reSeekTag(Item::ItemName kind) {
    switch (kind) {
    case Item::ItemName::Safe: return "Safe";
    case Item::ItemName::Key: return "Key";
    case Item::ItemName::Bag: return "Bag";
    default: return nullptr;
    }
}

} // namespace

void Item::onCreate() {
    if (m_rigidBody)
        return;
    m_gobjFire = object().find("Fire");
    m_rigidBody = get<Rigidbody>();
    if (m_rigidBody)
        m_fGravityScale = m_rigidBody->gravityScale();
    m_vec3Scale = transform().localScale();
    m_bOpen = true;
    m_cStage = Stage::inst;
}

SpriteRenderer* Item::openLook() const {
    return mOpenSprite ? mOpenSprite->getInChildren<SpriteRenderer>(true) : nullptr;
}

void Item::enabled() {
    // What the last use left running would otherwise take this one off the stage.
    cancelInvoke("HideItem");
    if (SpriteRenderer* fading = openLook())
        Tweens::kill(*fading);
    m_cRope = {};
    // Close() returns at once while this flag is false, so it is raised here to force the whole
    // reset, even for an item that was already closed.
    m_bOpen = true;
    if (mShineParticle)
        onParticle();
    PropParts::setActive(mBombSpark, false);
    Close();
}

void Item::disabled() {
    cancelInvoke("onParticle");
    PropParts::stopParticles(mShineParticle);
    transform().setLocalScale(m_vec3Scale);
}

void Item::onParticle() {
    if (m_bDie || !mShineParticle)
        return;
    PropParts::playParticles(mShineParticle);
    invoke("onParticle", kSparkleWait + G::Rand(kSparkleRandomMin, kSparkleRandomMax), [this] { onParticle(); });
}

void Item::Close() {
    if (!m_bOpen)
        return;
    if (m_gobjFire) {
        m_gobjFire->setActive(false);
        PropParts::stopParticles(m_gobjFire);
    }
    PropParts::setActive(mCloseSprite, true);
    m_bDie = false;
    m_bFirstFind = false;
    PropParts::tint(mCloseSprite, PropParts::kWhite);
    // White has full alpha, so this undoes both the burnt tint and the fade that fadeHide() left
    // on the open look.
    PropParts::tint(mOpenSprite, PropParts::kWhite);
    if (!isKey())
        PropParts::setActive(mOpenSprite, false);
    if (m_rigidBody) {
        m_rigidBody->setSimulated(true);
        m_rigidBody->setGravityScale(m_fGravityScale);
    }
    m_bOpen = false;
}

std::string Item::Open() {
    if (!isKey())
        PropParts::setActive(mCloseSprite, false);
    PropParts::setActive(mOpenSprite, true);
    m_bOpen = true;
    // Otherwise the timer from SetOpen() would mark the opened item closed again, and IsSeek()
    // could offer it a second time.
    cancelInvoke("SetClose");
    return m_items;
}

void Item::SetOpen() {
    m_bOpen = true;
    invoke("SetClose", kSetCloseDelay, [this] { SetClose(); });
}

void Item::SetClose() {
    m_bOpen = false;
    // Gives back the simulation that SetByPass() may have switched off.
    if (m_rigidBody)
        m_rigidBody->setSimulated(true);
}

bool Item::IsVisible() const {
    return object().activeInHierarchy();
}

bool Item::IsGround() const {
    // Without a simulated body there is no motion to wait for, so the item counts as resting.
    if (!m_rigidBody || !m_rigidBody->isSimulated())
        return true;
    // Hanging still is not lying on the ground: a roped item stays unsought whatever its speed.
    if (IsLinkRope())
        return false;
    return m_rigidBody->velocity().length() <= kRestSpeed;
}

void Item::SetByPass() {
    if (!IsLinkRope() && m_rigidBody)
        m_rigidBody->setSimulated(false);
}

void Item::fadeHide() {
    SpriteRenderer* sprite = openLook();
    // With no open sprite there is nothing to fade, so the item goes at once instead of waiting
    // for a tween.
    if (!sprite) {
        object().setActive(false);
        return;
    }
    Tweens::fade(*sprite, 0, FadeSpeedTime).ease(FadeEase).onComplete([this] { object().setActive(false); });
}

void Item::onDie(bool bFire, bool bSpy) {
    // Death takes effect once per use; Close() clears the mark.
    if (m_bDie)
        return;
    if (IsLinkRope() && m_rigidBody && m_cStage)
        m_cStage->CheckRope(*m_rigidBody);
    // A bomb goes off for burning and spoiling alike, and the item stays active for 0.5 s so that
    // the blast, its child, can be seen.
    if (mBomb && mBombSpark) {
        GameSnd::Play("explode");
        mBombSpark->setActive(true);
        invoke("HideItem", kBombHideDelay, [this] { HideItem(); });
    }
    if (bFire) {
        PropParts::playParticles(m_gobjFire);
        PropParts::tint(mCloseSprite, PropParts::kBurnt);
        if (m_cStage) {
            if (bSpy && mIsDieFail)
                m_cStage->onDieSpy(false, true);
            // Coins and doors have no tag here, so their burning sends no spy looking anew.
            if (const char* tag = reSeekTag(mItemName))
                m_cStage->SpyReSeek(tag);
        }
        GameSnd::Play("fire1", 1, kFireSoundDelay);
    }
    m_bDie = true;
}

void Item::HideItem() {
    object().setActive(false);
}

void Door::open() {
    if (CloseSprite)
        CloseSprite->setActive(false);
    if (OpenSprite)
        OpenSprite->setActive(true);
}

void Door::close() {
    if (CloseSprite)
        CloseSprite->setActive(true);
    if (OpenSprite)
        OpenSprite->setActive(false);
}

} // namespace tw
