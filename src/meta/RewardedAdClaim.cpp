/*
 * Carries a rewarded ad from the button press to the payment. A claim switches the button off,
 * arms two flags, records itself as the claimant shared by all claims and shows the ad; the
 * outcome comes back as a text message that uses up the matching flag. Listening lasts only while
 * the component is enabled, and enabling it again drops flags left from before.
 */
#include "meta/RewardedAdClaim.h"

#include "engine/scene/Object.h"
#include "engine/ui/Selectable.h"
#include "framework/Noti.h"
#include "framework/effects/LoopEffects.h"
#include "services/vqAdsBase.h"
#include "shell/Main.h"
#include "shell/popups/PopupKit.h"

namespace tw {

const RewardedAdClaim* RewardedAdClaim::s_claimant = nullptr;

bool RewardedAdClaim::isLoaded() {
    return vqAdsBase::inst && vqAdsBase::inst->IsRewardAdLoaded();
}

void RewardedAdClaim::enabled() {
    clearFlags();
    if (vqAdsBase::inst && !m_bListening) {
        vqAdsBase::inst->OnRewardedAd += onNotiString(*this, &RewardedAdClaim::OnRewardedAd);
        m_bListening = true;
    }
}

void RewardedAdClaim::disabled() {
    if (LoadingImage)
        popups::stopSpinning(*LoadingImage);
    // The listening flag pairs this with the subscription in enabled(), which may not have
    // happened if there was no ads object then.
    if (vqAdsBase::inst && m_bListening)
        vqAdsBase::inst->OnRewardedAd -= onNotiString(*this, &RewardedAdClaim::OnRewardedAd);
    m_bListening = false;
    if (s_claimant == this)
        s_claimant = nullptr;
}

// The shared pointer is only compared, but a later claim built at the same address would pass for
// this one.
void RewardedAdClaim::destroyed() {
    if (s_claimant == this)
        s_claimant = nullptr;
}

bool RewardedAdClaim::claim() {
    if (!isLoaded())
        return false;
    // Everything is set before the ad is shown, so a result reported from within that call already
    // finds its flags and claimant.
    setEnable(false);
    m_bRewardedAdOk = true;
    m_bRewardedAdClose = true;
    s_claimant = this;
    if (Main::inst)
        Main::inst->StartLoading(kLoadingAlpha);
    vqAdsBase::inst->ShowRewardedAd();
    return true;
}

void RewardedAdClaim::setEnable(bool enable) {
    m_bEnabled = enable;
    if (DisableImage)
        DisableImage->setActive(!enable);
    if (Button)
        Button->interactable = enable;
    if (Pump)
        Pump->SetEnable(enable);
    // With no ad loaded, WhileDisabled turns the spinner when the button is off, WhileNoAd when it
    // is on.
    showSpinner(waiting == Waiting::WhileDisabled ? !enable : enable && !isLoaded());
}

void RewardedAdClaim::showSpinner(bool shown) {
    m_bSpinning = shown;
    if (LoadingImage) {
        // Stopped first even when it is to turn, so that repeated calls do not start a second spin
        // on top.
        popups::stopSpinning(*LoadingImage);
        LoadingImage->setActive(shown);
        if (shown)
            popups::spin(*LoadingImage, kSpinnerTurnSeconds);
    }
    if (waiting == Waiting::WhileNoAd)
        for (Object* shownPart : Face)
            shownPart->setActive(!shown);
}

// The spinner should be the opposite of "loaded"; when the two are equal it is out of date and is
// flipped. Comparing first avoids restarting it every frame.
void RewardedAdClaim::update() {
    // An ad that loads, or goes to another screen, while the button is on.
    if (waiting == Waiting::WhileNoAd && m_bEnabled && m_bSpinning == isLoaded())
        showSpinner(!m_bSpinning);
}

void RewardedAdClaim::OnRewardedAd(const std::string& result) {
    if (result == vqAdsBase::kOk && m_bRewardedAdOk) {
        // Cleared before paying, so a repeated "Ok" pays nothing and a claim started by the reward
        // itself keeps its new flag. It is used up even when another claim is the claimant.
        m_bRewardedAdOk = false;
        if (onReward && s_claimant == this)
            onReward();
    } else if (result == vqAdsBase::kClose && m_bRewardedAdClose) {
        m_bRewardedAdClose = false;
        if (Main::inst)
            Main::inst->StopLoading();
    } else if (result == vqAdsBase::kLoaded) {
        // Needs no flag: a loaded ad concerns every claim that is listening, whoever asked last.
        if (onLoaded)
            onLoaded();
        else
            setEnable(true);
    }
}

} // namespace tw
