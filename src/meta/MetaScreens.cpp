#include "meta/MetaScreens.h"

#include "engine/scene/Object.h"
#include "meta/cards/uiGetcharacter.h"
#include "meta/costumes/SkinItem.h"
#include "meta/costumes/uiSkinShop.h"
#include "meta/gifts/RewardCatalog.h"
#include "meta/gifts/uiFreeGift.h"
#include "meta/gifts/uiFreeGift_push.h"
#include "meta/gifts/uiGoldBag.h"
#include "meta/hotel/HotelScreens.h"
#include "meta/pass/uiPass.h"
#include "meta/places/PlaceScreens.h"
#include "meta/rescue/uiResultRescue.h"
#include "meta/shop/uiGoldShop.h"
#include "meta/shop/uiMoneyShop.h"
#include "meta/shop/uiNoAds.h"
#include "meta/uiBuyConfirm.h"
#include "meta/uiCheckIn.h"
#include "meta/uiGoldParade.h"
#include "meta/uiSelect.h"
#include "meta/wheel/uiRoulette.h"
#include "shell/Main.h"
#include "shell/Player.h"
#include "shell/home/uiStart.h"
#include "shell/lobby/uiThemeMode.h"
#include "stage/ui/uiResult.h"

namespace tw {

namespace {

/// The shop answers the rest of the game's questions about costumes.
void wireCostumeLookup(Object& popups, Main& main, uiSkinShop& shop) {
    if (Player* player = main.i_Player) {
        player->SkinEventName = [&shop](std::string_view id) { return shop.GetEventName(id); };
        player->SetSpySkinRows(shop.GetSpySkins());
    }
    if (uiResult* result = main.i_uiResult)
        result->GetAdSkinStages = [&shop] {
            std::vector<uiResult::SkinStage> stages;
            for (const auto& [stage, row] : shop.GetAdSkinStages())
                stages.push_back({row->GetSkinName(), stage});
            return stages;
        };
    Object* themes = popups.find("uiThemeMode");
    uiThemeMode* screen = themes ? themes->get<uiThemeMode>() : nullptr;
    if (!screen)
        return;
    // A theme that asks for a costume leads to that costume's card draw.
    screen->OpenSkinShop = [&shop](const std::string& costume) { shop.Open(shop.GetSkinItem(costume)); };
    // The result screen pays a theme's reward, a costume among them, from its card, read whether or not the theme
    // screen has been shown.
    if (uiResult* result = main.i_uiResult)
        result->GetTheme = [screen](std::string_view theme) -> std::optional<uiResult::ThemeCard> {
            for (StageTheme* card : screen->cards()) {
                if (card->mTheme != theme)
                    continue;
                card->Set(*screen);
                return uiResult::ThemeCard{card->RewardMoney, card->RewardGold, card->RewardSpy,
                                           [card] { card->SendClearEvent(); }};
            }
            return std::nullopt;
        };
}

} // namespace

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
    // The places' screens open the spend dialog over themselves.
    buildPlaceScreens(popups, main, [&below](Object& screen) { screen.setSiblingIndex(below++); });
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
    // The costume shop and its card draw open the spend dialog and the chooser over themselves.
    uiSkinShop& shop = stacked(uiSkinShop::build(popups, main));
    main.Actions["skinshop"] = [&shop] { shop.Open(); };
    main.mGetcharacterUI = &stacked(uiGetcharacter::build(popups));
    // The hotel stands in for the home screen; its editors open the chooser over themselves.
    buildHotelScreens(popups, main, &shop, [&below](Object& screen) { screen.setSiblingIndex(below++); });
    uiFreeGift& gift = stacked(uiFreeGift::build(popups));
    main.mFreeGiftUI = &gift;
    main.Actions["FreeGift"] = [&gift] { gift.Open(); };
    uiFreeGift_push& push = stacked(uiFreeGift_push::build(popups));
    main.mFreeGiftPushUI = &push;
    uiGoldBag& bag = stacked(uiGoldBag::build(popups));
    main.mGoldBagUI = &bag;
    main.Actions["GoldBag"] = [&bag] { bag.Open(); };
    const RewardCatalog& rewards = RewardCatalog::get();
    main.GoldBagSuccessGold = rewards.goldBagPerWin;
    main.GoldBagMaxGold = rewards.goldBagMax;
    uiRoulette& wheel = stacked(uiRoulette::build(popups, false));
    main.mRouletteUI = &wheel;
    main.Actions["Roulette"] = [&wheel] { wheel.Open(); };
    main.mRouletteItemUI = &stacked(uiRoulette::build(popups, true));
    uiResultRescue& rescue = stacked(uiResultRescue::build(popups));
    if (main.StartUI) {
        main.StartUI->ResultRescueUI = &rescue;
        main.StartUI->OpenFreeGiftPush = [&push] { push.Open(std::nullopt, "Free_gift_push", "lb27"); };
    }
    main.BuyConfirmUI = &stacked(uiBuyConfirm::build(popups));
    main.SelectUI = &stacked(uiSelect::build(popups));
    main.mGetcharacterUI->SelectUI = main.SelectUI;
    wireCostumeLookup(popups, main, shop);
    // The shops open over whatever sent the player there: the spend dialog, the exchange, the pass.
    uiMoneyShop& moneyShop = stacked(uiMoneyShop::build(popups));
    main.Actions["MoneyShop"] = [&moneyShop] { moneyShop.Open(); };
    uiGoldShop& goldShop = stacked(uiGoldShop::build(popups));
    main.Actions["goldshop"] = [&goldShop] { goldShop.Open(); };
    uiNoAds& noAds = stacked(uiNoAds::build(popups));
    main.Actions["NoAds"] = [&noAds] { noAds.Open(); };
}

} // namespace tw
