/*
 * Drives the home screen together with the reward popups and checks that buttons, marks and popups
 * follow the values stored in Player::DB. The fixture's constructor makes the services and Main,
 * and start() then applies the settings, builds the screens and opens the home screen. What the
 * first opening must find therefore has to be stored before start(). Later steps change stored
 * values, the clock or the ad results, and then reopen or close a screen to have them read again.
 * RescueTest runs start() in its own constructor, so its tests begin with the rescue popup already
 * due.
 */
#include "MetaFixture.h"

#include "engine/anim/SkeletonGraphic.h"
#include "framework/G.h"
#include "framework/vqBase64.h"
#include "meta/MetaScreens.h"
#include "meta/RewardedAdClaim.h"
#include "meta/gifts/uiFreeGift.h"
#include "meta/gifts/uiGoldBag.h"
#include "meta/rescue/uiResultRescue.h"
#include "meta/uiCheckIn.h"
#include "meta/uiGoldParade.h"
#include "meta/wheel/uiRoulette.h"
#include "services/vqLangMng.h"
#include "services/vqQuenmarshMng.h"
#include "shell/home/HomeScreens.h"
#include "shell/home/uiStart.h"
#include "shell/popups/Popups.h"

namespace tw::testing {
namespace {

/// The home screen with every meta-game screen, as the main scene builds them, opened the way a returning player's
/// game opens it.
class HomeRewardsTest : public ScreenTest {
protected:
    // Builds no screen, so a test body can still store values ahead of the first opening.
    HomeRewardsTest() {
        Preferences::setInt("Opening", 1);
        ads = &Object::create("vqAdsMng").add<TestAds>();
        Object::create("vqLangMng").add<vqLangMng>();
        config = &Object::create("vqQuenmarshMng").add<vqQuenmarshMng>();
        main = &Object::create("Main").add<Main>();
        main->i_Player = player;
    }
    /// The home screen's first opening, with these remote settings laid over the shipped ones.
    void start(const Json& remote = Json::object()) {
        Json settings = config->configuration();
        settings.merge(remote);
        // The merged settings go in encoded through ApplyReply, the way a reply arrives, and
        // before the home screen opens, since its first opening already reads the popup flags.
        config->ApplyReply(vqBase64::EncodeCrypt(settings.dump()));
        buildPopups(canvas(), *main);
        buildHomeScreens(canvas(), canvas(), *main);
        buildMetaScreens(canvas(), *main);
        home = main->StartUI;
        home->Open();
        frames(20);
    }
    // Looks at these four popups only, in this fixed order and not in the order they opened. Null
    // means none of them is active, which is what ends the caller's loop.
    Object* shownPopup() const {
        for (Object* popup : {&main->mCheckInUI->object(), &main->mGoldParadeUI->object(), &main->mFreeGiftUI->object(),
                              &main->mGoldBagUI->object()})
            if (popup->activeSelf())
                return popup;
        return nullptr;
    }

    TestAds* ads = nullptr;
    vqQuenmarshMng* config = nullptr;
    Main* main = nullptr;
    // Null until start() has run.
    uiStart* home = nullptr;
};

TEST_F(HomeRewardsTest, TheAutomaticPopupsComeInTurnEachBehindItsFlagAndItsOwnTest) {
    // The bag is filled before start() because its popup depends on more than its flag. The free
    // gift has its flag off, so it must be missing from the order below.
    Player::DB->SetInt("GoldBag", 400);
    start(Json::parse(R"({"apopCheckIn": true, "apopParade": true, "apopFreeGift": false, "apopGoldBag": true})")
              .value());
    std::vector<std::string> order;
    // Each back() closes the popup just noted and the two frames let the next one come up. The
    // loop relies on that closing to end.
    while (Object* popup = shownPopup()) {
        order.push_back(popup->name());
        back();
        frames(2);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"uiCheckIn", "uiGoldParade", "uiGoldBag"}));
}

TEST_F(HomeRewardsTest, TheHomeButtonsFollowWhatIsLeftToday) {
    start();
    back();
    EXPECT_TRUE(home->mFreeGift->activeSelf());
    EXPECT_TRUE(home->RouletteButton->activeSelf());
    EXPECT_TRUE(home->RouletteNew->activeSelf());
    EXPECT_TRUE(home->GoldParadeButton->activeSelf());
    EXPECT_TRUE(home->GoldParadeNew->activeSelf());

    // One spin made: the button stays without its mark; two: it goes. The older wheel leaves it alone.
    Player::DB->SetString("Roulette_Date", G::GetDate());
    for (const auto& [spins, button, mark] : {std::tuple{1, true, false}, std::tuple{2, false, false}}) {
        Player::DB->SetInt("Roulette_Cnt", spins);
        // OnOpen() is called directly to make the buttons read the stored values again, without a
        // close and a full reopening.
        home->OnOpen();
        EXPECT_EQ(home->RouletteButton->activeSelf(), button) << spins;
        EXPECT_EQ(home->RouletteNew->activeSelf(), mark) << spins;
    }
    // Every gift taken and every parade step taken.
    Player::DB->SetString("FreeGift_Date", G::GetDate());
    Player::DB->SetInt("FreeGift_Cnt", main->mFreeGiftUI->slots());
    // Position 1 means the first step is taken and the second is next: the button stays, but
    // without its mark. A position equal to the number of steps leaves nothing to take, so the
    // button goes too.
    Player::DB->SetInt("GoldParade_Pos", 1);
    home->OnOpen();
    EXPECT_FALSE(home->mFreeGift->activeSelf());
    EXPECT_TRUE(home->GoldParadeButton->activeSelf());
    EXPECT_FALSE(home->GoldParadeNew->activeSelf());
    Player::DB->SetInt("GoldParade_Pos", static_cast<int>(main->mGoldParadeUI->GoldItems.size()));
    home->OnOpen();
    EXPECT_FALSE(home->GoldParadeButton->activeSelf());
    // A new day brings them back.
    clock->advance(24 * 60 * 60);
    // Nothing stored is cleared first: the counts are still at their limits, and only the moved
    // clock makes them another day's.
    home->OnOpen();
    EXPECT_TRUE(home->mFreeGift->activeSelf());
    EXPECT_TRUE(home->GoldParadeButton->activeSelf());
    EXPECT_TRUE(home->RouletteButton->activeSelf());
}

TEST_F(HomeRewardsTest, TheParadeTellsTheHomeScreenOfItsStepsAsItCloses) {
    // With all four flags off, the parade is open only when the test opens it.
    start(Json::parse(R"({"apopCheckIn": false, "apopParade": false, "apopFreeGift": false, "apopGoldBag": false})")
              .value());
    uiGoldParade& parade = *main->mGoldParadeUI;
    ASSERT_TRUE(home->GoldParadeNew->activeSelf());
    parade.Open();
    Player::DB->SetInt("GoldParade_Pos", 1);
    // The home screen's OnOpen() is not called after the position changes, so the new button state
    // can only come from the parade's own closing.
    parade.OnClose();
    EXPECT_TRUE(home->GoldParadeButton->activeSelf());
    EXPECT_FALSE(home->GoldParadeNew->activeSelf()) << "the second step bears no mark";
    parade.Open();
    Player::DB->SetInt("GoldParade_Pos", static_cast<int>(parade.GoldItems.size()));
    parade.OnClose();
    EXPECT_FALSE(home->GoldParadeButton->activeSelf()) << "the day's last step taken";
}

// Brings up the reward for stage 12 through a second opening of the home screen. A test that needs
// the reward at the very first opening uses HomeRewardsTest directly.
class RescueTest : public HomeRewardsTest {
protected:
    RescueTest() {
        start();
        back();
        Player::DB->SetInt("FemaleRescueStage", 12);
        home->SetFemaleRescue();
        home->Close();
        home->Open();
        frames(2);
    }
    uiResultRescue& rescue() const { return *home->ResultRescueUI; }
};

TEST_F(RescueTest, ThePlainClaimCreditsTheListOnceAndRecordsTheStage) {
    ASSERT_TRUE(rescue().isVisible());
    // The mark is used up by showing the popup, not by claiming, so it is already gone here.
    EXPECT_FALSE(home->femaleRescueDue());
    const int gold = player->GoldReal();
    const int money = player->MoneyReal();
    // The back key takes the plain reward: there is no way out without it.
    back();
    EXPECT_FALSE(rescue().isVisible());
    EXPECT_EQ(player->GoldReal(), gold + 50);
    EXPECT_EQ(player->MoneyReal(), money + 500);
    EXPECT_EQ(player->GetItem("Hammer"), 1);
    EXPECT_EQ(player->GetItem("MagicStick"), 1);
    // The record is a list with a comma on both sides of each stage: "," with 12 added becomes
    // ",12,".
    EXPECT_EQ(Player::DB->GetString("FemaleRescue", ","), ",12,");
    // The credit and the record are checked before these frames; the cleared stage and the flying
    // money need only be there after them.
    frames(70);
    EXPECT_EQ(Player::DB->GetInt("FemaleRescueStage", -1), 0);
    EXPECT_TRUE(home->FlyingMoneyAnim->object().activeSelf()) << "the flying money sets off";
    // The next opening shows nothing more.
    home->Close();
    home->Open();
    frames(2);
    EXPECT_FALSE(rescue().isVisible());
}

TEST_F(RescueTest, TheDoubledClaimPaysTwiceForItsOwnAdAndALeftAdKeepsThePopup) {
    const int gold = player->GoldReal();
    ads->watched();
    EXPECT_TRUE(rescue().isVisible()) << "another screen's ad pays nothing here";
    rescue().OnClickRewardAd();
    // "Close" with no "Ok" after it is an ad left early.
    ads->OnRewardedAd("Close");
    EXPECT_TRUE(rescue().isVisible());
    ads->OnRewardedAd("Loaded");
    rescue().OnClickRewardAd();
    ads->watched();
    EXPECT_FALSE(rescue().isVisible());
    // Twice the plain 50. The exact sum also shows that neither the other screen's ad nor the one
    // left early added anything.
    EXPECT_EQ(player->GoldReal(), gold + 100);
    EXPECT_EQ(player->GetItem("Hammer"), 2);
    EXPECT_EQ(player->GetItem("MagicStick"), 2);
}

TEST_F(HomeRewardsTest, ARescueRewardLeftUnclaimedByAnEarlierRunIsOfferedAtTheFirstOpening) {
    // The mark lived in the memory of the run that quit; the stage stayed stored until a claim.
    Player::DB->SetInt("FemaleRescueStage", 12);
    // Stage 3 is already paid. SetFemaleRescue() is not called in this test, so the stored stage
    // alone must bring the offer, and the claim must add 12 without losing 3.
    Player::DB->SetString("FemaleRescue", ",3,");
    start();
    ASSERT_TRUE(home->ResultRescueUI->isVisible());
    home->ResultRescueUI->OnClickReward();
    EXPECT_EQ(Player::DB->GetString("FemaleRescue", ","), ",3,12,");
    // One already paid is not offered again.
    home->Close();
    home->Open();
    frames(2);
    EXPECT_FALSE(home->ResultRescueUI->isVisible());
}

} // namespace
} // namespace tw::testing
