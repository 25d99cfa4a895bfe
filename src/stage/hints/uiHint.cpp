/*
 * Runs the window that sells a look at the stage's hint. Open refreshes the ad button and the
 * price, then one of two paths follows: the pay button spends an owned hint or Gold at once, while
 * the ad button starts a claim that comes back through OnRewardAdOk. Both paths close the window
 * and end in ShowHint.
 */
#include "stage/hints/uiHint.h"

#include "engine/scene/Object.h"
#include "engine/ui/Text.h"
#include "framework/G.h"
#include "framework/GameSnd.h"
#include "framework/vqDB.h"
#include "meta/RewardedAdClaim.h"
#include "shell/Main.h"
#include "shell/Player.h"
#include "shell/popups/PopupKit.h"
#include "stage/Stage.h"
#include "stage/ui/uiGame.h"

#include <string>

namespace tw {

void uiHint::onCreate() {
    // The price is read before CheckItem first writes to this label, because from then on it may
    // show the number of owned hints instead.
    if (mHintGoldText)
        m_nHintGold = G::toNum(mHintGoldText->text);
    if (mHintAd)
        mHintAd->onReward = [this] { OnRewardAdOk(); };
}

void uiHint::Open() {
    if (isVisible())
        return;
    show();
    popups::breadcrumb("uiHint::Open");
    popups::popIn(object());
    if (mHintAd) {
        mHintAd->clearFlags();
        mHintAd->setEnable(RewardedAdClaim::isLoaded());
    }
    CheckItem();
}

void uiHint::Close() {
    if (!isVisible())
        return;
    popups::breadcrumb("uiHint::Close");
    hide();
}

void uiHint::OnClose() {
    GameSnd::Play("click");
    Close();
}

// One label serves two meanings, told apart by the icon: with 3 hints owned it shows 3 beside the
// hint icon, with none it shows the price beside the gold icon.
void uiHint::CheckItem() {
    const int owned = Player::inst ? Player::inst->GetItem("Hint") : 0;
    if (mHintImage)
        mHintImage->setActive(owned > 0);
    if (mGoldImage)
        mGoldImage->setActive(owned <= 0);
    if (mHintGoldText)
        mHintGoldText->text = std::to_string(owned > 0 ? owned : m_nHintGold);
}

void uiHint::OnClickGoldHint() {
    Player* player = Player::inst;
    if (!player)
        return;
    std::string code;
    // An owned hint is always spent before Gold.
    if (player->GetItem("Hint") > 0) {
        GameSnd::Play("click");
        player->AddItem("Hint", -1, true);
        if (Stage::inst && Stage::inst->mGameUI)
            Stage::inst->mGameUI->RefreshHintNum();
        code = "ig1";
    } else {
        // The gold shop has opened in its place.
        if (!player->UseGold(m_nHintGold))
            return;
        code = "ig2";
    }
    if (Stage::inst)
        Stage::inst->StageLog(code, 1);
    OnClose();
    ShowHint();
}

void uiHint::OnClickAdHint() {
    GameSnd::Play("click");
    if (mHintAd)
        mHintAd->claim();
}

void uiHint::OnRewardAdOk() {
    // A reward that comes in after the window has closed unlocks nothing.
    if (!isVisible())
        return;
    if (Main::inst)
        Main::inst->EventLog("Hint");
    if (Stage::inst)
        Stage::inst->StageLog("ig3", 1);
    Close();
    ShowHint();
}

void uiHint::ShowHint() {
    Stage* stage = Stage::inst;
    if (!stage)
        return;
    stage->StageLog("ig4", 1);
    // One key holds one stage number, so a hint taken on another stage replaces the earlier one.
    // It is written before CheckHint runs.
    if (Player::DB)
        Player::DB->SetInt("hint_stage", stage->getStageNo());
    stage->CheckHint();
}

} // namespace tw
