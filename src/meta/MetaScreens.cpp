#include "meta/MetaScreens.h"

#include "engine/scene/Object.h"
#include "meta/pass/uiPass.h"
#include "meta/shop/uiGoldShop.h"
#include "meta/shop/uiMoneyShop.h"
#include "meta/shop/uiNoAds.h"
#include "meta/uiBuyConfirm.h"
#include "meta/uiCheckIn.h"
#include "meta/uiGoldParade.h"
#include "meta/uiSelect.h"
#include "shell/Main.h"
#include "shell/home/uiStart.h"

namespace tw {

void buildMetaScreens(Object& popups, Main& main) {
    // The meta-game's screens stack in the order built, all below the common popups (alerts, the loading
    // overlay, the input lock), which they open over themselves.
    int below = 0;
    auto stacked = [&below](auto& screen) -> decltype(screen) {
        screen.object().setSiblingIndex(below++);
        return screen;
    };
    uiCheckIn& checkIn = stacked(uiCheckIn::build(popups));
    main.mCheckInUI = &checkIn;
    main.Actions["CheckIn"] = [&checkIn] { checkIn.Open(); };
    uiGoldParade& parade = stacked(uiGoldParade::build(popups));
    main.mGoldParadeUI = &parade;
    main.Actions["GoldParade"] = [&parade] { parade.Open(); };
    // The passes stand in for the home screen, which they switch off while they are open.
    uiGoldPass& goldPass = stacked(uiGoldPass::build(popups));
    main.Actions["GoldPass"] = [&goldPass] { goldPass.Open(); };
    uiSpyPass& spyPass = stacked(uiSpyPass::build(popups));
    main.Actions["SpyPass"] = [&spyPass] { spyPass.Open(); };
    uiStarPass& starPass = stacked(uiStarPass::build(popups));
    main.Actions["StarPass"] = [&starPass] { starPass.Open(); };
    if (uiStart* home = main.StartUI) {
        home->GoldPassUI = &goldPass;
        home->SpyPassUI = &spyPass;
        home->StarPassUI = &starPass;
    }
    main.BuyConfirmUI = &stacked(uiBuyConfirm::build(popups));
    main.SelectUI = &stacked(uiSelect::build(popups));
    // The shops open over whatever sent the player there: the spend dialog, the exchange, the pass.
    uiMoneyShop& moneyShop = stacked(uiMoneyShop::build(popups));
    main.Actions["MoneyShop"] = [&moneyShop] { moneyShop.Open(); };
    uiGoldShop& goldShop = stacked(uiGoldShop::build(popups));
    main.Actions["goldshop"] = [&goldShop] { goldShop.Open(); };
    uiNoAds& noAds = stacked(uiNoAds::build(popups));
    main.Actions["NoAds"] = [&noAds] { noAds.Open(); };
}

} // namespace tw
