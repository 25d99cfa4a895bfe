#pragma once

#include "framework/zScreenBase.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace tw {

class Button;
class RewardedAdClaim;

/// A one-off gift: a few items shown as slots, all paid once for one watched rewarded ad. Its opener says what it
/// holds; the home screen credits it.
class uiFreeGift_push : public zScreenBase {
public:
    using Items = std::map<std::string, int, std::less<>>;
    /// The items a slot can show, in the order they are shown.
    static constexpr const char* kItemNames[] = {"Gold", "Hint", "Skip", "Money"};

    // Set with the scene.
    Button* mGetButton = nullptr;
    RewardedAdClaim* mGetClaim = nullptr;
    Object* mItemGroup = nullptr;
    /// Makes one slot under a parent, with its children "txtNum" and "ItemGold", "ItemHint", "ItemSkip",
    /// "ItemMoney".
    std::function<Object&(Object& parent)> SlotTemplate;

    /// `dicItems`: the amounts by item name, or none for the remote settings "p_" + name.
    void Open(std::optional<Items> dicItems, std::string sEventLog, std::string sStageLog);
    void OnClickFreeGift();
    void OnRewardAd();
    void OnClose();
    void Close();
    void onBackKeyClicked() override { OnClose(); }

    /// The list the home screen credits: lines of name "=" amount.
    const std::string& items() const { return m_sGetItems; }

    static uiFreeGift_push& build(Object& canvas);

protected:
    void onCreate() override;

private:
    void setEnableGetButton(bool enable);

    std::string m_sGetItems;
    std::string m_sEventLog;
    std::string m_sStageLog;
};

} // namespace tw
