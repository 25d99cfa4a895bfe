/*
 * Drives vqAdsMng against a scripted ad service and a clock moved by hand, so delays of seconds
 * are tested without waiting. The fixture installs ScriptedAds, creates the manager and a Screen
 * that hears both rewarded and interstitial results, then calls Init. A test marks an ad kind
 * ready, asks the manager to show it, sends the service's events and steps frames with run(). The
 * outcome is read from the service's `calls` and the Screen's `heard`, which keep growing until a
 * test clears them.
 */
#include "services/vqAdsBase.h"

#include "engine/core/Time.h"
#include "engine/net/WebClient.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/sdk/Ads.h"
#include "engine/sdk/Sdk.h"
#include "engine/storage/Settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace tw {
namespace {

/// An ad service whose events the test sends.
class ScriptedAds final : public AdProvider {
public:
    // The flag is set before the waiting calls run, so a call that registers another one has it
    // run at once instead of growing m_waiting during the loop. Calls whose owner has gone are
    // dropped.
    void initialise(std::string_view, std::string_view, bool) override {
        m_initialised = true;
        for (auto& [owner, call] : m_waiting)
            if (owner)
                call();
        m_waiting.clear();
    }
    bool initialised() const override { return m_initialised; }
    void onInitialised(Handle<Component> owner, std::function<void()> call) override {
        if (m_initialised)
            call();
        else
            m_waiting.emplace_back(owner, std::move(call));
    }
    void setUserId(std::string_view) override {}
    void setConsent(bool consent, bool restricted) override { consents.emplace_back(consent, restricted); }
    void showMediationDebugger() override {}
    void createBanner(AdKind kind, std::string_view, AdPosition) override { banners.push_back(adKindName(kind)); }
    void showBanner(AdKind kind, std::string_view) override {
        calls.push_back(std::string("show ") + adKindName(kind));
    }
    void hideBanner(AdKind kind, std::string_view) override {
        calls.push_back(std::string("hide ") + adKindName(kind));
    }
    void destroyBanner(AdKind, std::string_view) override {}
    void load(AdKind kind, std::string_view) override { calls.push_back(std::string("load ") + adKindName(kind)); }
    bool isReady(AdKind kind, std::string_view) const override {
        return std::count(ready.begin(), ready.end(), kind) > 0;
    }
    // Showing uses up the ad: the kind leaves `ready`, even if it was pushed twice, so another
    // show needs it pushed again.
    void show(AdKind kind, std::string_view) override {
        calls.push_back(std::string("show ") + adKindName(kind));
        std::erase(ready, kind);
    }
    // Ids are positions in m_listeners counted from 1. Entries are never removed, which keeps the
    // ids already given out valid.
    int subscribe(Handle<Component> owner, Listener listener) override {
        m_listeners.emplace_back(owner, std::move(listener));
        return static_cast<int>(m_listeners.size());
    }
    // Only clears the owner, after which send() skips the slot; erasing the entry would shift the
    // ids that follow it.
    void unsubscribe(int id) override { m_listeners[static_cast<std::size_t>(id - 1)].first.reset(); }

    // Listeners run inside this call, so a result without a delay can be checked right after it,
    // while a delayed one needs run().
    void send(AdKind kind, AdEventType type, std::string unit) {
        const AdEvent event{kind, type, std::move(unit), {}};
        for (auto& [owner, listener] : m_listeners)
            if (owner)
                listener(event);
    }

    std::vector<AdKind> ready;
    std::vector<std::string> calls, banners;
    std::vector<std::pair<bool, bool>> consents;

private:
    bool m_initialised = false;
    std::vector<std::pair<Handle<Component>, std::function<void()>>> m_waiting;
    std::vector<std::pair<Handle<Component>, Listener>> m_listeners;
};

class Screen : public Component {
public:
    std::vector<std::string> heard;
    // Runs parallel to `heard`, so a test that reads times by index clears both lists first.
    std::vector<double> times;
    void onResult(const std::string& word) {
        heard.push_back(word);
        times.push_back(Time::realtime());
    }
};

class AdsTest : public ::testing::Test {
protected:
    // Init comes last, when the ad ids, the service, the network state and the Screen's
    // subscriptions are in place. `sdk` is a plain pointer because Sdk takes over the ownership;
    // it is valid until Sdk::reset().
    AdsTest() {
        Time::setClock(clock);
        Time::reset();
        Json settings = Json::object();
        settings["ads"]["test"] = true;
        settings["ads"]["testIds"]["rewarded"] = "reward-unit";
        settings["ads"]["testIds"]["interstitial"] = "full-unit";
        settings["ads"]["testIds"]["banner"] = "banner-unit";
        settings["ads"]["testIds"]["rect"] = "rect-unit";
        settings["ads"]["testIds"]["appOpen"] = "open-unit";
        Settings::set(settings);
        auto provider = std::make_unique<ScriptedAds>();
        sdk = provider.get();
        Sdk::install(std::move(provider));
        WebClient::setOffline(false);
        ads = &Object::create("Ads").add<vqAdsMng>();
        screen = &Object::create("Screen").add<Screen>();
        ads->OnRewardedAd += onNotiString(*screen, &Screen::onResult);
        ads->OnInterstitialAd += onNotiString(*screen, &Screen::onResult);
        ads->Init(true);
    }
    // The world goes first, so the manager is destroyed while the service it works with still
    // exists.
    ~AdsTest() override {
        world.reset();
        Sdk::reset();
        Settings::set(Json::object());
    }
    // Moves the clock before each frame, so code run in the frame sees the new time. 0.1 s is
    // about ten frames; rounding in t can add one, so a check placed exactly on a deadline would
    // be fragile.
    void run(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) {
            clock->advance(kFrame);
            world->frame(kFrame);
        }
    }
    // `ready` is what isReady() answers from, while the event reaches the listeners. The Screen
    // hears "Loaded" at once, so tests clear `heard` before they look at the results of a show.
    void loadRewarded() {
        sdk->ready.push_back(AdKind::Rewarded);
        sdk->send(AdKind::Rewarded, AdEventType::Loaded, "reward-unit");
    }

    static constexpr float kFrame = 0.01f;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::unique_ptr<World> world = std::make_unique<World>();
    ScriptedAds* sdk = nullptr;
    vqAdsMng* ads = nullptr;
    Screen* screen = nullptr;
};

// In the first case the reward arrives 0.05 s before the ad is hidden, yet Close is still expected
// first. In the second the reward comes after the hiding and is still granted.
TEST_F(AdsTest, RewardedResultsComeInTheStatedOrderForEveryOrderOfEvents) {
    struct Case {
        const char* name;
        std::vector<AdEventType> events;
        std::vector<std::string> results;
    };
    const Case cases[] = {
        {"reward then hidden",
         {AdEventType::Displayed, AdEventType::RewardReceived, AdEventType::Hidden},
         {"Close", "Ok"}},
        {"hidden then reward",
         {AdEventType::Displayed, AdEventType::Hidden, AdEventType::RewardReceived},
         {"Close", "Ok"}},
        {"left early", {AdEventType::Displayed, AdEventType::Hidden}, {"Close"}},
        {"display failed", {AdEventType::DisplayFailed}, {"Close"}},
        {"hidden twice", {AdEventType::Displayed, AdEventType::Hidden, AdEventType::Hidden}, {"Close"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadRewarded();
        ASSERT_TRUE(ads->IsRewardAdLoaded());
        screen->heard.clear();
        // Cleared after the load, so the count below covers this show alone; a second Hidden must
        // not add another reload.
        sdk->calls.clear();
        ASSERT_TRUE(ads->ShowRewardedAd());
        for (AdEventType type : c.events) {
            sdk->send(AdKind::Rewarded, type, "reward-unit");
            run(0.05f);
        }
        // Half a second outlasts the 0.2 s delays, so a surplus Close or Ok would have arrived by
        // now.
        run(0.5f);
        EXPECT_EQ(screen->heard, c.results);
        // Every show ends with a reload.
        EXPECT_EQ(std::count(sdk->calls.begin(), sdk->calls.end(), "load rewarded"), 1);
    }
}

TEST_F(AdsTest, ResultsArriveAfterTheirDelays) {
    loadRewarded();
    screen->heard.clear();
    screen->times.clear();
    ads->ShowRewardedAd();
    // Time moves only in run(), so this is the exact moment from which the delay counts.
    const double hiddenAt = Time::realtime();
    sdk->send(AdKind::Rewarded, AdEventType::Hidden, "reward-unit");
    // Looks on both sides of 0.2 s: silent at about 0.15 s, heard by about 0.25 s.
    run(0.15f);
    EXPECT_TRUE(screen->heard.empty());
    run(0.1f);
    ASSERT_EQ(screen->heard, (std::vector<std::string>{"Close"}));
    EXPECT_NEAR(screen->times[0] - hiddenAt, 0.2, 0.02);

    // Close has already been heard, so the 0.2 s of the reward count from here and not from the
    // hiding.
    const double rewardAt = Time::realtime();
    sdk->send(AdKind::Rewarded, AdEventType::RewardReceived, "reward-unit");
    run(0.3f);
    ASSERT_EQ(screen->heard, (std::vector<std::string>{"Close", "Ok"}));
    EXPECT_NEAR(screen->times[1] - rewardAt, 0.2, 0.02);
}

TEST_F(AdsTest, NothingShowsWithoutANetworkOrAReadyAd) {
    EXPECT_FALSE(ads->ShowRewardedAd());
    loadRewarded();
    // An ad is ready by now, so the lost network alone makes the next two calls fail.
    WebClient::setOffline(true);
    EXPECT_FALSE(ads->IsRewardAdLoaded());
    EXPECT_FALSE(ads->ShowRewardedAd());
    WebClient::setOffline(false);
    // Only the load was reported: the refused shows added neither Close nor Ok inside their calls.
    EXPECT_EQ(screen->heard, (std::vector<std::string>{"Loaded"}));
}

TEST_F(AdsTest, ReloadsAfterFailuresWithGrowingDelays) {
    sdk->calls.clear();
    // The three failures share one moment, so their delays run side by side: one reload is due by
    // 2.05 s and all three by 6.05 s.
    for (int failure = 0; failure < 3; ++failure)
        sdk->send(AdKind::Rewarded, AdEventType::LoadFailed, "reward-unit");
    // The three reloads come after 2, 4 and 6 seconds.
    run(2.05f);
    EXPECT_EQ(std::count(sdk->calls.begin(), sdk->calls.end(), "load rewarded"), 1);
    run(4.0f);
    EXPECT_EQ(std::count(sdk->calls.begin(), sdk->calls.end(), "load rewarded"), 3);
}

TEST_F(AdsTest, InterstitialsCloseOnceAndReload) {
    EXPECT_FALSE(ads->ShowInterstitial());
    // No Loaded event is sent, so the manager can learn of this ad only by asking isReady() when
    // told to show it.
    sdk->ready.push_back(AdKind::Interstitial);
    sdk->calls.clear();
    ASSERT_TRUE(ads->ShowInterstitial());
    sdk->send(AdKind::Interstitial, AdEventType::Displayed, "full-unit");
    sdk->send(AdKind::Interstitial, AdEventType::Hidden, "full-unit");
    // Close is held back for more than 0.05 s and has to be there by about 0.15 s.
    run(0.05f);
    EXPECT_TRUE(screen->heard.empty());
    run(0.1f);
    EXPECT_EQ(screen->heard, (std::vector<std::string>{"Close"}));
    EXPECT_EQ(sdk->calls, (std::vector<std::string>{"show interstitial", "load interstitial"}));
}

TEST_F(AdsTest, BannersAskTheServiceOnlyForAChangeAndStayHiddenWithoutAds) {
    sdk->calls.clear();
    // The first request reaches the service as a hide and then a show. The second adds nothing,
    // because the wanted state has not changed.
    ads->ShowSmartBanner(true);
    ads->ShowSmartBanner(true);
    EXPECT_EQ(sdk->calls, (std::vector<std::string>{"hide banner", "show banner"}));
    ads->SetNoAds();
    // Turning the banner off makes the next request a change again; a repeated true could send
    // nothing for that reason alone.
    ads->ShowSmartBanner(false);
    sdk->calls.clear();
    ads->ShowSmartBanner(true);
    EXPECT_EQ(sdk->calls, (std::vector<std::string>{"hide banner"}));
    // The pairs are (consent, restricted): the first one sent grants consent, and ResetGDPR()
    // sends the opposite.
    EXPECT_EQ(sdk->consents.front(), (std::pair{true, false}));
    ads->ResetGDPR();
    EXPECT_EQ(sdk->consents.back(), (std::pair{false, true}));
}

TEST_F(AdsTest, InterstitialResultsComeOnceForEveryOrderOfEvents) {
    const std::vector<std::vector<AdEventType>> orders = {
        {AdEventType::Displayed, AdEventType::Hidden},
        {AdEventType::DisplayFailed},
        {AdEventType::Displayed, AdEventType::Hidden, AdEventType::Hidden},
    };
    for (const auto& events : orders) {
        sdk->ready.push_back(AdKind::Interstitial);
        screen->heard.clear();
        ASSERT_TRUE(ads->ShowInterstitial());
        // No frame runs between the events, so the repeated Hidden arrives while the first Close
        // is still waiting.
        for (AdEventType type : events)
            sdk->send(AdKind::Interstitial, type, "full-unit");
        run(0.3f);
        EXPECT_EQ(screen->heard, (std::vector<std::string>{"Close"}));
    }
}

TEST_F(AdsTest, TheLoadingOverlayIsReleasedWhenTheAdShowsOrNeverComes) {
    int rewardedStops = 0, interstitialStops = 0;
    Screen& overlay = Object::create("Overlay").add<Screen>();
    ads->OnRewardedStopLoading += onNotiVoid(overlay, std::function<void()>([&] { ++rewardedStops; }));
    ads->OnInterstitialStopLoading += onNotiVoid(overlay, std::function<void()>([&] { ++interstitialStops; }));

    // Never on screen: 5 s after the show.
    loadRewarded();
    ads->ShowRewardedAd();
    run(4.9f);
    EXPECT_EQ(rewardedStops, 0);
    run(0.2f);
    EXPECT_EQ(rewardedStops, 1);
    // On screen: 1 s after it appears.
    loadRewarded();
    ads->ShowRewardedAd();
    run(0.5f);
    // Sent half a second after the show, so the release is due about 1.5 s after it, well before
    // the 5 s limit.
    sdk->send(AdKind::Rewarded, AdEventType::Displayed, "reward-unit");
    run(1.05f);
    EXPECT_EQ(rewardedStops, 2);
    // Closed first: not at all.
    loadRewarded();
    ads->ShowRewardedAd();
    sdk->send(AdKind::Rewarded, AdEventType::Hidden, "reward-unit");
    // Six seconds also outlast the 5 s limit of the previous show, so a leftover timer from either
    // one would raise the count to 3.
    run(6);
    EXPECT_EQ(rewardedStops, 2);

    sdk->ready.push_back(AdKind::Interstitial);
    ads->ShowInterstitial();
    sdk->send(AdKind::Interstitial, AdEventType::Displayed, "full-unit");
    run(1.05f);
    EXPECT_EQ(interstitialStops, 1);
    // Runs past the 5 s limit counted from the show: the release already made must not be
    // repeated.
    run(5);
    EXPECT_EQ(interstitialStops, 1);
}

TEST_F(AdsTest, TheMediumRectangleTakesItsShareOfTheWidth) {
    sdk->calls.clear();
    ads->ShowRectBanner(true);
    EXPECT_EQ(sdk->calls, (std::vector<std::string>{"hide medium rectangle", "show medium rectangle"}));
    // For a width of 500 the banner gets 400, which is four fifths.
    EXPECT_EQ(ads->GetRectBannerSize(500, 10), (Vec2{400, 350}));
    // createBanner() writes to `banners` and not to `calls`, which is why the list above holds
    // only the hide and the show.
    EXPECT_EQ(sdk->banners, (std::vector<std::string>{"banner", "medium rectangle"}));
}

TEST_F(AdsTest, TheAppOpenAdReportsOnceShownOrAfterItsChecks) {
    int reports = 0;
    ads->AppOpenAd([&] { ++reports; }, 5);
    run(4.5f);
    EXPECT_EQ(reports, 0);
    // No event goes with this, so the manager can find the ad only by asking isReady() again.
    sdk->ready.push_back(AdKind::AppOpen);
    run(1.0f);
    EXPECT_EQ(reports, 1);
    // Shown once a run: the next call reports at once.
    ads->AppOpenAd([&] { ++reports; }, 5);
    // No frame runs after the second call, so the callback has to be called inside it.
    EXPECT_EQ(reports, 2);
}

// `inst` still names the first manager, yet its rewarded event has lost the Screen that the
// fixture subscribed, so listeners registered earlier hear nothing more from it.
TEST_F(AdsTest, ASecondAdsObjectLeavesTheFirstWithoutSubscribers) {
    Object& later = Object::create("LaterAds");
    later.add<vqAdsMng>();
    world->frame(kFrame);
    EXPECT_EQ(vqAdsBase::inst, ads);
    EXPECT_TRUE(ads->OnRewardedAd.empty());
}

} // namespace
} // namespace tw
