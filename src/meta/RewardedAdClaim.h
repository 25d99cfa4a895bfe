#pragma once

#include "engine/scene/Component.h"

#include <functional>
#include <string>
#include <vector>

namespace tw {

class Object;
class Selectable;
class zScalePumpLoop;

/// The claim of a rewarded ad that a screen or a row offers. While its object is enabled it listens to the ads
/// object; a claim sets its two flags, shows the loading overlay and the ad; the reward is paid on "Ok" and the
/// overlay closed on "Close" only while the matching flag is set, so an ad that another screen asked for pays
/// nothing here. Its button shows a grey cover while it is off, pulses while it is on, and has a turning spinner
/// while it waits for an ad.
class RewardedAdClaim : public Component {
public:
    /// The overlay's darkness while the ad is shown.
    static constexpr float kLoadingAlpha = 0.85f;
    /// Seconds of one turn of the waiting spinner.
    static constexpr float kSpinnerTurnSeconds = 2;

    /// When the spinner turns: over the cover of a button that is off, or over a button that is on while no ad is
    /// loaded, its face hidden under the spinner until the ad has come.
    enum class Waiting { WhileDisabled, WhileNoAd };

    // Set with the scene; each may be absent.
    Selectable* Button = nullptr;
    Object* DisableImage = nullptr;
    Object* LoadingImage = nullptr;
    zScalePumpLoop* Pump = nullptr;
    /// The button's icon and text, drawn over its cover.
    std::vector<Object*> Face;
    Waiting waiting = Waiting::WhileDisabled;

    /// Pays the reward: runs once for each ad this claim asked for and that ended with its reward.
    std::function<void()> onReward;
    /// What "Loaded" does; the default enables the button again.
    std::function<void()> onLoaded;

    /// Shows the ad when one is loaded: the button is disabled, both flags are set and the overlay opens. False,
    /// with nothing else done, while no ad is loaded.
    bool claim();
    /// The button's state: on and pulsing, or off under its cover; the spinner as `waiting` says.
    void setEnable(bool enable);
    /// Stops the spinner until the next `setEnable`: nothing is awaited any more.
    void stopWaiting() { showSpinner(false); }
    /// Forgets an ad asked for earlier, so that its late result pays nothing.
    void clearFlags() { m_bRewardedAdOk = m_bRewardedAdClose = false; }
    static bool isLoaded();

    void OnRewardedAd(const std::string& result);

    bool waitingForReward() const { return m_bRewardedAdOk; }

protected:
    void enabled() override;
    void disabled() override;
    void destroyed() override;
    /// Over a button that is on, the spinner follows the ad's readiness.
    void update() override;

private:
    void showSpinner(bool shown);

    bool m_bEnabled = true;
    bool m_bSpinning = false;
    bool m_bRewardedAdOk = false;
    bool m_bRewardedAdClose = false;
    bool m_bListening = false;
    /// The claim that asked for the ad shown last. An ad left early keeps its claim's "Ok" flag, as "Ok" may still
    /// follow "Close"; so that a later ad that another screen asks for, over this one, pays only there.
    static const RewardedAdClaim* s_claimant;
};

} // namespace tw
