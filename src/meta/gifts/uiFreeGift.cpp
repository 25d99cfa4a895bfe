#include "meta/gifts/uiFreeGift.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/anim/Tween.h"
#include "engine/scene/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/G.h"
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

namespace tw {
namespace {

int slotGold(Object& slot) {
    Object* label = slot.find("Text");
    Text* text = label ? label->get<Text>() : nullptr;
    if (!text || text->text.find_first_of("0123456789") == std::string::npos)
        return 0;
    return G::toNum(text->text);
}

/// The gift screen of the controller: the one the home and result screens ask.
uiFreeGift* screen() {
    return Main::inst ? Main::inst->mFreeGiftUI : nullptr;
}

} // namespace

void uiFreeGift::onCreate() {
    m_cMain = Main::inst;
    if (mGetClaim) {
        mGetClaim->onReward = [this] { OnRewardAd(); };
        mGetClaim->onLoaded = [this] { setEnableGetButton(isFreeGift()); };
    }
}

bool uiFreeGift::isFreeGift() {
    vqDB* db = Player::DB;
    const uiFreeGift* gift = screen();
    if (!db || !gift)
        return false;
    const std::string today = G::GetDate();
    if (db->GetString("FreeGift_Date", "") == today)
        return gift->claimed() < gift->slots();
    db->AddInt("FreeGift_Day", 1);
    db->SetInt("FreeGift_Cnt", 0);
    db->SetString("FreeGift_Date", today);
    return true;
}

int uiFreeGift::claimed() const {
    // A damaged entry is kept within the slots.
    const int stored = Player::DB ? Player::DB->GetInt("FreeGift_Cnt", 0) : 0;
    return std::clamp(stored, 0, slots());
}

void uiFreeGift::setEnableGetButton(bool enable) {
    if (!mGetClaim)
        return;
    mGetClaim->setEnable(enable);
    const bool full = claimed() >= slots();
    // Nothing is awaited once the row is full: no spinner then.
    if (!enable && full)
        mGetClaim->stopWaiting();
    // While an ad loads, the grey cover hides the words under the spinner; once the day's gifts are all taken it
    // lies under them, so that the button shows itself off rather than as a blank grey bar.
    if (Object* cover = mGetClaim->DisableImage) {
        if (full) {
            cover->setAsFirstSibling();
        } else {
            cover->setAsLastSibling();
            if (mGetClaim->LoadingImage)
                mGetClaim->LoadingImage->setAsLastSibling();
        }
    }
}

void uiFreeGift::CheckGoldGetButton() {
    // The daily test, and so the day's reset, runs only once an ad can be watched.
    setEnableGetButton(RewardedAdClaim::isLoaded() && isFreeGift());
}

void uiFreeGift::layoutSlots(int count) {
    for (int i = 0; i < slots(); ++i)
        if (Object* check = mSlotList[static_cast<std::size_t>(i)]->find("check")) {
            Tweens::kill(*check);
            check->transform().setLocalScale(1.0f);
            check->setActive(i < count);
        }
    if (mGetGiftCntText) {
        std::string& text = mGetGiftCntText->text;
        text = std::to_string(count) + (text.empty() ? std::string() : text.substr(1));
    }
    if (mOfferText)
        mOfferText->setActive(count < slots());
    if (mDoneText)
        mDoneText->setActive(count >= slots());
    m_nRewardCnt = count;
}

void uiFreeGift::Open() {
    if (isVisible())
        return;
    show();
    popups::breadcrumb("uiFreeGift::Open");
    popups::popIn(object());
    CheckGoldGetButton();
    const int count = claimed();
    if (count != m_nRewardCnt)
        layoutSlots(count);
    if (mFillBar) {
        Tweens::kill(*mFillBar);
        mFillBar->transform().setLocalScale({static_cast<float>(m_nRewardCnt), 1});
    }
    if (mGirl)
        mGirl->setAnimation(0, "idle", true);
    if (mGetClaim)
        mGetClaim->clearFlags();
}

void uiFreeGift::OnClickFreeGift() {
    setEnableGetButton(false);
    if (isFreeGift() && RewardedAdClaim::isLoaded() && mGetClaim)
        mGetClaim->claim();
}

void uiFreeGift::OnRewardAd() {
    if (!isVisible())
        return;
    const int c = claimed();
    if (c >= slots())
        return;
    const int amount = slotGold(*mSlotList[static_cast<std::size_t>(c)]);
    // The slot is earned with its ad: it is credited and counted now, and what follows only shows it, so that
    // closing the popup or the game before the coins land loses nothing.
    if (Player::inst)
        Player::inst->AddGold(amount, false);
    if (Player::DB)
        Player::DB->SetInt("FreeGift_Cnt", c + 1);
    if (m_cMain) {
        m_cMain->EventLog("Free_gift_" + std::to_string(amount));
        if (m_cMain->IsLobby())
            m_cMain->StageLog("lb" + std::to_string(c + 24), 1);
        else if (Stage::inst)
            Stage::inst->StageLog("rs" + std::to_string(c + 2), 1);
    }
    if (c + 1 >= slots())
        setEnableGetButton(false);
    if (!mFillBar) {
        showSlotPaid(c, amount);
        return;
    }
    Tweens::kill(*mFillBar);
    Tweens::scaleX(*mFillBar, static_cast<float>(c + 1), kFillSeconds)
        .ease(Ease::InCubic)
        .onComplete([this, c, amount] { showSlotPaid(c, amount); });
}

void uiFreeGift::showSlotPaid(int slot, int amount) {
    Object& shown = *mSlotList[static_cast<std::size_t>(slot)];
    if (mGoldInfo && mGoldInfo->mGoldImage && amount > 0)
        mGoldInfo->AddGold(shown.transform().position(), -amount);
    if (Object* check = shown.find("check")) {
        check->setActive(true);
        check->transform().setLocalScale(kCheckPopScale);
        Tweens::scale(*check, 1.0f, kCheckPopSeconds).ease(Ease::OutBack);
    }
    layoutSlots(slot + 1);
    if (mGirl) {
        mGirl->setAnimation(0, "idle", false);
        mGirl->addAnimation(0, "adafter", false);
        mGirl->addAnimation(0, "idle", true);
    }
    GameSnd::Play("gold");
}

void uiFreeGift::OnClose() {
    GameSnd::Play("click");
    Close();
}

void uiFreeGift::Close() {
    if (!isVisible())
        return;
    popups::breadcrumb("uiFreeGift::Close");
    if (mGetClaim && mGetClaim->LoadingImage)
        popups::stopSpinning(*mGetClaim->LoadingImage);
    // A slot still filling is shown whole at the next opening; it was paid already.
    if (mFillBar)
        Tweens::kill(*mFillBar);
    hide();
    if (Player::inst)
        Player::inst->ChangeGold();
    if (m_cMain && m_cMain->StartUI)
        m_cMain->StartUI->CheckFreeGift();
    if (m_cMain && m_cMain->i_uiResult)
        m_cMain->i_uiResult->CheckFreeGift();
    if (m_cMain)
        m_cMain->CheckAutoPopup();
}

} // namespace tw
