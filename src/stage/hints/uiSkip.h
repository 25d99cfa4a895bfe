#pragma once

#include "framework/zScreenBase.h"

#include <string>

namespace tw {

class Main;
class Player;
class RewardedAdClaim;
class Text;

/// The skip window: credits the stage as cleared and starts the next one, for a skip item or for two rewarded ads
/// (for Gold too in developer test mode). The ads watched towards a skip are counted in the profile, so one watched
/// and left still counts on a later stage.
class uiSkip : public zScreenBase {
public:
    /// Rewarded ads that make one skip.
    static constexpr int kAdsPerSkip = 2;

    // Set with the scene.
    Text* SkipGoldText = nullptr;
    Object* SkipGoldButton = nullptr;
    RewardedAdClaim* SkipAd = nullptr;
    /// The ads watched, followed by the fixed tail it is built with ("0/2").
    Text* AdCntText = nullptr;
    Object* SkipImage = nullptr;
    Object* GoldImage = nullptr;

    /// `path` says where it was opened from: "fail" from the fail screen.
    void Open(std::string_view path);
    void Close();
    void OnClickGoldSkip();
    void OnClickAdSkip();
    void OnClose();
    void onBackKeyClicked() override { OnClose(); }

    int price() const { return m_nSkipGold; }
    const std::string& path() const { return m_sPath; }
    /// The stage-log code as the path maps it.
    std::string logCode(std::string_view code) const;

    static uiSkip& build(Object& canvas);

protected:
    void onCreate() override;

private:
    void CheckItem();
    void ShowAdCount();
    void OnRewardAdOk();
    void Skip();
    void Log(std::string_view code);

    int m_nSkipGold = 0;
    std::string m_sPath;
    /// The counter label's text after its first character.
    std::string m_sAdTail;
};

} // namespace tw
