/*
 * Shows the progress towards the free removal of ads and grants it once Main reports it as free.
 * Open draws the counts, and OnClickFreeNoAds either grants through onBuyOkAdsFree or alerts with
 * the number of missions needed. applyNoAds passes the new state to the home and result screens
 * where they exist; the gold shop calls it too.
 */
#include "meta/shop/uiNoAds.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/scene/Object.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/GameSnd.h"
#include "framework/vqDB.h"
#include "services/vqLangMng.h"
#include "shell/Main.h"
#include "shell/Player.h"
#include "shell/home/uiStart.h"
#include "shell/popups/PopupKit.h"
#include "stage/Stage.h"
#include "stage/ui/uiResult.h"

#include <algorithm>

#include <fmt/format.h>

namespace tw {

void applyNoAds() {
    Main* main = Main::inst;
    if (main && main->StartUI)
        main->StartUI->BuyOkNoAds();
    else
        uiStart::StoreNoAds();
    if (main && main->i_uiResult)
        main->i_uiResult->CheckNoAds();
}

void uiNoAds::Open() {
    show();
    popups::breadcrumb("uiNoAds::Open");
    // show() has to come first: Close returns at once while the popup is hidden, and would then
    // leave NewNoAds as it was.
    if (Player::DB && Player::DB->GetInt("NoAds", 0) == 1) {
        Close();
        applyNoAds();
        return;
    }
    popups::popIn(object());
    if (Character) {
        if (auto entry = Character->setAnimation(0, "noad", true))
            entry->onEvent = [](TrackEntry&, const EventData& event) {
                if (event.name == "hit")
                    GameSnd::Play("spy_shoot");
            };
    }
    Main* main = Main::inst;
    const int max = main ? main->GetMaxClearMission() : Main::kMaxClearMission;
    const int n = std::clamp(main ? main->GetTotalClearMission() : 0, 0, max);
    if (TotalClearMissionText)
        TotalClearMissionText->text = fmt::format("{}/{}", n, max);
    if (GaugeRect) {
        GaugeRect->setActive(n > 0);
        // 25 of 100 gives 0.25 * 436 = 109. The clamp above keeps the width within 0 to 436; max
        // must be above 0, as it divides.
        RectTransform::of(*GaugeRect).setWidth(static_cast<float>(n) / static_cast<float>(max) * kGaugeWidth);
    }
}

void uiNoAds::OnClickFreeNoAds() {
    GameSnd::Play("click");
    Main* main = Main::inst;
    if (main && main->IsFreeNoAds()) {
        onBuyOkAdsFree();
        return;
    }
    std::string text = vqLangMng::inst ? vqLangMng::inst->GetText("SKINSHOP_AD_ALERT", "") : std::string{};
    const std::string mark = "($MISSION)";
    const std::string missions = std::to_string(main ? main->GetMaxClearMission() : Main::kMaxClearMission);
    // The search resumes after the inserted number, so replaced text is not scanned again.
    for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + missions.size()))
        text.replace(at, mark.size(), missions);
    if (main)
        main->Alert(text);
}

void uiNoAds::onBuyOkAdsFree() {
    Close();
    applyNoAds();
    Main* main = Main::inst;
    if (main)
        main->EventLog("Ads_Free100");
    // Without a Main the event counts as outside the lobby and is logged as "rs12".
    if (Stage::inst)
        Stage::inst->StageLog(main && main->IsLobby() ? "lb12" : "rs12", 1);
}

void uiNoAds::OnClose() {
    GameSnd::Play("click");
    Close();
}

void uiNoAds::Close() {
    if (!isVisible())
        return;
    popups::breadcrumb("uiNoAds::Close");
    // Written before CheckNew is called, so the stored value is already 0 by then.
    Preferences::setInt("NewNoAds", 0);
    if (Main::inst && Main::inst->StartUI)
        Main::inst->StartUI->CheckNew("NoAds");
    hide();
}

} // namespace tw
