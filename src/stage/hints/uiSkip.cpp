/*
 * Runs the window that lets the player pass a stage. An owned skip or Gold pays at once, while ads
 * add up in the profile until kAdsPerSkip are reached. Either way ends in Skip, which clears the
 * stage, closes the window and starts the next stage. Log codes pass through logCode, which
 * depends on where the window was opened from.
 */
#include "stage/hints/uiSkip.h"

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
#include "stage/ui/ScreenLinks.h"
#include "stage/ui/uiGame.h"

#include <string>

namespace tw {
namespace {

constexpr std::string_view kAdCountKey = "Skip_Cnt";

} // namespace

void uiSkip::onCreate() {
    if (SkipGoldText)
        m_nSkipGold = G::toNum(SkipGoldText->text);
    // Keeps what follows the first digit: "0/2" leaves "/2", to which ShowAdCount adds the current
    // count in front. The built text must therefore start with a single digit.
    if (AdCntText && !AdCntText->text.empty())
        m_sAdTail = AdCntText->text.substr(1);
    if (SkipAd)
        SkipAd->onReward = [this] { OnRewardAdOk(); };
}

void uiSkip::Open(std::string_view path) {
    if (isVisible())
        return;
    popups::breadcrumb("uiSkip::Open");
    m_sPath = path;
    show();
    popups::popIn(object());
    if (SkipAd) {
        SkipAd->clearFlags();
        SkipAd->setEnable(RewardedAdClaim::isLoaded());
    }
    ShowAdCount();
    CheckItem();
}

void uiSkip::Close() {
    if (!isVisible())
        return;
    popups::breadcrumb("uiSkip::Close");
    hide();
}

void uiSkip::OnClose() {
    GameSnd::Play("click");
    Close();
}

void uiSkip::ShowAdCount() {
    if (AdCntText)
        AdCntText->text = std::to_string(Player::DB ? Player::DB->GetInt(kAdCountKey, 0) : 0) + m_sAdTail;
}

void uiSkip::CheckItem() {
    const int owned = Player::inst ? Player::inst->GetItem("Skip") : 0;
    if (SkipImage)
        SkipImage->setActive(owned > 0);
    if (GoldImage)
        GoldImage->setActive(owned <= 0);
    // Without an owned skip the pay button is hidden, except in developer test mode, where it
    // offers the Gold price.
    if (SkipGoldButton)
        SkipGoldButton->setActive(owned > 0 || screenLinks::developerTestMode());
    if (SkipGoldText)
        SkipGoldText->text = std::to_string(owned > 0 ? owned : m_nSkipGold);
}

std::string uiSkip::logCode(std::string_view code) const {
    // Opened from the fail screen, "ig5" is logged as "rs21"; from elsewhere it stays "ig5". A
    // code not in the table passes unchanged.
    if (m_sPath == "fail") {
        static constexpr std::pair<std::string_view, std::string_view> kFailCodes[] = {
            {"ig5", "rs21"}, {"ig6", "rs22"}, {"ig7", "rs23"}, {"ig8", "rs24"}};
        for (const auto& [from, to] : kFailCodes)
            if (code == from)
                return std::string(to);
    }
    return std::string(code);
}

void uiSkip::Log(std::string_view code) {
    if (Stage::inst)
        Stage::inst->StageLog(logCode(code), 1);
}

void uiSkip::OnClickGoldSkip() {
    Player* player = Player::inst;
    if (!player)
        return;
    if (player->GetItem("Skip") > 0) {
        GameSnd::Play("click");
        player->AddItem("Skip", -1, true);
        if (Stage::inst && Stage::inst->mGameUI)
            Stage::inst->mGameUI->RefreshSkipNum();
        Log("ig5");
    } else {
        // The gold shop has opened in its place.
        if (!player->UseGold(m_nSkipGold))
            return;
        Log("ig6");
    }
    Skip();
}

void uiSkip::OnClickAdSkip() {
    GameSnd::Play("click");
    if (SkipAd)
        SkipAd->claim();
}

void uiSkip::OnRewardAdOk() {
    if (!isVisible())
        return;
    const int watched = (Player::DB ? Player::DB->GetInt(kAdCountKey, 0) : 0) + 1;
    // The new count is saved at once, so an ad already watched is kept if the player leaves before
    // the next one.
    if (Player::DB) {
        Player::DB->SetInt(kAdCountKey, watched);
        Player::DB->Save();
    }
    if (Main::inst)
        Main::inst->EventLog("Skip");
    // With 0 stored, the first ad gives 1, the label turns to "1/2" and the window stays open. The
    // second gives 2, which is enough, so the stage is skipped and the count goes back to 0.
    if (watched < kAdsPerSkip) {
        ShowAdCount();
        return;
    }
    Skip();
    if (Player::DB) {
        Player::DB->SetInt(kAdCountKey, 0);
        Player::DB->Save();
    }
    // Logged after the next stage has started, so that it counts for that stage.
    Log("ig7");
}

void uiSkip::Skip() {
    // Logged first, while the stage being skipped is still the current one.
    Log("ig8");
    Stage* stage = Stage::inst;
    // The stage must be credited before startStage moves on from it. Without a stage the window
    // just closes.
    if (stage)
        stage->ClearStage();
    OnClose();
    if (stage)
        stage->startStage(-2, false);
}

} // namespace tw
