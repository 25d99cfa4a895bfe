/*
 * Drives the loss screen in two steps: open shows it with the result layer and the glow hidden,
 * then resultOk reveals both and logs the loss. From there the player restarts the stage, opens
 * the skip window, goes home or watches a rewarded ad, whose outcome arrives in OnRewardAd. The ad
 * listener is added in open and removed in Close, and m_bListening keeps the two in step.
 */
#include "stage/ui/uiFail.h"

#include "engine/scene/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/GameSnd.h"
#include "framework/vqDB.h"
#include "services/vqAdsBase.h"
#include "shell/Main.h"
#include "shell/Player.h"
#include "shell/popups/PopupKit.h"
#include "stage/Stage.h"
#include "stage/StageMng.h"
#include "stage/hints/uiSkip.h"
#include "stage/ui/ScreenLinks.h"

namespace tw {
namespace {

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

} // namespace

void uiFail::onCreate() {
    m_cMain = Main::inst;
    m_cStage = Stage::inst;
}

void uiFail::open() {
    // A repeated call must not hide the result layer again or clear the flags of an ad in
    // progress.
    if (isVisible())
        return;
    show();
    popups::breadcrumb("uiFail::open");
    Stage* stage = Stage::inst;
    const int number = stage ? stage->getStageNo() : 0;
    if (StageText) {
        std::string line = trimmed(popups::text("MISSION_RNO"));
        // For stage 12, "Stage ($STAGE)" becomes "Stage 12". Only the first placeholder is
        // replaced, and a text without one is shown as it is.
        if (const auto at = line.find("($STAGE)"); at != std::string::npos)
            line.replace(at, std::string_view("($STAGE)").size(), std::to_string(number));
        StageText->text = line;
    }
    if (SkipButton)
        SkipButton->interactable = stage && StageMng::inst && number < StageMng::inst->GetThemeMaxStage(stage->mTheme);
    if (vqAdsBase::inst && !m_bListening) {
        vqAdsBase::inst->OnRewardedAd += onNotiString(*this, &uiFail::OnRewardAd);
        m_bListening = true;
    }
    // With both flags down, OnRewardAd ignores results until the player asks for an ad here.
    m_bRewardedAdOk = false;
    m_bRewardedAdClose = false;
    if (ReplayAdButton)
        ReplayAdButton->setActive(stage && !stage->IsUseHint());
    if (ResultLayer)
        ResultLayer->setActive(false);
    if (LightImage)
        LightImage->setActive(false);
}

void uiFail::resultOk() {
    if (ResultLayer)
        ResultLayer->setActive(true);
    if (LightImage)
        LightImage->setActive(true);
    if (Stage::inst)
        Stage::inst->StageLog("fail", 1);
}

void uiFail::Close() {
    if (!isVisible())
        return;
    popups::breadcrumb("uiFail::Close");
    hide();
    if (vqAdsBase::inst && m_bListening)
        vqAdsBase::inst->OnRewardedAd -= onNotiString(*this, &uiFail::OnRewardAd);
    // Cleared even when the ad service is gone, so that the next open can listen again.
    m_bListening = false;
}

void uiFail::OnClose() {
    GameSnd::Play("click");
    Close();
}

void uiFail::goLobby() {
    OnClose();
    if (Stage::inst) {
        Stage::inst->StageLog("rs16", 1);
        Stage::inst->Close();
    }
    // The home screen's way of taking a loss ("fail": its curtain, then a free gift) leaves the curtain up, so the
    // home screen opens as from anywhere.
    screenLinks::openHome(false, std::nullopt);
}

void uiFail::OnClickRestartStage() {
    if (Stage::inst)
        Stage::inst->StageLog("rs25", 1);
    if (Main::inst)
        Main::inst->EventLog("Retry");
    // The screen closes before startStage runs, so it is not left over the restarted stage.
    OnClose();
    if (Stage::inst)
        Stage::inst->startStage(-1, false);
}

void uiFail::OnClickSkip() {
    GameSnd::Play("click");
    if (m_cMain && m_cMain->SkipUI)
        m_cMain->SkipUI->Open("fail");
}

void uiFail::OnClickReplayAD() {
    GameSnd::Play("click");
    // With no ad ready the waiting mark goes up and nothing else is started; the player's next
    // press checks again.
    if (!vqAdsBase::inst || !vqAdsBase::inst->IsRewardAdLoaded()) {
        if (ReplayAdLoading)
            ReplayAdLoading->setActive(true);
        return;
    }
    if (ReplayAdLoading)
        ReplayAdLoading->setActive(false);
    // Both flags are raised before the ad is shown, since a result that came back during that call
    // would otherwise be ignored.
    m_bRewardedAdOk = true;
    m_bRewardedAdClose = true;
    if (Main::inst)
        Main::inst->StartLoading(kLoadingAlpha);
    vqAdsBase::inst->ShowRewardedAd();
}

// Each result is taken once per request: its flag is lowered first, so a duplicate does nothing.
void uiFail::OnRewardAd(const std::string& result) {
    if (result == vqAdsBase::kOk && m_bRewardedAdOk) {
        m_bRewardedAdOk = false;
        const int number = Stage::inst ? Stage::inst->getStageNo() : 0;
        // Stored before startStage below, so the stage number is already in place when the stage
        // restarts.
        if (Player::DB)
            Player::DB->SetInt("hint_stage", number);
        if (ReplayAdButton)
            ReplayAdButton->setActive(false);
        if (Main::inst)
            Main::inst->EventLog("Retry_Ad");
        if (Stage::inst)
            Stage::inst->StageLog("rs26", 1);
        OnClose();
        if (Stage::inst)
            Stage::inst->startStage(-1, false);
    } else if (result == vqAdsBase::kClose && m_bRewardedAdClose) {
        m_bRewardedAdClose = false;
        if (Main::inst)
            Main::inst->StopLoading();
    }
}

// Uses Close rather than OnClose, so no click is played.
void uiFail::goNextStage() {
    Close();
    if (Stage::inst)
        Stage::inst->startStage(-2, true);
}

} // namespace tw
