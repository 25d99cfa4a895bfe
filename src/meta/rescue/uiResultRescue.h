#pragma once

#include "framework/zScreenBase.h"

#include <string>

namespace tw {

class Button;
class RewardedAdClaim;
class SkeletonGraphic;

/// The reward for a rescue stage won for the first time, on the home screen: taken as it is, or doubled for a
/// rewarded ad. There is no way out without it: the back key takes the plain reward.
class uiResultRescue : public zScreenBase {
public:
    // Set with the scene.
    /// Lines of an item list.
    std::string RewardItems = "Gold=50\nMoney=500\nHammer=1\nMagicStick=1";
    Object* RewardUI = nullptr;
    Button* AdRewardButton = nullptr;
    RewardedAdClaim* AdRewardClaim = nullptr;
    SkeletonGraphic* mSpy = nullptr;

    void Open();
    void OnClickReward();
    void OnClickRewardAd();
    /// The doubled reward, for a finished ad.
    void OnRewardAd();
    void OnClose();
    void Close();
    void onBackKeyClicked() override;

    static uiResultRescue& build(Object& canvas);

protected:
    void onCreate() override;

private:
    void setEnableButton(bool enable);
};

} // namespace tw
