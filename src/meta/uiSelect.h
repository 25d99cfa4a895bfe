#pragma once

#include "framework/zScreenBase.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace tw {

class RewardedAdClaim;

/// Lets the player pay for one unlock with an owned Hammer or MagicStick, with Gold, or by watching a rewarded ad.
/// The caller's action hears exactly once per opening: ("Gold", Gold spent), (item, count owned before the use),
/// ("AdReward", the amount shown) or ("Close", 0).
class uiSelect : public zScreenBase {
public:
    /// One pay option: the Gold price of the unlock when paid with Gold instead, and the option's button, whose
    /// child label "amount" shows what it costs or how many are owned.
    struct SelectType {
        int Gold = 0;
        Object* Button = nullptr;
    };
    using SelectAction = std::function<void(const std::string&, int)>;

    // Set with the scene: the options "Gold", "Hammer" and "MagicStick", and the ad's claim.
    std::map<std::string, SelectType, std::less<>> SelectTypeList;
    RewardedAdClaim* AdButton = nullptr;

    /// Ignored while the chooser is open.
    void Open(SelectAction actSelect, std::string_view sType);
    /// "Gold", "Hammer", "MagicStick" or "Ad" from the buttons; "AdReward" after a watched ad.
    void OnClickSelect(std::string_view sType);
    void OnClose();
    void Close();
    void onBackKeyClicked() override { OnClose(); }
    void setEnableAdButton(bool bFlag);

    int amount() const { return m_nAmount; }

    static uiSelect& build(Object& canvas);

protected:
    void onCreate() override {}

private:
    void OnAdReward();

    SelectAction m_actSelect;
    int m_nAmount = 0;
};

} // namespace tw
