#pragma once

#include "engine/scene/Component.h"
#include "framework/zScreenBase.h"

#include <functional>
#include <map>
#include <string>

namespace tw {

class RewardedAdClaim;
class Text;
class btnGold;

/// A bonus label keeps its text up to the first blank, then adds a blank, the localised "SHOP_PROFIT" and "]".
void setBonusLabel(Text* bonus);

/// One entry of the gold shop: the Gold it gives (the digits of its price label) and what its button says.
class GoldShop : public Component {
public:
    /// The entry paid for with a rewarded ad.
    static constexpr std::string_view kFreeAd = "freeAd";

    // Set with the scene.
    Text* PriceText = nullptr;
    Text* BonusText = nullptr;
    Text* BuyText = nullptr;
    std::string InAppID;

    void setShop(std::function<void(GoldShop&)> onBuy);
    void onChangeLanguage();
    void setBonus() { setBonusLabel(BonusText); }
    bool IsFreeAd() const { return InAppID == kFreeAd; }
    void buy();
    int GetPrice() const { return m_nPrice; }

private:
    int m_nPrice = 0;
    std::function<void(GoldShop&)> m_actBuyItem;
};

/// The gold shop: Gold for a rewarded ad, and the no-ads row, free once enough missions are cleared. It opens over
/// whatever sent the player here, which stays open beneath it.
class uiGoldShop : public zScreenBase {
public:
    // Set with the scene.
    Object* m_lyrContent = nullptr;
    /// The claim of the ad entry's button, with its cover and spinner.
    RewardedAdClaim* AdClaim = nullptr;
    btnGold* GoldInfo = nullptr;
    GoldShop* NoAdsItem = nullptr;
    /// The no-ads row's progress while it is not free yet.
    Text* NoAdsProgress = nullptr;

    void Open();
    void OnClose();
    void Close();
    void onBackKeyClicked() override { OnClose(); }
    void buyItem(GoldShop& item);
    void OnClickAdGold();
    void setEnableAdButton(bool enable);
    void OnChangeLanguage() { m_bChangeLanguage = true; }
    void updateChangeLanguage();
    /// Grants the no-ads state from the shop's row.
    void onBuyOkAdsFree();

    GoldShop* item(std::string_view id) const;

    static uiGoldShop& build(Object& canvas);

protected:
    void onCreate() override;

private:
    void onAdReward();
    void refreshNoAds();

    std::map<std::string, GoldShop*, std::less<>> m_dicShopItem;
    GoldShop* m_adShop = nullptr;
    bool m_bChangeLanguage = false;
};

} // namespace tw
