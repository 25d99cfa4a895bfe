/*
 * Turns the ad service's events into a few delayed results for the screens. Init starts the
 * services and then creates banners and loads full-screen ads; the Show methods put an ad up and
 * arm a timer that ends the caller's loading state. Events come back through onEvent, which sets
 * pending flags, and OnRewardApply later turns those flags into "Close" and "Ok" and loads the
 * next ad. An app-open ad can run before Init, so both paths share the flag that says the ad
 * service is ready.
 */
#include "services/vqAdsBase.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/WebClient.h"
#include "engine/sdk/Sdk.h"
#include "engine/sdk/Social.h"
#include "engine/storage/Settings.h"

#include <cctype>

namespace tw {
namespace {

// Seconds.
constexpr float kRewardDeliveryDelay = 0.2f;
constexpr float kInterstitialDeliveryDelay = 0.1f;
constexpr float kStopLoadingAfterShow = 5;
constexpr float kStopLoadingAfterDisplay = 1;
constexpr float kAppOpenCheckInterval = 1;
/// The rewarded reload back-off grows by 2 s below this, by 1 s after it.
constexpr int kRewardBackOffKnee = 179;
constexpr int kInterstitialBackOffMax = 180;
constexpr int kRewardsPerShow = 2;
constexpr std::string_view kTraceLoaded = "<color=#00ff00>광고로딩 성공!!!</color>";
constexpr std::string_view kTraceFailed = "<color=#ff0000>광고로딩 실패!!!</color>";

void trace(std::string_view line) {
    if (vqAdsBase::traceLine)
        vqAdsBase::traceLine(line);
}

} // namespace

namespace {
// The values fill AdsID by position, so their order here has to match the order of its fields.
// Swapping two would compile and request ads with the wrong unit.
vqAdsBase::AdsID adsIdsFrom(const Json& ids) {
    auto text = [&ids](std::string_view key) { return ids[key].asString(); };
    return {text("appId"), text("appOpen"), text("banner"), text("rect"), text("interstitial"), text("rewarded")};
}

} // namespace

vqAdsBase::vqAdsBase() {
    // With no setting present, the test ids are the ones chosenIds returns.
    TestAds = Settings::at("ads.test").asBool(true);
    TestAdsID = adsIdsFrom(Settings::at("ads.testIds"));
    AndroidAdsID = adsIdsFrom(Settings::at("ads.androidIds"));
    MediationSdkKey = Settings::at("ads.sdkKey").asString();
    IsLog = Settings::at("ads.log").asBool(false);
    IsValidate = Settings::at("ads.validate").asBool(false);
}

void vqAdsBase::awake() {
    if (inst && inst != this) {
        // A second copy gives way to the first, but empties the first one's result lists before it
        // goes. Screens that want results must therefore subscribe after this point.
        inst->OnRewardedAd.clear();
        inst->OnInterstitialAd.clear();
        inst->OnRewardedStopLoading.clear();
        inst->OnInterstitialStopLoading.clear();
        object().destroy();
        return;
    }
    object().keepAcrossScenes();
    inst = this;
    OnRewardedAd.clear();
    OnInterstitialAd.clear();
    OnRewardedStopLoading.clear();
    OnInterstitialStopLoading.clear();
    m_bRewardClosed = m_bRewardOk = m_bInterstitialAdClosed = false;
}

void vqAdsBase::AppOpenAd(std::function<void()>, int) {
    log::error("AppOpenAd");
}

void vqAdsBase::SetNoAds() {
    // The flag is set as well as hiding the banners, because later ShowSmartBanner and
    // ShowRectBanner calls check it before they show anything.
    m_bNoAds = true;
    hideBanners();
}

void vqAdsBase::applicationPause(bool paused) {
    // Coming back to the app also triggers a delivery. If nothing is pending, OnRewardApply finds
    // its flags down and does nothing.
    if (!paused)
        invoke("OnRewardApply", kRewardDeliveryDelay, [this] { OnRewardApply(); });
}

void vqAdsBase::OnRewardApply() {
    // Close goes out before Ok when both flags are up, and the next rewarded ad is requested
    // between them. Each flag is lowered once handled, so an extra scheduled run does not report
    // the same result twice.
    if (m_bRewardClosed) {
        OnRewardedAd(std::string(kClose));
        m_bRewardClosed = false;
        initRewardedAd();
    }
    if (m_bRewardOk) {
        OnRewardedAd(std::string(kOk));
        m_bRewardOk = false;
    }
    if (m_bInterstitialAdClosed) {
        m_bInterstitialAdClosed = false;
        OnInterstitialAd(std::string(kClose));
        initInterstitialAd();
    }
}

void vqAdsMediation::listen() {
    // The loaders and afterSdkInitialised all call this, yet only one subscription may exist. With
    // two, a single reward event would run the countdown twice, from 2 to 0, and grant the reward
    // before the ad closed.
    if (m_nSubscription >= 0)
        return;
    m_nSubscription = Sdk::ads().subscribe(this, [this](const AdEvent& event) { onEvent(event); });
}

void vqAdsMediation::Init(bool) {
    if (m_bCreate)
        return;
    m_bCreate = true;
    // The ids are picked before anything else because the banner and load steps skip a kind whose
    // id is empty.
    m_adsID = chosenIds();
    SocialProvider& social = Sdk::social();
    if (social.initialised()) {
        social.activateApp();
    } else {
        social.initialise(
            this,
            [](bool initialised) {
                if (!initialised) {
                    log::debug("the social service did not initialise");
                    return;
                }
                Sdk::social().activateApp();
                Sdk::social().setDataProcessingOptions({});
            },
            [](bool shown) { Time::setScale(shown ? 1.0f : 0.0f); });
    }
    AdProvider& ads = Sdk::ads();
    // AppOpenAd may already have brought the ad service up. In that case only the user id is
    // handed over and the setup continues at once, without initialising again.
    if (m_bSdkIinitialized) {
        ads.setUserId(m_sUserID);
        afterSdkInitialised();
        return;
    }
    ads.onInitialised(this, [this] {
        m_bSdkIinitialized = true;
        afterSdkInitialised();
    });
    ads.initialise(MediationSdkKey, m_sUserID, IsLog);
}

void vqAdsMediation::afterSdkInitialised() {
    AdProvider& ads = Sdk::ads();
    // Consent is always given at start; the options screen's reset withdraws it.
    ads.setConsent(true, false);
    listen();
    initBanner();
    initRectBanner();
    initInterstitialAd();
    initRewardedAd();
    m_nRewardAdFailCnt = 2;
    m_nRewardAdRefCnt = kRewardsPerShow;
    m_nInterstitialAdFailCnt = 1;
    OnInitSuccessAd();
    if (IsValidate)
        ads.showMediationDebugger();
}

void vqAdsMediation::initBanner() {
    if (m_bInitBanner || m_adsID.BannerID.empty())
        return;
    Sdk::ads().createBanner(AdKind::Banner, m_adsID.BannerID, AdPosition::BottomCentre);
    m_bInitBanner = true;
}

void vqAdsMediation::initRectBanner() {
    if (m_bInitRectBanner || m_adsID.RectID.empty())
        return;
    Sdk::ads().createBanner(AdKind::MediumRectangle, m_adsID.RectID, AdPosition::Centred);
    m_bInitRectBanner = true;
}

void vqAdsMediation::hideBanners() {
    if (m_bInitBanner)
        Sdk::ads().hideBanner(AdKind::Banner, m_adsID.BannerID);
    if (m_bInitRectBanner)
        Sdk::ads().hideBanner(AdKind::MediumRectangle, m_adsID.RectID);
}

void vqAdsMediation::ShowSmartBanner(bool show) {
    // A request made before the banner exists is dropped, not remembered, and a repeat of the last
    // request does nothing.
    if (!m_bInitBanner || show == m_bSmartBanner)
        return;
    AdProvider& ads = Sdk::ads();
    ads.hideBanner(AdKind::Banner, m_adsID.BannerID);
    if (show && !m_bNoAds)
        ads.showBanner(AdKind::Banner, m_adsID.BannerID);
    // The request is recorded even in no-ads mode, where the banner itself stays hidden.
    m_bSmartBanner = show;
}

void vqAdsMediation::ShowRectBanner(bool show) {
    if (!m_bInitRectBanner || show == m_bRectBanner)
        return;
    AdProvider& ads = Sdk::ads();
    ads.hideBanner(AdKind::MediumRectangle, m_adsID.RectID);
    if (show && !m_bNoAds)
        ads.showBanner(AdKind::MediumRectangle, m_adsID.RectID);
    m_bRectBanner = show;
}

Vec2 vqAdsMediation::GetRectBannerSize(float width, float) {
    // The medium rectangle's shape: 300 x 250 fitted to eight tenths of the width.
    constexpr float kWidthShare = 0.8f, kHeightShare = 0.7f;
    // Only the width counts: 1000 gives 800 x 700. Before the rectangle has been created the size
    // is zero, so a layout can reserve no room for it.
    return m_bInitRectBanner ? Vec2{width * kWidthShare, width * kHeightShare} : Vec2{};
}

void vqAdsMediation::ResetGDPR() {
    Sdk::ads().setConsent(false, true);
}

void vqAdsMediation::initRewardedAd() {
    // Without an id the init flag stays down, which makes IsRewardAdLoaded answer false and
    // onEvent ignore rewarded events.
    if (m_adsID.RewardID.empty())
        return;
    listen();
    Sdk::ads().load(AdKind::Rewarded, m_adsID.RewardID);
    m_bInitReward = true;
}

void vqAdsMediation::initInterstitialAd() {
    if (m_adsID.InterstitialID.empty())
        return;
    listen();
    Sdk::ads().load(AdKind::Interstitial, m_adsID.InterstitialID);
    m_bInitInterstitial = true;
}

bool vqAdsMediation::IsRewardAdLoaded() {
    return m_bInitReward && WebClient::reachable() && Sdk::ads().isReady(AdKind::Rewarded, m_adsID.RewardID);
}

bool vqAdsMediation::ShowRewardedAd() {
    if (!IsRewardAdLoaded())
        return false;
    // Leftover results of an earlier show are wiped, and the countdown below returns to 2, before
    // the ad goes up, so that its events start from a known state.
    m_bRewardClosed = m_bRewardOk = false;
    OnShowAd();
    cancelInvoke("RewardedStopLoading");
    // This is the fallback for an ad that never reports back: loading ends after 5 s. A Displayed
    // event replaces the timer with one of 1 s, and Hidden cancels it.
    invoke("RewardedStopLoading", kStopLoadingAfterShow, [this] { RewardedStopLoading(); });
    m_nRewardAdRefCnt = kRewardsPerShow;
    Sdk::ads().show(AdKind::Rewarded, m_adsID.RewardID);
    return true;
}

bool vqAdsMediation::IsInterstitialAdLoaded() {
    return m_bInitInterstitial && WebClient::reachable() &&
           Sdk::ads().isReady(AdKind::Interstitial, m_adsID.InterstitialID);
}

bool vqAdsMediation::ShowInterstitial() {
    if (!m_bInitInterstitial)
        return false;
    m_bInterstitialAdClosed = false;
    // An ad that is not ready is requested now for a later call, and the caller gets false, so no
    // "Close" will follow from this attempt.
    if (!Sdk::ads().isReady(AdKind::Interstitial, m_adsID.InterstitialID)) {
        initInterstitialAd();
        return false;
    }
    cancelInvoke("InterstitialStopLoading");
    invoke("InterstitialStopLoading", kStopLoadingAfterShow, [this] { InterstitialStopLoading(); });
    OnShowAd();
    Sdk::ads().show(AdKind::Interstitial, m_adsID.InterstitialID);
    return true;
}

void vqAdsMediation::RewardedStopLoading() {
    OnRewardedStopLoading();
    // Needed when RewardedStopLoading2 calls this directly, since a timer armed by a real show
    // could still be waiting and would report a second time.
    cancelInvoke("RewardedStopLoading");
    log::debug("RewardedStopLoading");
}

void vqAdsMediation::InterstitialStopLoading() {
    OnInterstitialStopLoading();
    cancelInvoke("InterstitialStopLoading");
}

void vqAdsMediation::onEvent(const AdEvent& event) {
    switch (event.kind) {
    case AdKind::Rewarded:
        // Events of other ad units, or of a kind not yet loaded here, must not touch the flags and
        // counters.
        if (m_bInitReward && event.unitId == m_adsID.RewardID)
            onRewardedEvent(event);
        break;
    case AdKind::Interstitial:
        if (m_bInitInterstitial && event.unitId == m_adsID.InterstitialID)
            onInterstitialEvent(event);
        break;
    case AdKind::Banner:
    case AdKind::MediumRectangle:
        if (event.type == AdEventType::Clicked)
            OnShowAd();
        else if (event.kind == AdKind::MediumRectangle)
            log::debug("medium rectangle: {} {}", adEventName(event.type), event.error);
        break;
    case AdKind::AppOpen: break;
    }
}

void vqAdsMediation::onRewardedEvent(const AdEvent& event) {
    // Listeners are not called from inside the event. The flags wait 0.2 s, so a close and a
    // reward that fall together leave in one OnRewardApply run, in its fixed order.
    auto deliverSoon = [this] { invoke("OnRewardApply", kRewardDeliveryDelay, [this] { OnRewardApply(); }); };
    switch (event.type) {
    case AdEventType::Loaded:
        OnRewardedAd(std::string(kLoaded));
        m_nRewardAdFailCnt = 2;
        trace(kTraceLoaded);
        break;
    case AdEventType::LoadFailed:
        // The wait before the next try grows with each failure in a row: 2, 4, 6 and so on up to
        // 178 and 180 s, then 181, 182 with no upper limit. A successful load brings it back to 2.
        invoke("initRewardedAd", static_cast<float>(m_nRewardAdFailCnt), [this] { initRewardedAd(); });
        m_nRewardAdFailCnt += m_nRewardAdFailCnt < kRewardBackOffKnee ? 2 : 1;
        trace(kTraceFailed);
        break;
    case AdEventType::Displayed:
    case AdEventType::Clicked:
        OnShowVideoAd();
        cancelInvoke("RewardedStopLoading");
        invoke("RewardedStopLoading", kStopLoadingAfterDisplay, [this] { RewardedStopLoading(); });
        break;
    case AdEventType::RewardReceived:
        // The reward needs two events, this one and Hidden, in either order. The countdown starts
        // at 2: the first event sees 2 and leaves 1, the second sees 1 and raises the Ok flag. An
        // ad closed without a reward stops at 1 and yields only "Close".
        if (m_nRewardAdRefCnt-- == 1) {
            m_bRewardOk = true;
            deliverSoon();
        }
        break;
    case AdEventType::Hidden:
        // A repeated Hidden while the close is still pending is ignored. Counting it would bring
        // the countdown to its end without any reward event.
        if (m_bRewardClosed)
            break;
        cancelInvoke("RewardedStopLoading");
        m_bRewardClosed = true;
        deliverSoon();
        if (m_nRewardAdRefCnt-- == 1) {
            m_bRewardOk = true;
            deliverSoon();
        }
        break;
    case AdEventType::DisplayFailed:
        // A failed display is reported as a plain close, which also makes OnRewardApply load a
        // replacement. The countdown is left alone, so it earns nothing.
        m_bRewardClosed = true;
        deliverSoon();
        break;
    case AdEventType::Revenue: break;
    }
}

void vqAdsMediation::onInterstitialEvent(const AdEvent& event) {
    switch (event.type) {
    case AdEventType::Loaded: m_nInterstitialAdFailCnt = 2; break;
    case AdEventType::LoadFailed:
        // Retries wait 1, 2, 3 s and so on, and stay at 180 s once there. After a successful load
        // the next series begins at 2 s.
        invoke("initInterstitialAd", static_cast<float>(m_nInterstitialAdFailCnt), [this] { initInterstitialAd(); });
        m_nInterstitialAdFailCnt = std::min(m_nInterstitialAdFailCnt + 1, kInterstitialBackOffMax);
        break;
    case AdEventType::Displayed:
        cancelInvoke("InterstitialStopLoading");
        invoke("InterstitialStopLoading", kStopLoadingAfterDisplay, [this] { InterstitialStopLoading(); });
        break;
    case AdEventType::Hidden:
        cancelInvoke("InterstitialStopLoading");
        m_bInterstitialAdClosed = true;
        // The shared OnRewardApply delivers this too; its interstitial branch reports "Close" and
        // requests the next ad.
        invoke("OnRewardApply", kInterstitialDeliveryDelay, [this] { OnRewardApply(); });
        break;
    case AdEventType::DisplayFailed:
        m_bInterstitialAdClosed = true;
        invoke("OnRewardApply", kInterstitialDeliveryDelay, [this] { OnRewardApply(); });
        break;
    default: break;
    }
}

void vqAdsMediation::AppOpenAd(std::function<void()> done, int checks) {
    const AdsID ids = chosenIds();
    // With no id, or once an app-open ad has been shown, the caller continues immediately.
    if (ids.AppOpenID.empty() || m_bAppOpenShowAd) {
        if (done)
            done();
        return;
    }
    // Init may not have filled m_adsID yet, so the one id needed here is copied on its own.
    m_adsID.AppOpenID = ids.AppOpenID;
    AdProvider& ads = Sdk::ads();
    ads.onInitialised(this, [this, done = std::move(done), checks] {
        m_bSdkIinitialized = m_bAppOpenAd = true;
        AdProvider& provider = Sdk::ads();
        if (provider.isReady(AdKind::AppOpen, m_adsID.AppOpenID)) {
            if (done)
                done();
            m_bAppOpenShowAd = true;
            provider.show(AdKind::AppOpen, m_adsID.AppOpenID);
            return;
        }
        provider.load(AdKind::AppOpen, m_adsID.AppOpenID);
        appOpenCheck(done, checks);
    });
    ads.initialise(MediationSdkKey, m_sUserID, IsLog);
}

void vqAdsMediation::appOpenCheck(std::function<void()> done, int checksLeft) {
    // Polls once a second, rescheduling itself with one check fewer. With 3 checks it looks after
    // 1, 2 and 3 s; a count of zero or less still gets one look.
    invoke("AppOpenCheck", kAppOpenCheckInterval, [this, done = std::move(done), checksLeft] {
        AdProvider& provider = Sdk::ads();
        if (provider.isReady(AdKind::AppOpen, m_adsID.AppOpenID)) {
            m_bAppOpenShowAd = true;
            provider.show(AdKind::AppOpen, m_adsID.AppOpenID);
            if (done)
                done();
        } else if (checksLeft <= 1) {
            // The checks have run out, so the caller moves on without an ad. Nothing cancels the
            // load, and ShowAdIfReady can still show the ad later.
            if (done)
                done();
        } else {
            appOpenCheck(done, checksLeft - 1);
        }
    });
}

void vqAdsMediation::ShowAdIfReady() {
    // The ready ad is shown only after AppOpenAd has seen the service come up; otherwise this call
    // just requests one for a later call.
    if (m_bAppOpenAd && Sdk::ads().isReady(AdKind::AppOpen, m_adsID.AppOpenID))
        Sdk::ads().show(AdKind::AppOpen, m_adsID.AppOpenID);
    else if (!m_adsID.AppOpenID.empty())
        Sdk::ads().load(AdKind::AppOpen, m_adsID.AppOpenID);
}

void vqAdsMediation::checkChangeBanner(bool banner) {
    // Creates the wanted kind if it does not exist yet. The other kind is neither hidden nor
    // destroyed.
    if (banner)
        initBanner();
    else
        initRectBanner();
    m_bBanner = banner;
}

void vqAdsMediation::SetUserID(std::string_view id) {
    m_sUserID.clear();
    for (char c : id)
        if (std::isalnum(static_cast<unsigned char>(c)))
            m_sUserID += c;
}

void vqAdsMediation::RewardedStopLoading2() {
    // Seconds after which the simulated results arrive.
    constexpr float kCloseDelay = 0.2f, kOkDelay = 0.21f;
    RewardedStopLoading();
    // The two results are 0.01 s apart and delivered by separate runs, which keeps the order of a
    // real show: "Close", then "Ok".
    invoke("RewardedClose2", kCloseDelay, [this] {
        m_bRewardClosed = true;
        OnRewardApply();
    });
    invoke("RewardedOk2", kOkDelay, [this] {
        m_bRewardOk = true;
        OnRewardApply();
    });
}

void vqAdsMediation::destroyed() {
    if (m_nSubscription >= 0)
        Sdk::ads().unsubscribe(m_nSubscription);
    // A duplicate that awake removed also ends up here, and must not clear the pointer to the
    // surviving object or destroy its banners.
    if (inst == this) {
        if (m_bInitBanner)
            Sdk::ads().destroyBanner(AdKind::Banner, m_adsID.BannerID);
        if (m_bInitRectBanner)
            Sdk::ads().destroyBanner(AdKind::MediumRectangle, m_adsID.RectID);
        inst = nullptr;
    }
}

} // namespace tw
