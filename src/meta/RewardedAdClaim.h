#pragma once

#include "engine/scene/Component.h"

#include <functional>
#include <string>

namespace tw {

class Object;
class Selectable;

/// The claim of a rewarded ad that a screen or a row offers. While its object is enabled it listens to the ads
/// object; a claim sets its two flags, shows the loading overlay and the ad; the reward is paid on "Ok" and the
/// overlay closed on "Close" only while the matching flag is set, so an ad that another screen asked for pays
/// nothing here. Its button shows a grey cover and a turning spinner while no ad can be claimed.
class RewardedAdClaim : public Component {
public:
    /// The overlay's darkness while the ad is shown.
    static constexpr float kLoadingAlpha = 0.85f;
    /// Seconds of one turn of the waiting spinner.
    static constexpr float kSpinnerTurnSeconds = 2;

    // Set with the scene; each may be absent.
    Selectable* Button = nullptr;
    Object* DisableImage = nullptr;
    Object* LoadingImage = nullptr;

    /// Pays the reward: runs once for each ad this claim asked for and that ended with its reward.
    std::function<void()> onReward;
    /// What "Loaded" does; the default enables the button again.
    std::function<void()> onLoaded;

    /// Shows the ad when one is loaded: the button is disabled, both flags are set and the overlay opens. False,
    /// with nothing else done, while no ad is loaded.
    bool claim();
    /// The button's state: enabled, or covered with its spinner turning.
    void setEnable(bool enable);
    /// Forgets an ad asked for earlier, so that its late result pays nothing.
    void clearFlags() { m_bRewardedAdOk = m_bRewardedAdClose = false; }
    static bool isLoaded();

    void OnRewardedAd(const std::string& result);

    bool waitingForReward() const { return m_bRewardedAdOk; }

protected:
    void enabled() override;
    void disabled() override;
    void destroyed() override;

private:
    bool m_bRewardedAdOk = false;
    bool m_bRewardedAdClose = false;
    bool m_bListening = false;
    /// The claim that asked for the ad shown last. An ad left early keeps its claim's "Ok" flag, as "Ok" may still
    /// follow "Close"; so that a later ad that another screen asks for, over this one, pays only there.
    static const RewardedAdClaim* s_claimant;
};

} // namespace tw
