/*
 * Offers one unlock for Gold, for an owned item or for a watched ad, and tells the caller how it
 * was paid. Open chooses the option and the amount to show, and OnClickSelect takes the payment
 * and runs the stored action. An ad takes a detour: its press only starts the claim, and the
 * reward comes back through OnClickSelect as "AdReward".
 */
#include "meta/uiSelect.h"

#include "engine/scene/Object.h"
#include "engine/ui/Text.h"
#include "framework/GameSnd.h"
#include "meta/RewardedAdClaim.h"
#include "shell/Main.h"
#include "shell/Player.h"
#include "shell/popups/PopupKit.h"

namespace tw {

void uiSelect::Open(SelectAction actSelect, std::string_view sType) {
    if (isVisible())
        return;
    popups::breadcrumb("uiSelect::Open");
    show();
    popups::popIn(object());
    for (auto& [name, option] : SelectTypeList)
        if (option.Button)
            option.Button->setActive(false);

    std::string shown(sType);
    const auto requested = SelectTypeList.find(sType);
    // Looked up under the requested type, before any switch to "Gold". With a Hammer price of 500
    // and none owned, the Gold button shows 500; with three owned, the Hammer button shows 3.
    m_nAmount = requested != SelectTypeList.end() ? requested->second.Gold : 0;
    if (sType == "MagicStick" || sType == "Hammer") {
        const int owned = Player::inst ? (sType == "Hammer" ? Player::inst->Hammer() : Player::inst->MagicStick()) : 0;
        if (owned >= 1)
            m_nAmount = owned;
        else
            shown = "Gold";
    }
    if (const auto option = SelectTypeList.find(shown); option != SelectTypeList.end() && option->second.Button) {
        option->second.Button->setActive(true);
        if (Object* label = option->second.Button->findDeep("amount"))
            if (auto* text = label->get<Text>())
                text->text = std::to_string(m_nAmount);
    }

    m_actSelect = std::move(actSelect);
    if (AdButton) {
        AdButton->onReward = [this] { OnAdReward(); };
        AdButton->clearFlags();
    }
    setEnableAdButton(RewardedAdClaim::isLoaded());
}

void uiSelect::OnClickSelect(std::string_view sType) {
    if (sType != "AdReward")
        GameSnd::Play("click");
    if (sType == "Gold") {
        // When the Gold can't be spent the chooser stays open and the action is not run, so
        // another way to pay can be picked.
        if (!Player::inst || !Player::inst->UseGold(m_nAmount))
            return;
    } else if (sType == "Hammer" || sType == "MagicStick") {
        if (Player::inst)
            Player::inst->AddItem(sType, -1, true);
    } else if (sType == "Ad") {
        if (AdButton)
            AdButton->claim();
        // Nothing is settled yet: the chooser stays open until the reward arrives.
        return;
    } else if (sType != "AdReward") {
        return;
    }
    // The chooser is closed and the action moved out before it runs, so the action may open the
    // chooser again and store a new one.
    Close();
    if (auto action = std::move(m_actSelect))
        action(std::string(sType), m_nAmount);
}

void uiSelect::OnAdReward() {
    if (Main::inst)
        Main::inst->EventLog("SelectAd");
    OnClickSelect("AdReward");
}

void uiSelect::OnClose() {
    if (auto action = std::move(m_actSelect))
        action("Close", 0);
    GameSnd::Play("click");
    Close();
}

void uiSelect::Close() {
    if (!isVisible())
        return;
    popups::breadcrumb("uiSelect::Close");
    hide();
}

void uiSelect::setEnableAdButton(bool bFlag) {
    if (AdButton)
        AdButton->setEnable(bFlag);
}

} // namespace tw
