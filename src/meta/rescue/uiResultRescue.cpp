/*
 * Runs the rescue reward popup from Open to its payout. Open dresses the spy and readies the ad
 * button; then either OnClickReward credits the list with a factor of 1, or a finished ad reaches
 * OnRewardAd and credits it with 2. Both close the popup before crediting and ignore calls while
 * it is hidden, so one opening pays by one route.
 */
#include "meta/rescue/uiResultRescue.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/scene/Object.h"
#include "framework/GameSnd.h"
#include "framework/effects/LoopEffects.h"
#include "meta/RewardedAdClaim.h"
#include "shell/Main.h"
#include "shell/Player.h"
#include "shell/home/uiStart.h"
#include "shell/popups/PopupKit.h"

namespace tw {
namespace {

void credit(const std::string& items, int bonus) {
    if (Main::inst && Main::inst->StartUI)
        Main::inst->StartUI->RewardFemaleRescueReady(items, bonus);
}

} // namespace

void uiResultRescue::onCreate() {
    if (AdRewardClaim) {
        AdRewardClaim->onReward = [this] { OnRewardAd(); };
        AdRewardClaim->onLoaded = [this] { setEnableButton(true); };
    }
}

void uiResultRescue::setEnableButton(bool enable) {
    if (AdRewardClaim)
        AdRewardClaim->setEnable(enable);
}

void uiResultRescue::Open() {
    show();
    popups::breadcrumb("uiResultRescue::Open");
    popups::popIn(object());
    if (mSpy && Player::inst) {
        Player::inst->SetSkin(*mSpy);
        Player::inst->PlayCeremony(std::nullopt, *mSpy, true);
    }
    if (RewardUI)
        RewardUI->setActive(true);
    // The button starts enabled only if an ad is ready; otherwise onLoaded enables it later.
    setEnableButton(RewardedAdClaim::isLoaded());
    if (AdRewardClaim)
        AdRewardClaim->clearFlags();
}

void uiResultRescue::onBackKeyClicked() {
    // Back does nothing while the reward panel is hidden.
    if (RewardUI && RewardUI->activeSelf())
        OnClickReward();
}

void uiResultRescue::OnClickReward() {
    if (!isVisible())
        return;
    OnClose();
    if (Main::inst)
        Main::inst->StageLog("rs14", 1);
    credit(RewardItems, 1);
}

void uiResultRescue::OnClickRewardAd() {
    // Disabled first, so a second tap does not start another claim.
    setEnableButton(false);
    if (AdRewardClaim)
        AdRewardClaim->claim();
}

void uiResultRescue::OnRewardAd() {
    // A claim may finish after the plain reward was taken; the popup is hidden by then and nothing
    // more is paid.
    if (!isVisible())
        return;
    OnClose();
    credit(RewardItems, 2);
    if (Main::inst) {
        Main::inst->EventLog("Female_Rescue_Ad");
        Main::inst->StageLog("rs15", 1);
    }
}

void uiResultRescue::OnClose() {
    GameSnd::Play("click");
    Close();
}

void uiResultRescue::Close() {
    if (!isVisible())
        return;
    popups::breadcrumb("uiResultRescue::Close");
    hide();
}

} // namespace tw
