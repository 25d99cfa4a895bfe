#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/sdk/Ads.h"
#include "framework/Multicast.h"

#include <functional>
#include <string>
#include <string_view>

namespace tw {

/// The single ads object: banner, medium rectangle, interstitial, rewarded and app-open ads, with results that the
/// screens subscribe to while they are open. Rewarded results: "Loaded", then per show "Close" and, when the reward
/// was earned and the ad closed, "Ok" ("Close" first when both are due together). Interstitials: "Close".
class vqAdsBase : public Component {
public:
    /// Ad-unit ids; an empty one switches that kind off.
    struct AdsID {
        std::string AppID, AppOpenID, BannerID, RectID, InterstitialID, RewardID;
    };

    static inline vqAdsBase* inst = nullptr;
    static constexpr std::string_view kLoaded = "Loaded";
    static constexpr std::string_view kOk = "Ok";
    static constexpr std::string_view kClose = "Close";

    /// The settings of the build: "ads.test", "ads.testIds", "ads.androidIds", "ads.sdkKey", "ads.log" and
    /// "ads.validate".
    vqAdsBase();

    bool TestAds = true;
    AdsID TestAdsID, AndroidAdsID;
    bool IsLog = false;
    bool IsValidate = false;
    std::string MediationSdkKey;

    Multicast<> OnInitSuccessAd;
    Multicast<const std::string&> OnRewardedAd;
    Multicast<const std::string&> OnInterstitialAd;
    Multicast<> OnRewardedStopLoading, OnInterstitialStopLoading;
    Multicast<> OnShowAd;
    Multicast<> OnShowVideoAd;

    /// Where the two debug lines of rewarded loads go: the controller's trace text.
    static inline std::function<void(std::string_view)> traceLine;

    virtual void Init(bool consentAccepted) = 0;
    virtual void ShowSmartBanner(bool show) = 0;
    virtual void ShowRectBanner(bool show) = 0;
    virtual bool IsRewardAdLoaded() = 0;
    virtual bool ShowRewardedAd() = 0;
    virtual void ResetGDPR() = 0;
    virtual Vec2 GetRectBannerSize(float width, float height) = 0;
    virtual bool IsInterstitialAdLoaded() = 0;
    virtual bool ShowInterstitial() = 0;
    virtual void initRewardedAd() = 0;
    virtual void initInterstitialAd() = 0;
    /// Runs `done` when the app-open ad is shown, or at once when there is none to show.
    virtual void AppOpenAd(std::function<void()> done, int checks);

    /// No-ads mode: both banners hide and stay hidden for the run.
    void SetNoAds();
    bool IsNoAds() const { return m_bNoAds; }
    /// Delivers the pending results.
    void OnRewardApply();

protected:
    void awake() override;
    void applicationPause(bool paused) override;
    const AdsID& chosenIds() const { return TestAds ? TestAdsID : AndroidAdsID; }
    virtual void hideBanners() {}

    AdsID m_adsID;
    int m_nRewardAdRefCnt = 2;
    int m_nRewardAdFailCnt = 2;
    int m_nInterstitialAdFailCnt = 1;
    bool m_bSmartBanner = false, m_bRectBanner = false;
    bool m_bNoAds = false;
    bool m_bRewardClosed = false, m_bRewardOk = false;
    bool m_bInterstitialAdClosed = false;
    bool m_bCreate = false;
    bool m_bInitBanner = false, m_bInitRectBanner = false, m_bInitInterstitial = false, m_bInitReward = false;
    bool m_bBanner = true;
    std::string m_sUserID;
};

/// The ads object over the engine's ad-mediation and social services.
class vqAdsMediation : public vqAdsBase {
public:
    void Init(bool consentAccepted) override;
    void ShowSmartBanner(bool show) override;
    void ShowRectBanner(bool show) override;
    bool IsRewardAdLoaded() override;
    bool ShowRewardedAd() override;
    void ResetGDPR() override;
    Vec2 GetRectBannerSize(float width, float height) override;
    bool IsInterstitialAdLoaded() override;
    bool ShowInterstitial() override;
    void initRewardedAd() override;
    void initInterstitialAd() override;
    void AppOpenAd(std::function<void()> done, int checks) override;

    void ShowAdIfReady();
    void checkChangeBanner(bool banner);
    void SetUserID(std::string_view id);
    const std::string& GetUserID() const { return m_sUserID; }
    /// Acts as if a rewarded ad had been watched to its end.
    void RewardedStopLoading2();

protected:
    void destroyed() override;
    void hideBanners() override;

private:
    void afterSdkInitialised();
    void initBanner();
    void initRectBanner();
    void listen();
    void onEvent(const AdEvent& event);
    void onRewardedEvent(const AdEvent& event);
    void onInterstitialEvent(const AdEvent& event);
    void RewardedStopLoading();
    void InterstitialStopLoading();
    void appOpenCheck(std::function<void()> done, int checksLeft);

    bool m_bSdkIinitialized = false;
    bool m_bAppOpenAd = false;
    bool m_bAppOpenShowAd = false;
    int m_nSubscription = -1;
};

/// The class placed in the scenes.
class vqAdsMng final : public vqAdsMediation {};

} // namespace tw
