#include "meta/gifts/uiGoldBag.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/GameSnd.h"
#include "framework/effects/LoopEffects.h"
#include "framework/vqDB.h"
#include "meta/RewardedAdClaim.h"
#include "shell/Main.h"
#include "shell/Player.h"
#include "shell/counters/btnGold.h"
#include "shell/home/uiStart.h"
#include "shell/popups/PopupKit.h"
#include "stage/Stage.h"
#include "stage/ui/uiResult.h"

#include <algorithm>

#include <fmt/format.h>

namespace tw {

void uiGoldBag::onCreate() {
    m_cMain = Main::inst;
    if (mGetClaim) {
        mGetClaim->onReward = [this] { OnRewardAd(); };
        // A press without a loaded ad leaves the button off until the bag is shown again.
        mGetClaim->onLoaded = [] {};
    }
}

int uiGoldBag::max() const {
    return std::max(1, m_cMain ? m_cMain->GoldBagMaxGold : Main::kGoldBagMaxGold);
}

void uiGoldBag::setEnableGetButton(bool enable) {
    // The spinner turns over a button that can be pressed while no ad is loaded. A press without one leaves the
    // button off, and without the spinner, until the bag is shown again: the bag does not hear "Loaded".
    if (mGetClaim)
        mGetClaim->setEnable(enable);
}

void uiGoldBag::Open() {
    if (isVisible())
        return;
    show();
    popups::breadcrumb("uiGoldBag::Open");
    popups::popIn(object());
    cancelInvoke("OpenGoldBag");
    const int bag = Player::DB ? Player::DB->GetInt("GoldBag", 0) : 0;
    const int v = std::clamp(bag, 0, max());
    const bool full = v >= max();
    if (mGoldBagBar) {
        mGoldBagBar->setActive(v > 0);
        RectTransform::of(*mGoldBagBar).setWidth(static_cast<float>(v) / static_cast<float>(max()) * kBarWidth);
    }
    if (mGoldBagText)
        mGoldBagText->text = fmt::format("{}/{}", v, max());
    if (mCheckImage)
        mCheckImage->setActive(full);
    setEnableGetButton(full);
    if (mHolder)
        mHolder->setAnimation(0, full ? "happy" : "idle_case", true);
    if (mGetClaim)
        mGetClaim->clearFlags();
}

void uiGoldBag::OnClickOpenGoldBag() {
    setEnableGetButton(false);
    if (mGetClaim)
        mGetClaim->claim();
}

void uiGoldBag::OnRewardAd() {
    // The bag is paid as it is emptied, with its ad: closing the popup or the game before its coins fly loses
    // nothing, and a bag once emptied cannot pay twice.
    const int pay = max();
    if (Player::DB) {
        if (Player::DB->GetInt("GoldBag", 0) < pay)
            return;
        Player::DB->SetInt("GoldBag", 0);
        Player::DB->AddInt("GoldBag_Cnt", 1);
    }
    if (Player::inst)
        Player::inst->AddGold(pay, false);
    // Empty now: the button waits for wins, not for an ad.
    setEnableGetButton(false);
    invoke("OpenGoldBag", kOpenDelaySeconds, [this] { OpenGoldBag(); });
    if (m_cMain) {
        if (m_cMain->i_uiResult && m_cMain->i_uiResult->isVisible())
            m_cMain->i_uiResult->CheckGoldBag();
        else if (m_cMain->StartUI)
            m_cMain->StartUI->CheckGoldBag();
        m_cMain->EventLog("Mystery_case");
        if (m_cMain->IsLobby())
            m_cMain->StageLog("lb18", 1);
        else if (Stage::inst)
            Stage::inst->StageLog("rs1", 1);
    }
}

void uiGoldBag::OpenGoldBag() {
    if (!mHolder) {
        showEmpty();
        return;
    }
    auto entry = mHolder->setAnimation(0, "idle_case_open", true);
    mHolder->addAnimation(0, "idle_case", true);
    if (!entry)
        return;
    entry->onEvent = [this](auto&, const EventData& event) {
        if (event.name == "caseopen") {
            GameSnd::Play("bag_open");
            // Already credited: a negative amount only flies.
            if (mGoldInfo && mGoldInfo->mGoldImage)
                mGoldInfo->AddGold(mHolder->object().transform().position() + Vec2{kCoinsRight, 0}, -max());
        } else if (event.name == "caseclose") {
            GameSnd::Play("bag_close");
            showEmpty();
        }
    };
}

void uiGoldBag::showEmpty() {
    if (mCheckImage)
        mCheckImage->setActive(false);
    if (mGoldBagText)
        mGoldBagText->text = fmt::format("0/{}", max());
    if (mGoldBagBar)
        mGoldBagBar->setActive(false);
}

void uiGoldBag::OnClose() {
    GameSnd::Play("click");
    Close();
}

void uiGoldBag::Close() {
    if (!isVisible())
        return;
    popups::breadcrumb("uiGoldBag::Close");
    cancelInvoke("OpenGoldBag");
    hide();
    // Coins still in the bag or in flight die with the popup: the counters hear of the Gold now.
    if (Player::inst)
        Player::inst->ChangeGold();
    if (m_cMain)
        m_cMain->CheckAutoPopup();
}

} // namespace tw
