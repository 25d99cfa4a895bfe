/*
 * Drives DesktopAds frame by frame and checks which events it sends, when, and what stands in the
 * scene meanwhile. The fixture's listener turns events into texts such as "rewarded Loaded", and
 * run() lets frames pass and returns the texts gathered in them. An ad goes from load to ready to
 * shown, and showing uses it up, so a second show needs a second load. Because events come in
 * later frames, a test calls the service first and then looks at what run() gives.
 */
#include "engine/sdk/Ads.h"

#include "engine/net/WebClient.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Input.h"
#include "engine/scene/SceneFixture.h"
#include "engine/sdk/AdCard.h"
#include "engine/sdk/Sdk.h"

#include <fmt/format.h>

namespace tw {
namespace {

constexpr std::string_view kUnit = "reward-unit";

class AdsTest : public testing::SceneTest {
protected:
    AdsTest() {
        Sdk::install(std::make_unique<DesktopAds>());
        ads = dynamic_cast<DesktopAds*>(&Sdk::ads());
        listener = &Object::create("Listener").add<Component>();
        ads->subscribe(listener, [this](const AdEvent& event) {
            events.push_back(fmt::format("{} {}", adKindName(event.kind), adEventName(event.type)));
        });
    }
    // Runs before the members and the SceneTest base are destroyed, so the service is reset while
    // the event list its subscription writes to still exists.
    ~AdsTest() override { Sdk::reset(); }

    /// Runs frames for so many seconds and gives the events that came meanwhile.
    std::vector<std::string> run(float seconds) {
        events.clear();
        // Frames count as 1/60 s, and the added half rounds to the nearest: 0.6 s gives 36 frames,
        // 0.02 s gives 1 (1.2 + 0.5, cut off). Events from before the call are dropped by the
        // clear above.
        frames(static_cast<int>(seconds * 60 + 0.5f));
        return events;
    }
    // Leaves one rewarded ad ready and requires that loading sent exactly one event. A failed
    // ASSERT here returns from this helper alone; the calling test goes on with the failure
    // recorded.
    void loadRewarded() {
        ads->load(AdKind::Rewarded, kUnit);
        ASSERT_EQ(run(0.6f), (std::vector<std::string>{"rewarded Loaded"}));
        ASSERT_TRUE(ads->isReady(AdKind::Rewarded, kUnit));
    }

    DesktopAds* ads = nullptr;
    Component* listener = nullptr;
    std::vector<std::string> events;
};

TEST_F(AdsTest, InitialisesInALaterFrame) {
    int told = 0;
    ads->initialise("key", "", false);
    ads->onInitialised(listener, [&] { ++told; });
    EXPECT_FALSE(ads->initialised());
    run(0.02f);
    EXPECT_TRUE(ads->initialised());
    EXPECT_EQ(told, 1);
    // Asked again once initialised, it answers in the next frame all the same.
    ads->onInitialised(listener, [&] { ++told; });
    EXPECT_EQ(told, 1);
    run(0.02f);
    // 2 and not 3: the first callback was used up by its one call, and only the new request is
    // answered.
    EXPECT_EQ(told, 2);
}

TEST_F(AdsTest, AWatchedRewardedCardEarnsItsRewardThenLeaves) {
    loadRewarded();
    events.clear();
    ads->show(AdKind::Rewarded, kUnit);
    EXPECT_TRUE(events.empty()) << "no event from inside the call";
    EXPECT_FALSE(ads->isReady(AdKind::Rewarded, kUnit)) << "a shown ad is used up";
    EXPECT_EQ(run(0.1f), (std::vector<std::string>{"rewarded Displayed"}));
    EXPECT_TRUE(ads->cardShowing());
    EXPECT_TRUE(world->find("AdCard"));
    EXPECT_TRUE(run(2.5f).empty());
    // The card has been up for 2.6 s without a reward, so the reward falls between 2.6 s and 3.1 s
    // after show(), and it comes before Hidden.
    EXPECT_EQ(run(0.5f), (std::vector<std::string>{"rewarded RewardReceived", "rewarded Hidden"}));
    EXPECT_FALSE(ads->cardShowing());
    EXPECT_FALSE(world->find("AdCard"));
}

TEST_F(AdsTest, ARewardedCardLeftEarlyEarnsNothing) {
    loadRewarded();
    ads->show(AdKind::Rewarded, kUnit);
    run(1);
    ads->leaveCard();
    // 1 s and 3.5 s together pass the roughly 3 s a card takes to earn its reward, so a reward
    // that was merely late would show up in this list.
    EXPECT_EQ(run(3.5f), (std::vector<std::string>{"rewarded Hidden"}));

    // The back key leaves it too.
    loadRewarded();
    ads->show(AdKind::Rewarded, kUnit);
    run(1);
    Input::pushBack();
    EXPECT_EQ(run(3.5f), (std::vector<std::string>{"rewarded Hidden"}));
}

TEST_F(AdsTest, FullScreenCardsCloseByThemselves) {
    for (AdKind kind : {AdKind::Interstitial, AdKind::AppOpen}) {
        ads->load(kind, "unit");
        run(0.6f);
        ads->show(kind, "unit");
        const std::string name = adKindName(kind);
        // 3.1 s covers the card's whole life without any input. The exact list also shows that
        // these kinds send no RewardReceived.
        EXPECT_EQ(run(3.1f), (std::vector<std::string>{name + " Displayed", name + " Hidden"}));
    }
}

TEST_F(AdsTest, ShowingWhatIsNotThereFails) {
    ads->show(AdKind::Interstitial, "never-loaded");
    EXPECT_EQ(run(0.1f), (std::vector<std::string>{"interstitial DisplayFailed"}));
    loadRewarded();
    ads->load(AdKind::Interstitial, "i");
    run(0.6f);
    ads->show(AdKind::Rewarded, kUnit);
    // Both ads are ready, but the rewarded card is already up, and a second card is refused while
    // one shows.
    ads->show(AdKind::Interstitial, "i");
    EXPECT_EQ(run(0.1f), (std::vector<std::string>{"rewarded Displayed", "interstitial DisplayFailed"}));
    EXPECT_TRUE(ads->isReady(AdKind::Interstitial, "i")) << "a failed show does not use the ad up";
}

TEST_F(AdsTest, LoadsFailWhileOffline) {
    WebClient::setOffline(true);
    ads->load(AdKind::Rewarded, kUnit);
    const auto got = run(0.6f);
    // The offline switch is static and would outlast this test, so it is turned back before the
    // results are checked.
    WebClient::setOffline(false);
    EXPECT_EQ(got, (std::vector<std::string>{"rewarded LoadFailed"}));
    EXPECT_FALSE(ads->isReady(AdKind::Rewarded, kUnit));
}

TEST_F(AdsTest, BannersLoadByThemselvesAndShowWhenAsked) {
    ads->createBanner(AdKind::Banner, "b", AdPosition::BottomCentre);
    ads->showBanner(AdKind::Banner, "b");
    EXPECT_FALSE(ads->bannerVisible(AdKind::Banner)) << "not before it has loaded";
    EXPECT_EQ(run(0.6f), (std::vector<std::string>{"banner Loaded"}));
    // The request made before loading was remembered: the banner appears without a second
    // showBanner().
    EXPECT_TRUE(ads->bannerVisible(AdKind::Banner));
    EXPECT_FALSE(ads->bannerVisible(AdKind::MediumRectangle));
    ads->hideBanner(AdKind::Banner, "b");
    EXPECT_FALSE(ads->bannerVisible(AdKind::Banner));
    ads->showBanner(AdKind::Banner, "b");
    ads->destroyBanner(AdKind::Banner, "b");
    EXPECT_FALSE(ads->bannerVisible(AdKind::Banner));
}

TEST_F(AdsTest, ListenersDieWithTheirOwnerAndMayLeaveWhileHearing) {
    Object& other = Object::create("Other");
    int otherHeard = 0;
    ads->subscribe(other.add<Component>().handle(), [&](const AdEvent&) { ++otherHeard; });
    int second = 0;
    int first = 0;
    int secondId = 0;
    // Subscribed before the second listener, this one hears the event first and removes the other
    // in the middle of the delivery. secondId is captured by reference because it gets its value
    // only after this lambda is made.
    ads->subscribe(listener, [&](const AdEvent&) {
        ++first;
        ads->unsubscribe(secondId);
    });
    secondId = ads->subscribe(listener, [&](const AdEvent&) { ++second; });
    other.destroy();
    // Sends one Loaded event: the destroyed owner's callback is skipped, the first listener counts
    // 1, and the second, removed during that same event, must not hear it any more.
    loadRewarded();
    EXPECT_EQ(otherHeard, 0);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

TEST_F(AdsTest, TheCardTakesAllInputAndItsCloseButtonLeavesIt) {
    Camera::setScreenSize({720, 1280});
    Object& cameraObject = Object::create("Camera");
    cameraObject.setTag("MainCamera");
    cameraObject.add<Camera>();
    int backs = 0;
    int taps = 0;
    Input::Listener game;
    game.back = [&] { ++backs; };
    game.pointer = [&](const PointerEvent&) { ++taps; };
    const int gameListener = Input::addListener(game);

    loadRewarded();
    ads->show(AdKind::Rewarded, kUnit);
    run(0.5f);
    const AdCard* card = world->find("AdCard")->get<AdCard>();
    ASSERT_TRUE(card);
    const Rect close = card->closeButton();
    const Camera* camera = Camera::main();
    // A tap beside the button does nothing, and the game hears none of it.
    Input::pushPointer({PointerEvent::Kind::Down, 0, camera->worldToScreen(close.centre() - Vec2{close.width, 0})});
    Input::pushPointer({PointerEvent::Kind::Up, 0, {}});
    EXPECT_TRUE(run(0.2f).empty());
    EXPECT_EQ(taps, 0);
    Input::pushPointer({PointerEvent::Kind::Down, 0, camera->worldToScreen(close.centre())});
    // The press alone closes the card; no Up follows it.
    EXPECT_EQ(run(0.2f), (std::vector<std::string>{"rewarded Hidden"}));
    // Neither the taps nor the closing itself reached the game's listener, although it was added
    // before the card came up.
    EXPECT_EQ(backs + taps, 0);

    // Once it is gone, the game hears again.
    Input::pushBack();
    run(0.1f);
    EXPECT_EQ(backs, 1);
    // The listener's callbacks refer to local counters, so it has to go before the test returns.
    Input::removeListener(gameListener);
}

TEST_F(AdsTest, BannersShowAsObjectsWhileVisible) {
    ads->createBanner(AdKind::MediumRectangle, "r", AdPosition::Centred);
    ads->showBanner(AdKind::MediumRectangle, "r");
    run(0.6f);
    ASSERT_TRUE(world->find("AdRectangle"));
    EXPECT_EQ(world->find("AdRectangle")->get<AdBanner>()->kind(), AdKind::MediumRectangle);
    // The scene object's name depends on the kind: a medium rectangle is "AdRectangle", so no
    // "AdBanner" may exist here.
    EXPECT_FALSE(world->find("AdBanner"));
    ads->hideBanner(AdKind::MediumRectangle, "r");
    run(0.1f);
    EXPECT_FALSE(world->find("AdRectangle"));
}

} // namespace
} // namespace tw
