#pragma once

#include "framework/zScreenBase.h"

#include <vector>

namespace tw {

class Button;
class Main;
class RewardedAdClaim;
class SkeletonGraphic;
class Text;
class btnGold;

/// The gold bag: every won stage adds to it, and once it holds its maximum a rewarded ad opens it for that much Gold.
class uiGoldBag : public zScreenBase {
public:
    /// The bar's full width, design pixels.
    static constexpr float kBarWidth = 450;
    /// The bag opens this long after its ad.
    static constexpr float kOpenDelaySeconds = 0.3f;
    /// The coins leave the bag this far right of the holder, world units.
    static constexpr float kCoinsRight = 0.6f;

    // Set with the scene.
    SkeletonGraphic* mHolder = nullptr;
    Object* mGoldBagBar = nullptr;
    Text* mGoldBagText = nullptr;
    Object* mCheckImage = nullptr;
    Button* mGetButton = nullptr;
    RewardedAdClaim* mGetClaim = nullptr;
    btnGold* mGoldInfo = nullptr;

    /// Ignored while open.
    void Open();
    void OnClickOpenGoldBag();
    /// Empties and pays the bag for a finished ad.
    void OnRewardAd();
    /// The bag opens: its coins fly out, and it shows empty once it closes again.
    void OpenGoldBag();
    void OnClose();
    void Close();
    void onBackKeyClicked() override { OnClose(); }

    static uiGoldBag& build(Object& canvas);

protected:
    void onCreate() override;

private:
    void setEnableGetButton(bool enable);
    void showEmpty();
    int max() const;

    Main* m_cMain = nullptr;
};

} // namespace tw
