/*
 * Runs the one-off gift popup from opening to payout. Open turns the offered amounts into slots
 * and, in the same pass, into the text list that is credited later. A press on the button starts
 * the ad claim, whose reward callback closes the popup, logs, and passes the list to the home
 * screen. The list and the log names are kept as members from Open until the next Open, so they
 * survive the hiding in between.
 */
#include "meta/gifts/uiFreeGift_push.h"

#include "engine/scene/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/G.h"
#include "framework/GameSnd.h"
#include "framework/effects/LoopEffects.h"
#include "meta/RewardedAdClaim.h"
#include "shell/Main.h"
#include "shell/home/uiStart.h"
#include "shell/popups/PopupKit.h"

#include <fmt/format.h>

namespace tw {

void uiFreeGift_push::onCreate() {
    if (mGetClaim) {
        mGetClaim->onReward = [this] { OnRewardAd(); };
        // An ad that loads while the popup is open switches the button on, after Open found none
        // loaded.
        mGetClaim->onLoaded = [this] { setEnableGetButton(true); };
    }
}

void uiFreeGift_push::setEnableGetButton(bool enable) {
    if (mGetClaim)
        mGetClaim->setEnable(enable);
}

void uiFreeGift_push::Open(std::optional<Items> dicItems, std::string sEventLog, std::string sStageLog) {
    if (isVisible())
        return;
    show();
    popups::breadcrumb("uiFreeGift_push::Open");
    popups::popIn(object());
    m_sEventLog = std::move(sEventLog);
    m_sStageLog = std::move(sStageLog);
    if (mItemGroup)
        G::AllDestroyChilds(mItemGroup->transform(), true);
    m_sGetItems.clear();
    // The order of kItemNames decides, not that of the map: {Hint: 2, Gold: 100} gives
    // "Gold=100\nHint=2\n". Names outside kItemNames are ignored.
    for (const char* name : kItemNames) {
        int amount = 0;
        if (dicItems) {
            const auto found = dicItems->find(name);
            if (found == dicItems->end())
                continue;
            amount = found->second;
        } else if (Main::inst) {
            amount = Main::inst->QmInt(fmt::format("p_{}", name), 0);
        }
        if (amount <= 0)
            continue;
        if (mItemGroup && SlotTemplate) {
            Object& slot = SlotTemplate(*mItemGroup);
            for (Object* child : slot.children())
                child->setActive(false);
            if (Object* count = slot.find("txtNum")) {
                count->setActive(true);
                if (Text* text = count->get<Text>())
                    text->text = G::numberComma(amount);
            }
            if (Object* icon = slot.find(fmt::format("Item{}", name)))
                icon->setActive(true);
        }
        // Written outside the slot block, so the credited list does not depend on the visuals. The
        // amount goes in plain, without the commas of the label.
        m_sGetItems += fmt::format("{}={}\n", name, amount);
    }
    if (mGetClaim)
        mGetClaim->clearFlags();
    GameSnd::Play("click");
    setEnableGetButton(RewardedAdClaim::isLoaded());
}

void uiFreeGift_push::OnClickFreeGift() {
    // Switched off first, so a second press cannot start another claim while this one runs.
    setEnableGetButton(false);
    if (mGetClaim)
        mGetClaim->claim();
}

void uiFreeGift_push::OnRewardAd() {
    // Calls Close and not OnClose, so a paid gift neither clicks nor resumes the flying money from
    // here; that belongs to a player who declines.
    Close();
    popups::breadcrumb("uiFreeGift_push::OnRewardAd(Ok)");
    if (Main* main = Main::inst) {
        main->EventLog(m_sEventLog);
        main->StageLog(m_sStageLog, 1);
        if (main->StartUI)
            main->StartUI->OkFreeGiftPushButton(m_sGetItems);
    }
}

void uiFreeGift_push::OnClose() {
    GameSnd::Play("click");
    Close();
    if (m_sEventLog == "Free_Flying_Money" && Main::inst && Main::inst->StartUI)
        Main::inst->StartUI->ResumeFlyingMoney();
}

void uiFreeGift_push::Close() {
    if (!isVisible())
        return;
    popups::breadcrumb("uiFreeGift_push::Close");
    hide();
}

} // namespace tw
