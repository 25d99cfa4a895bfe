/*
 * Drives the hint and skip windows through their click handlers and checks what each way of paying
 * does: an owned item, gold or a rewarded ad. A test opens a window, clicks, reports ad events
 * through the test ads object, then reads the outcome from the window, the player's goods, the
 * profile and the stage log. The fixture's constructor wires these together and starts play before
 * a test body runs. The log is text with a line per stage, its codes in the order they were
 * logged, so tests compare a whole line or search for a run of codes.
 */
#include "../ui/StageScreenFixture.h"
#include "meta/MetaFixture.h"

#include "engine/ui/Selectable.h"
#include "meta/RewardedAdClaim.h"
#include "services/vqStageLogMng.h"
#include "shell/popups/uiLoading.h"
#include "stage/hints/uiHint.h"
#include "stage/hints/uiSkip.h"
#include "stage/ui/uiFail.h"
#include "stage/ui/uiGame.h"

#include <fmt/format.h>

namespace tw::testing {
namespace {

/// The hint and skip windows of stage `kStage` in play, with an ads object, the loading overlay and the stage log.
class HintSkipTest : public StageScreenTest {
protected:
    HintSkipTest() {
        ads = &Object::create("vqAdsMng").add<TestAds>();
        logs = &Object::create("StageLog").add<vqStageLogMng>();
        main->i_Player = player;
        main->mLoadingUI = &uiLoading::build(canvas());
        // Recorders take the place of both actions, so a request for the shop leaves a name in
        // `actions` that a test can compare.
        for (const char* action : {"goldshop", "start"})
            main->Actions[action] = [this, action] { actions.emplace_back(action); };
        hint = stage->mGameUI->mHintUI;
        skip = main->SkipUI;
        frames(1);
        play();
    }
    ~HintSkipTest() override {
        // Both outlive a test's world as the game's services do; the next test makes its own.
        vqAdsBase::inst = nullptr;
        vqStageLogMng::inst = nullptr;
    }
    std::string logged() const { return logs->stageLog().ToText(); }
    // A key that was never written reads as 0, so 0 stands for "nothing paid" in the checks on
    // hint_stage.
    int profile(std::string_view key) const { return Player::DB->GetInt(key, 0); }
    // AddGold adds to what is there, so the balance is zeroed first to make `gold` the exact
    // amount.
    void setGold(int gold) {
        Player::DB->SetInt("Gold", 0);
        player->AddGold(gold, false);
    }

    TestAds* ads = nullptr;
    vqStageLogMng* logs = nullptr;
    uiHint* hint = nullptr;
    uiSkip* skip = nullptr;
    std::vector<std::string> actions;
};

TEST_F(HintSkipTest, AnOwnedHintIsSpentFirstAndThenTheGoldPriceIsOffered) {
    player->AddItem("Hint", 1, false);
    stage->mGameUI->OnClickHint();
    ASSERT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->mHintGoldText->text, "1");
    EXPECT_TRUE(hint->mHintImage->activeSelf());
    EXPECT_FALSE(hint->mGoldImage->activeSelf());

    hint->OnClickGoldHint();
    EXPECT_FALSE(hint->isVisible());
    EXPECT_EQ(player->GetItem("Hint"), 0);
    EXPECT_EQ(profile("hint_stage"), kStage);
    // The first ig code tells how the hint was paid: ig1 for an owned one here, ig2 for gold and
    // ig3 for an ad in the tests below. Each is followed by ig4. The 7 is the stage number written
    // out.
    EXPECT_EQ(logged(), "default~7=start;start_uq;ig1;ig4;\n");

    hint->Open();
    EXPECT_EQ(hint->mHintGoldText->text, std::to_string(hint->price()));
    EXPECT_GT(hint->price(), 0);
    EXPECT_TRUE(hint->mGoldImage->activeSelf());
}

TEST_F(HintSkipTest, WithoutEnoughGoldTheShopOpensAndTheWindowStays) {
    hint->Open();
    // One short of the price is the nearest amount that must be refused. The single coin added
    // later makes it exactly the price, so the purchase goes through and leaves 0.
    setGold(hint->price() - 1);
    hint->OnClickGoldHint();
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(actions, (std::vector<std::string>{"goldshop"}));
    EXPECT_EQ(profile("hint_stage"), 0);

    player->AddGold(1, false);
    hint->OnClickGoldHint();
    EXPECT_FALSE(hint->isVisible());
    EXPECT_EQ(player->Gold(), 0);
    EXPECT_EQ(profile("hint_stage"), kStage);
    EXPECT_NE(logged().find("ig2;ig4;"), std::string::npos);
}

TEST_F(HintSkipTest, AnAdPaysTheHintOnceAndOnlyWhenWatched) {
    ads->loaded = false;
    hint->Open();
    hint->OnClickAdHint();
    EXPECT_EQ(ads->shown, 0);
    EXPECT_FALSE(hint->mHintAd->Button->interactable);

    // Setting the flag alone does not reach the window; the "Loaded" event is what makes the
    // button clickable again.
    ads->loaded = true;
    ads->OnRewardedAd("Loaded");
    EXPECT_TRUE(hint->mHintAd->Button->interactable);
    // Left before its end: the overlay goes, nothing is paid.
    hint->OnClickAdHint();
    EXPECT_TRUE(main->mLoadingUI->isVisible());
    ads->OnRewardedAd("Close");
    EXPECT_FALSE(main->mLoadingUI->isVisible());
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(profile("hint_stage"), 0);

    hint->OnClickAdHint();
    ads->watched();
    EXPECT_FALSE(hint->isVisible());
    EXPECT_EQ(profile("hint_stage"), kStage);
    EXPECT_NE(logged().find("ig3;ig4;"), std::string::npos);
    // A late second reward pays nothing.
    Player::DB->SetInt("hint_stage", 0);
    // The profile value was cleared just before, so a second payment would show as kStage again.
    // The reward arrives with no click before it, which is why `shown` stays at 2: the abandoned
    // ad and the watched one.
    hint->Open();
    ads->OnRewardedAd("Ok");
    EXPECT_EQ(profile("hint_stage"), 0);
    EXPECT_EQ(ads->shown, 2);
}

TEST_F(HintSkipTest, TwoAdsMakeASkipAndTheFirstIsKeptInTheProfile) {
    stage->mGameUI->OnClickSkip(false);
    ASSERT_TRUE(skip->isVisible());
    EXPECT_EQ(skip->AdCntText->text, "0/2");
    EXPECT_FALSE(skip->SkipGoldButton->activeSelf()) << "no skip owned, and no developer test mode";

    skip->OnClickAdSkip();
    ads->watched();
    EXPECT_TRUE(skip->isVisible());
    EXPECT_EQ(skip->AdCntText->text, "1/2");
    skip->Close();

    // Opened again later, it still needs one more.
    skip->Open("");
    EXPECT_EQ(skip->AdCntText->text, "1/2");
    skip->OnClickAdSkip();
    ads->watched();
    EXPECT_FALSE(skip->isVisible());
    // The second ad completes the skip and the counter returns to 0 instead of staying at 2.
    EXPECT_EQ(profile("Skip_Cnt"), 0);
    EXPECT_EQ(player->GetStage("default"), kStage);
    // The two codes are searched for separately, so this does not fix their order.
    EXPECT_NE(logged().find("ig8;"), std::string::npos);
    EXPECT_NE(logged().find("ig7;"), std::string::npos);
}

TEST_F(HintSkipTest, TheFailScreenSkipLogsItsOwnCodes) {
    // `path` is what the window is opened with and picks the family of codes, ig or rs; `item`
    // picks between an owned skip and gold.
    const struct {
        std::string path;
        bool item;
        std::string codes;
    } cases[] = {
        {"", true, "ig5;ig8;"},
        {"fail", true, "rs21;rs24;"},
        {"", false, "ig6;ig8;"},
        {"fail", false, "rs22;rs24;"},
    };
    // Incremented before use, so the four cases play stages 21 to 24.
    int number = 20;
    for (const auto& one : cases) {
        // Each case on a stage of its own, so that its codes stand on a line of their own.
        stage->m_nStage = ++number;
        play();
        if (one.item)
            player->AddItem("Skip", 1, false);
        else
            setGold(skip->price());
        skip->Open(one.path);
        // The button shows only for an owned skip. The gold cases still work because the handler
        // is called directly, not through the button.
        EXPECT_EQ(skip->SkipGoldButton->activeSelf(), one.item);
        skip->OnClickGoldSkip();
        EXPECT_FALSE(skip->isVisible());
        const std::string line = fmt::format("default~{}=start;start_uq;{}\n", number, one.codes);
        EXPECT_NE(logged().find(line), std::string::npos) << one.path << ": " << logged();
        EXPECT_EQ(player->GetItem("Skip"), 0);
    }
}

} // namespace
} // namespace tw::testing
