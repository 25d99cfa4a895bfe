#include "meta/RewardedAdClaim.h"

#include "engine/scene/Object.h"
#include "engine/ui/Selectable.h"
#include "framework/Noti.h"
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
    if (vqAdsBase::inst && m_bListening)
        vqAdsBase::inst->OnRewardedAd -= onNotiString(*this, &RewardedAdClaim::OnRewardedAd);
    m_bListening = false;
    if (s_claimant == this)
        s_claimant = nullptr;
}

void RewardedAdClaim::destroyed() {
    if (s_claimant == this)
        s_claimant = nullptr;
}

bool RewardedAdClaim::claim() {
    if (!isLoaded())
        return false;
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
    if (DisableImage)
        DisableImage->setActive(!enable);
    if (Button)
        Button->interactable = enable;
    if (LoadingImage) {
        popups::stopSpinning(*LoadingImage);
        LoadingImage->setActive(!enable);
        if (!enable)
            popups::spin(*LoadingImage, kSpinnerTurnSeconds);
    }
}

void RewardedAdClaim::OnRewardedAd(const std::string& result) {
    if (result == vqAdsBase::kOk && m_bRewardedAdOk) {
        m_bRewardedAdOk = false;
        if (onReward && s_claimant == this)
            onReward();
    } else if (result == vqAdsBase::kClose && m_bRewardedAdClose) {
        m_bRewardedAdClose = false;
        if (Main::inst)
            Main::inst->StopLoading();
    } else if (result == vqAdsBase::kLoaded) {
        if (onLoaded)
            onLoaded();
        else
            setEnable(true);
    }
}

} // namespace tw
