/*
 * Builds the object trees of three popups: the Gold shop, the Money exchange and the no-ads offer.
 * Each build() gets a framed popup from a shared helper, adds its screen component to the root,
 * fills the body, and stores the parts the screen needs in that component's fields. The button
 * callbacks hold references to components in the same tree, so a component must live as long as
 * the buttons that call it. The root is switched off as the last step, so the screen is returned
 * hidden.
 */
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "meta/MetaKit.h"
#include "meta/RewardedAdClaim.h"
#include "meta/shop/ShopCatalog.h"
#include "meta/shop/uiGoldShop.h"
#include "meta/shop/uiMoneyShop.h"
#include "meta/shop/uiNoAds.h"
#include "shell/counters/btnGold.h"
#include "shell/popups/PopupKit.h"
#include "widgets/Gauge.h"
#include "widgets/Kit.h"
#include "widgets/PopupFrame.h"

#include <algorithm>
#include <array>

namespace tw {
namespace {

constexpr Vec2 kGoldBox{640, 800};
constexpr Vec2 kGoldRow{580, 300};
constexpr Vec2 kBuyButton{250, 96};
constexpr Vec2 kMoneyBox{660, 960};
constexpr Vec2 kMoneyCard{280, 350};
// Used both between the two columns and between the rows of exchange cards.
constexpr float kMoneyGap = 20;
constexpr Vec2 kNoAdsBox{620, 940};
constexpr float kGaugeHeight = 40;
/// Bigger exchanges show bigger piles of notes.
constexpr std::array<const char*, 4> kMoneyPiles{"icon_money_pile_1", "icon_money_pile_2", "icon_money_pile_3",
                                                 "icon_money_pile_4"};

// Keeps a label from catching touches meant for the card or button behind it. It hands the same
// label back, so that the call can wrap the label's creation.
Text& noTouch(Text& text) {
    text.raycastTarget = false;
    return text;
}

/// The wallets' pills as the home screen places them.
void wallets(Object& root, btnGold** gold, btnMoney** money) {
    // Both pills are made on each call; the pointers only choose which one the caller keeps, and
    // null skips it. Only the Money pill is moved here, the Gold pill stays where goldCounter puts
    // it.
    btnGold& goldPill = metakit::goldCounter(root, "GoldInfo");
    btnMoney& moneyPill = metakit::moneyCounter(root, "MoneyInfo");
    RectTransform::of(moneyPill.object()).setAnchoredPosition({410, -60});
    if (gold)
        *gold = &goldPill;
    if (money)
        *money = &moneyPill;
}

kit::PopupFrame& frame(Object& canvas, std::string_view name, std::string_view titleKey, Vec2 box, kit::Tone tone) {
    kit::PopupFrame& made = kit::PopupFrame::create(canvas, name, popups::text(titleKey), box, tone);
    popups::pinToEdges(made);
    // Clear of the wallets in the top corner.
    RectTransform::of(made.panel()).setAnchoredPosition({0, -40});
    // The title's object is named after its key, as in "#GOLDSHOP_TITLE", before followLanguage is
    // given the frame.
    made.title().object().setName("#" + std::string(titleKey));
    popups::followLanguage(made.object());
    return made;
}

} // namespace

uiGoldShop& uiGoldShop::build(Object& canvas) {
    kit::PopupFrame& shopFrame = frame(canvas, "uiGoldShop", "GOLDSHOP_TITLE", kGoldBox, kit::Tone::Gold);
    Object& root = shopFrame.object();
    uiGoldShop& shop = root.add<uiGoldShop>();
    Object& body = shopFrame.body();
    // Positions count from the body's centre, so its upper edge lies at half its height. With rows
    // 300 high, the ad row's centre comes to top - 190 and the no-ads row's to top - 520, which
    // leaves 30 between the two cards.
    const float top = RectTransform::of(body).size().y / 2;
    RectTransform& content = kit::node(body, "Content", RectTransform::of(body).size());
    shop.m_lyrContent = &content.object();

    // The ad entry: a heap of Gold for one rewarded ad.
    const float adY = top - 40 - kGoldRow.y / 2;
    Image& adCard = kit::panel(content.object(), "FreeGold", "ui_card_gold", kGoldRow, {0, adY});
    Object& adRow = adCard.object();
    // Both rows of this shop carry the same component and call the same buy(); InAppID is what
    // sets them apart.
    GoldShop& adEntry = adRow.add<GoldShop>();
    adEntry.InAppID = GoldShop::kFreeAd;
    kit::icon(adRow, "Rays", "ui_rays", {250, 250}, {-150, 10}).raycastTarget = false;
    kit::icon(adRow, "Pile", "icon_gold_pile_4", {170, 170}, {-150, 10}).raycastTarget = false;
    // Despite the field's name this is the Gold that the ad gives, not a price.
    adEntry.PriceText = &noTouch(kit::label(adRow, "PriceText", std::to_string(ShopCatalog::get().adGold),
                                            kit::kTextTitle * 1.4f, {250, 90}, {120, 80}, true));
    noTouch(popups::keyLabel(adRow, "GOLDSHOP_AD", kit::kTextSmall, {260, 60}, {120, 20}, true));
    Button& adButton = kit::button(adRow, "BtnBuy",
                                   {.tone = kit::Tone::Green,
                                    .text = popups::text("FREE"),
                                    .iconSprite = "icon_ad",
                                    .size = kBuyButton,
                                    .textSize = kit::kTextBody},
                                   {120, -80});
    // The caption is a child that the button kit names "Label". If there is none the field is
    // null, so code using it has to allow for that.
    adEntry.BuyText = adButton.object().find("Label") ? adButton.object().find("Label")->get<Text>() : nullptr;
    adButton.onClick.add([&adEntry] { adEntry.buy(); });
    shop.AdClaim = &metakit::adClaim(adButton.object(), kBuyButton);

    // The no-ads row: free once enough missions are cleared.
    const float noAdsY = adY - kGoldRow.y / 2 - 30 - kGoldRow.y / 2;
    Image& noAdsCard = kit::panel(content.object(), "NoAds", "ui_card", kGoldRow, {0, noAdsY});
    Object& noAdsRow = noAdsCard.object();
    GoldShop& noAds = noAdsRow.add<GoldShop>();
    noAds.InAppID = "noads";
    kit::icon(noAdsRow, "Icon", "icon_no_ads", {150, 150}, {-150, 10}).raycastTarget = false;
    noTouch(popups::keyLabel(noAdsRow, "GOLDSHOP_NOADS", kit::kTextTitle, {270, 70}, {120, 90}, true));
    noTouch(popups::keyLabel(noAdsRow, "GOLDSHOP_NOADS_CONTENT", kit::kTextSmall, {270, 70}, {120, 25}, true));
    // "0/0" is only a starting text: the caption is handed to the shop as NoAdsProgress.
    Button& noAdsButton =
        kit::button(noAdsRow, "BtnBuy", {.tone = kit::Tone::Gold, .text = "0/0", .size = kBuyButton}, {120, -80});
    shop.NoAdsProgress = noAdsButton.object().find("Label") ? noAdsButton.object().find("Label")->get<Text>() : nullptr;
    noAdsButton.onClick.add([&noAds] { noAds.buy(); });
    shop.NoAdsItem = &noAds;

    wallets(root, &shop.GoldInfo, nullptr);
    shopFrame.closeButton().onClick.add([&shop] { shop.OnClose(); });
    root.setActive(false);
    return shop;
}

uiMoneyShop& uiMoneyShop::build(Object& canvas) {
    kit::PopupFrame& shopFrame = frame(canvas, "uiMoneyShop", "MONEYSHOP_TITLE", kMoneyBox, kit::Tone::Green);
    Object& root = shopFrame.object();
    uiMoneyShop& shop = root.add<uiMoneyShop>();
    Object& body = shopFrame.body();
    const Vec2 sheet = RectTransform::of(body).size();
    // The line takes up the strip from 15 to 85 under the sheet's upper edge; the cards begin at
    // 110, so a taller text box would soon run into them.
    noTouch(
        popups::keyLabel(body, "MONEYSHOP_CONTENT", kit::kTextSmall, {sheet.x - 60, 70}, {0, sheet.y / 2 - 50}, true));
    RectTransform& content = kit::node(body, "Content", sheet);
    shop.m_lyrContent = &content.object();

    const auto& rows = ShopCatalog::get().exchanges;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ShopCatalog::Exchange& offer = rows[i];
        // Even entries go left and odd ones right, half a card and half a gap from the middle:
        // (280 + 20) / 2 gives -150 and 150.
        const float x = (i % 2 == 0 ? -1.0f : 1.0f) * (kMoneyCard.x + kMoneyGap) / 2;
        // The integer division i / 2 is the row, and each row lies 370 lower. The fourth offer (i
        // = 3) is in row 1, at sheet.y / 2 - 110 - 175 - 370.
        const float y = sheet.y / 2 - 110 - kMoneyCard.y / 2 - static_cast<float>(i / 2) * (kMoneyCard.y + kMoneyGap);
        Image& card =
            kit::panel(content.object(), "Exchange" + std::to_string(i + 1), "ui_card_white", kMoneyCard, {x, y});
        Object& row = card.object();
        MoneyShop& exchange = row.add<MoneyShop>();
        // Offers past the fourth reuse the biggest pile, so a longer catalogue never reads beyond
        // the array.
        const std::size_t pile = std::min(i, kMoneyPiles.size() - 1);
        kit::icon(row, "Pile", kMoneyPiles[pile], {150, 150}, {0, 70}).raycastTarget = false;
        // The card's large number is the Money received; the Gold asked for it is on the button
        // below.
        exchange.PriceText = &noTouch(
            kit::label(row, "PriceText", kit::groupedNumber(offer.money), kit::kTextTitle, {240, 64}, {0, -30}, true));
        // An offer without a bonus gets no tag, and its BonusText is not set here. The tag sticks
        // out of the card's corner on purpose of its position: 15 above the upper edge and 10 past
        // the right one.
        if (!offer.bonus.empty()) {
            Image& tag = kit::panel(row, "Bonus", "ui_tag", {200, 50}, {50, kMoneyCard.y / 2 - 10});
            tag.raycastTarget = false;
            exchange.BonusText =
                &noTouch(kit::label(tag.object(), "BonusText", "[" + offer.bonus, kit::kTextSmall, {190, 44}));
        }
        Button& buy = kit::button(row, "BtnBuy",
                                  {.tone = kit::Tone::Gold,
                                   .text = kit::groupedNumber(offer.gold),
                                   .iconSprite = "icon_gold",
                                   .size = {230, 88},
                                   .textSize = kit::kTextBody},
                                  {0, -120});
        exchange.BuyText = buy.object().find("Label") ? buy.object().find("Label")->get<Text>() : nullptr;
        // The reference names this pass's own component, not the loop's variable, so each button
        // buys its own card's offer.
        buy.onClick.add([&exchange] { exchange.BuyMoney(); });
    }

    wallets(root, nullptr, &shop.MoneyInfo);
    shopFrame.closeButton().onClick.add([&shop] { shop.OnClose(); });
    root.setActive(false);
    return shop;
}

uiNoAds& uiNoAds::build(Object& canvas) {
    kit::PopupFrame& offerFrame = frame(canvas, "uiNoAds", "NOADS_TITLE", kNoAdsBox, kit::Tone::Red);
    Object& root = offerFrame.object();
    uiNoAds& offer = root.add<uiNoAds>();
    Object& body = offerFrame.body();
    const Vec2 sheet = RectTransform::of(body).size();

    // The spy shoots down the ads.
    kit::icon(body, "Glow", "ui_rays", {420, 420}, {0, 150}).raycastTarget = false;
    kit::icon(body, "Target", "icon_no_ads", {150, 150}, {150, 190}).raycastTarget = false;
    // Made before the figure, so that it is drawn beneath the feet.
    kit::icon(body, "Shadow", "fig_shadow", {170, 40}, {-90, 20}).raycastTarget = false;
    RectTransform& figure = kit::node(body, "Spy", {10, 10}, {-90, 30});
    figure.object().transform().setLocalScale(1.35f);
    offer.Character = &figure.object().add<SkeletonGraphic>(SkeletonData::load("figures/spy.figure"));
    offer.Character->setAnimation(0, "idle", true);
    // The figure sorts by its own order, so it takes over the canvas's to be drawn along with the
    // popup; without a Canvas component that is 0.
    offer.Character->sortingOrder = canvas.get<Canvas>() ? canvas.get<Canvas>()->sortingOrder : 0;

    noTouch(popups::keyLabel(body, "NOADS_CONTENT", kit::kTextBody, {sheet.x - 60, 120}, {0, -60}, true));
    // The rim is 18% of the height but at most 8: for a height of 40 it is 7.2. Adding it on both
    // sides leaves kGaugeWidth between the rims.
    const float rim = std::min(kGaugeHeight * 0.18f, 8.0f);
    kit::Gauge& gauge =
        kit::Gauge::create(body, "Gauge", kit::Tone::Green, {kGaugeWidth + 2 * rim, kGaugeHeight}, {0, -170});
    // The gauge's own text is hidden because the mission count made below stands in the same
    // place.
    gauge.text().object().setActive(false);
    offer.GaugeRect = gauge.object().find("Fill");
    offer.TotalClearMissionText =
        &noTouch(kit::label(body, "TotalClearMissionText", "", kit::kTextBody, {240, 50}, {0, -170}));
    // Placed from the sheet's lower edge: with the centre 90 above it and a height of 110, 35 stay
    // free underneath.
    Button& free = popups::keyButton(body, "BtnFree", "NOADS_FREE", {.tone = kit::Tone::Green, .size = {360, 110}},
                                     {0, -sheet.y / 2 + 90});
    free.onClick.add([&offer] { offer.OnClickFreeNoAds(); });

    offerFrame.closeButton().onClick.add([&offer] { offer.OnClose(); });
    root.setActive(false);
    return offer;
}

} // namespace tw
