/*
 * Gives Gold for watched ads and hands out the free no-ads state. onCreate gives the active rows a
 * callback, so a press goes from GoldShop::buy to buyItem, which picks the no-ads path or the ad
 * path. The ad path remembers the row in m_adShop, and the claim's onReward later pays that row's
 * price through onAdReward. A language change only sets m_bChangeLanguage; the labels are
 * rewritten at the next Open.
 */
#include "meta/shop/uiGoldShop.h"

#include "engine/scene/Object.h"
#include "engine/ui/Text.h"
#include "framework/G.h"
#include "framework/GameSnd.h"
#include "framework/vqDB.h"
#include "meta/RewardedAdClaim.h"
#include "meta/shop/uiNoAds.h"
#include "services/vqLangMng.h"
#include "shell/Main.h"
#include "shell/Player.h"
#include "shell/counters/btnGold.h"
#include "shell/popups/PopupKit.h"
#include "stage/Stage.h"

#include <algorithm>

#include <fmt/format.h>

namespace tw {

// The first word survives, so repeated calls after language changes swap the words behind it: with
// "Profit" as the localised text, "[+10% x]" becomes "[+10% Profit]". Labels of one character or
// none are left alone.
void setBonusLabel(Text* bonus) {
    if (!bonus || bonus->text.size() <= 1)
        return;
    const std::string head = bonus->text.substr(0, bonus->text.find(' '));
    bonus->text = head + " " + popups::text("SHOP_PROFIT") + "]";
}

// An entry.

void GoldShop::setShop(std::function<void(GoldShop&)> onBuy) {
    m_actBuyItem = std::move(onBuy);
    // The price is parsed from the label once, so the label must hold its number before this runs;
    // with no label the price is 0.
    m_nPrice = PriceText ? G::toNum(PriceText->text) : 0;
    onChangeLanguage();
}

void GoldShop::onChangeLanguage() {
    setBonus();
    if (IsFreeAd() && BuyText)
        BuyText->text = popups::text("FREE");
}

void GoldShop::buy() {
    if (m_actBuyItem)
        m_actBuyItem(*this);
}

// The shop.

void uiGoldShop::onCreate() {
    if (auto* language = object().get<vqLanguage>())
        language->SetOnChchangeLanguageCallBack([this] { OnChangeLanguage(); });
    // Inactive children are skipped: they get no callback and item() does not find them. If two
    // rows share an InAppID, the later one takes the map entry.
    if (m_lyrContent)
        for (Object* child : m_lyrContent->children())
            if (auto* row = child->get<GoldShop>(); row && child->activeSelf()) {
                row->setShop([this](GoldShop& pressed) { buyItem(pressed); });
                m_dicShopItem[row->InAppID] = row;
            }
    if (AdClaim) {
        AdClaim->onReward = [this] { onAdReward(); };
        AdClaim->onLoaded = [this] { setEnableAdButton(true); };
    }
}

GoldShop* uiGoldShop::item(std::string_view id) const {
    const auto found = m_dicShopItem.find(id);
    return found == m_dicShopItem.end() ? nullptr : found->second;
}

void uiGoldShop::updateChangeLanguage() {
    if (!m_bChangeLanguage)
        return;
    m_bChangeLanguage = false;
    for (const auto& [id, row] : m_dicShopItem)
        if (row->object().activeSelf())
            row->onChangeLanguage();
}

void uiGoldShop::Open() {
    if (isVisible())
        return;
    show();
    popups::breadcrumb("uiGoldShop::Open");
    popups::popIn(object());
    updateChangeLanguage();
    setEnableAdButton(RewardedAdClaim::isLoaded());
    // Forgets the row of an earlier opening, so onAdReward pays nothing until a new press chooses
    // one.
    m_adShop = nullptr;
    if (AdClaim)
        AdClaim->clearFlags();
    refreshNoAds();
}

void uiGoldShop::refreshNoAds() {
    const bool noAds = Player::DB && Player::DB->GetInt("NoAds", 0) == 1;
    if (NoAdsItem)
        NoAdsItem->object().setActive(!noAds);
    if (NoAdsProgress && Main::inst) {
        const Main& main = *Main::inst;
        NoAdsProgress->text =
            main.IsFreeNoAds() ? popups::text("FREE")
                               : fmt::format("{}/{}", std::min(main.GetTotalClearMission(), main.GetMaxClearMission()),
                                             main.GetMaxClearMission());
    }
}

void uiGoldShop::setEnableAdButton(bool enable) {
    if (AdClaim)
        AdClaim->setEnable(enable);
}

void uiGoldShop::buyItem(GoldShop& row) {
    Main* main = Main::inst;
    // Matched by address before the ad test, so the no-ads row never takes the ad path, whatever
    // its InAppID.
    if (&row == NoAdsItem) {
        if (main && main->IsFreeNoAds()) {
            onBuyOkAdsFree();
            return;
        }
        // Not free yet: the offer shows how many missions are still to clear.
        GameSnd::Play("click");
        if (main)
            main->onAction("NoAds");
        return;
    }
    GameSnd::Play("click");
    if (row.IsFreeAd()) {
        // Set before the claim starts, as onAdReward takes the price from it.
        m_adShop = &row;
        OnClickAdGold();
    }
}

void uiGoldShop::OnClickAdGold() {
    setEnableAdButton(false);
    // With no ad loaded the button stays covered until one is.
    if (AdClaim)
        AdClaim->claim();
}

void uiGoldShop::onAdReward() {
    if (!m_adShop)
        return;
    if (Main::inst)
        Main::inst->EventLog("Shop_Gold_200");
    const int gold = m_adShop->GetPrice();
    // The second argument is true only when there is no counter image to show the coins.
    if (Player::inst)
        Player::inst->AddGold(gold, !(GoldInfo && GoldInfo->mGoldImage));
    // Credited above; the coins only show it. The entry stays chosen and its button covered until the next ad loads.
    if (GoldInfo)
        GoldInfo->AddGold(m_adShop->transform().position(), -gold);
}

void uiGoldShop::onBuyOkAdsFree() {
    applyNoAds();
    if (Main::inst)
        Main::inst->EventLog("Ads_Free");
    if (Stage::inst)
        Stage::inst->StageLog("lb28", 1);
    // refreshNoAds runs only at Open, so the row is taken down here.
    if (NoAdsItem)
        NoAdsItem->object().setActive(false);
}

void uiGoldShop::OnClose() {
    GameSnd::Play("click");
    Close();
}

void uiGoldShop::Close() {
    if (!isVisible())
        return;
    popups::breadcrumb("uiGoldShop::Close");
    hide();
    if (Player::inst)
        Player::inst->ChangeGold();
}

} // namespace tw
