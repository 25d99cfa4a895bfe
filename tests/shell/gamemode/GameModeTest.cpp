/*
 * Checks the list of mini games and the bridge that decides how they run. The list takes its
 * levels and stars from Preferences, where the games report them. The bridge settles once whether
 * a mini game plays inside the main game or on its own, so the static MiniGameMng::inst must be
 * cleared before each fixture or test builds its objects. One fixture builds the whole home
 * screen, the other a bare scene.
 */
#include "../popups/ScreenFixture.h"

#include "engine/storage/Preferences.h"
#include "services/vqAdsBase.h"
#include "services/vqLangMng.h"
#include "shell/Main.h"
#include "shell/gamemode/MiniGameMng.h"
#include "shell/gamemode/uiGameMode.h"
#include "shell/home/HomeScreens.h"
#include "shell/home/uiStart.h"

namespace tw::testing {
namespace {

/// Ads that note their set-up and the bottom banner, and are ready when the test says.
class BannerAds final : public vqAdsBase {
public:
    // Calls in order, so a test can check both what was asked for and when.
    std::vector<std::string> calls;

    void Init(bool accepted) override { calls.push_back(accepted ? "init accepted" : "init"); }
    void ShowSmartBanner(bool show) override { calls.push_back(show ? "banner" : "no banner"); }
    void ShowRectBanner(bool) override {}
    bool IsRewardAdLoaded() override { return false; }
    bool ShowRewardedAd() override { return false; }
    void ResetGDPR() override {}
    Vec2 GetRectBannerSize(float, float) override { return {}; }
    bool IsInterstitialAdLoaded() override { return false; }
    bool ShowInterstitial() override { return false; }
    void initRewardedAd() override {}
    void initInterstitialAd() override {}
    void destroyed() override {
        // Clears the pointer only if it still names this object; a newer one that has replaced it
        // must stay.
        if (inst == this)
            inst = nullptr;
    }
};

// Builds the main game's screens with the list above them, under the main scene's own bridge.
class GameModeTest : public ScreenTest {
protected:
    GameModeTest() {
        // The static pointer outlives a test. It is cleared before anything is built, so that a
        // bridge from an earlier test cannot take part in the decision.
        MiniGameMng::inst = nullptr;
        Preferences::setInt("Opening", 1);
        Object::create("vqLangMng").add<vqLangMng>();
        main = &Object::create("Main").add<Main>();
        main->i_Player = player;
        buildHomeScreens(canvas(), canvas(), *main);
        list = &uiGameMode::build(canvas(), *main);
        frames(2);
    }

    // Looks the tile up by the game's name, which is also the prefix of the preference keys it
    // shows.
    GameTheme& lines() const { return *child(*list->mThemeGroup, "mgWickerlace").get<GameTheme>(); }

    Main* main = nullptr;
    uiGameMode* list = nullptr;
};

TEST_F(GameModeTest, TheTilesShowTheReportedLevelsAndStarsAndTheirTotal) {
    // Without stored keys both the level and the total read 0.
    list->Open();
    EXPECT_EQ(list->TotalStarText->text, "0");
    EXPECT_EQ(lines().LvText->text, "Lv.0");

    Preferences::setInt("mgWickerlace_stars_earned", 5);
    Preferences::setInt("mgWickerlace_last_completed", 9);
    Preferences::setInt("mgBrambleslide_stars_earned", 7);
    // The new values appear through this refresh while the list stays open. The total runs over
    // all tiles: 5 + 7 = 12.
    list->RefreshGameList();
    EXPECT_EQ(list->TotalStarText->text, "12");
    EXPECT_EQ(lines().LvText->text, "Lv.9");
    back();
    EXPECT_FALSE(list->isVisible());
}

TEST_F(GameModeTest, ABackKeyPressedInAMiniGameNeverReachesTheListBeneathIt) {
    list->Open();
    main->StartUI->MiniGameStart();
    // The press happens while the mini game is up. Frames pass before and after the return, so a
    // press that was merely held back would close the list here and fail the check.
    back();
    frames(2);
    main->MiniGameQuit();
    frames(2);
    EXPECT_TRUE(list->isVisible());
    back();
    EXPECT_FALSE(list->isVisible()) << "a press after the return is the list's";
}

TEST_F(GameModeTest, TheMainScenesBridgeRunsMiniGamesInsideAndFollowsTheTestMode) {
    ASSERT_TRUE(MiniGameMng::inst);
    EXPECT_FALSE(MiniGameMng::inst->IsDirectPlay());
    // A bridge that wakes later replaces the current one but does not change the decision.
    Object::create("Later").add<MiniGameMng>();
    EXPECT_FALSE(MiniGameMng::inst->IsDirectPlay());
    EXPECT_FALSE(MiniGameMng::inst->IsTestMode());
    // The bridge reads the controller's switch at each question, so no new bridge is needed for
    // the change to show.
    main->mSceneTestMode = true;
    EXPECT_TRUE(MiniGameMng::inst->IsTestMode());
}

// Starts from the plain scene fixture, so the bridge made in the test is the first of the run and
// there is no controller to lean on.
class StandaloneBridgeTest : public SceneTest {};

TEST_F(StandaloneBridgeTest, AMiniGameThatStartsTheRunPlaysOnItsOwnWithItsOwnAds) {
    MiniGameMng::inst = nullptr;
    // The ads object stands before the bridge, so the bridge can find it when it sets up the ads.
    BannerAds& ads = Object::create("Ads").add<BannerAds>();
    MiniGameMng& bridge = Object::create("MiniGameMng").add<MiniGameMng>();
    frames(1);
    EXPECT_TRUE(bridge.IsDirectPlay());
    EXPECT_TRUE(bridge.IsTestMode()) << "on its own, every level is open";
    EXPECT_EQ(ads.calls, std::vector<std::string>{"init"});
    // The banner is asked for only after the service reports success; before that the record holds
    // just the set-up.
    ads.OnInitSuccessAd();
    EXPECT_EQ(ads.calls, (std::vector<std::string>{"init", "banner"}));
    // The main scene's bridge, woken later, leaves the decision as it was.
    Object::create("Main bridge").add<MiniGameMng>().Location = "Tarrowick";
    // The first bridge's decision outlives its replacement, in the same way as for the main scene
    // above, where the answer stays false.
    EXPECT_TRUE(MiniGameMng::inst->IsDirectPlay());
}

} // namespace
} // namespace tw::testing
