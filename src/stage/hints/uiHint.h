#pragma once

#include "framework/zScreenBase.h"

#include <string>

namespace tw {

class Main;
class RewardedAdClaim;
class Stage;
class Text;

/// The hint window: unlocks the stage's hint hand for a hint item, for Gold, or for one rewarded ad. The price is
/// the number its price label is built with.
class uiHint : public zScreenBase {
public:
    // Set with the scene.
    Text* mHintGoldText = nullptr;
    /// The ad button's claim: its cover, its spinner and the flags of the ad this window asked for.
    RewardedAdClaim* mHintAd = nullptr;
    Object* mHintImage = nullptr;
    Object* mGoldImage = nullptr;

    void Open();
    void Close();
    void OnClickGoldHint();
    void OnClickAdHint();
    void OnClose();
    void onBackKeyClicked() override { OnClose(); }

    int price() const { return m_nHintGold; }

    static uiHint& build(Object& canvas);

protected:
    void onCreate() override;

private:
    void CheckItem();
    void OnRewardAdOk();
    void ShowHint();

    int m_nHintGold = 0;
};

} // namespace tw
