/*
 * Plays stages to their pause, win and fail screens, taps the buttons, and checks the windows,
 * texts, sounds and stored values that result. A win goes through win(), which opens the result
 * screen, lets the camera move and only then has it filled, so tests read its contents after that
 * call. The tests with tables reuse one stage, one player and one result screen for all rows. A
 * row therefore inherits what earlier ones stored, and closes its screen before the next opens it.
 */
#include "StageScreenFixture.h"

#include "engine/core/Time.h"
#include "engine/net/WebClient.h"
#include "engine/storage/Resources.h"
#include "engine/support/TempFolder.h"
#include "engine/ui/Selectable.h"
#include "framework/vqBase64.h"
#include "framework/zEasing.h"
#include "services/vqLangMng.h"
#include "services/vqQuenmarshMng.h"
#include "stage/StageMng.h"
#include "stage/ui/uiFail.h"
#include "stage/ui/uiPause.h"
#include "stage/ui/uiResult.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>

namespace tw::testing {
namespace {

class EndScreensTest : public StageScreenTest {
protected:
    // The offline switch is static and outlives the test that sets it, so it is put back here even
    // when that test ends early on a failed assertion.
    ~EndScreensTest() override { WebClient::setOffline(false); }

    uiResult& result() { return *stage->ResultUI; }

    /// A won stage's result screen, filled once the camera has moved.
    void win() {
        // The order matters: the frames between setFocus() and ResultOk() give the camera its half
        // second, and ResultOk() then fills the screen.
        result().Open();
        result().setFocus(0.5f);
        frames(40);
        result().ResultOk();
    }
    std::string bagText() { return result().mGoldBagText->text; }
};

TEST_F(EndScreensTest, ThePauseScreenStopsTheStageOnceAndTheMusicStaysAsSwitched) {
    play();
    uiPause& pause = *stage->mPauseUI;
    pause.open();
    // A second open() must not stack another window; otherwise the single back() below would leave
    // one behind and the time stopped.
    pause.open();
    EXPECT_EQ(windows(), 1u);
    EXPECT_EQ(Time::scale(), 0);
    // Hidden by hand so that its return can be credited to the closing of the screen.
    blade->setActive(false);

    tap(child(pause.object(), "BtnMusic"));
    EXPECT_TRUE(played("music paused"));
    EXPECT_TRUE(pause.MusicOffImage->activeSelf());
    EXPECT_FALSE(pause.SoundOffImage->activeSelf());
    back();
    EXPECT_FALSE(pause.isVisible());
    EXPECT_EQ(Time::scale(), 1);
    EXPECT_TRUE(blade->activeSelf()) << "the cutting trail is back";
    EXPECT_FALSE(GameSnd::IsMusic()) << "the music stays off";
    // Opening again has to show the music as it was left, not as on the first opening.
    pause.open();
    EXPECT_TRUE(pause.MusicOffImage->activeSelf());
    tap(child(pause.object(), "BtnMusic"));
    EXPECT_TRUE(played("music resumed"));
}

TEST_F(EndScreensTest, AWinFillsTheGoldBagWithoutTouchingTheWalletAndAFullBagBounces) {
    const int wallet = player->Gold();
    const struct {
        int before;
        int after;
        // Whether the coins land depends on the bag before the win, and whether it shows as full
        // on the bag afterwards. From 300 they land and fill it to 350; from 350 they bounce, and
        // the stored 400 is shown as 350.
        bool lands;
    } cases[] = {{0, 50, true}, {300, 350, true}, {350, 400, false}};
    for (const auto& one : cases) {
        SCOPED_TRACE(one.before);
        // Cleared in each row, or a "bag_full" from an earlier one would be taken for this one's.
        sounds.clear();
        Player::DB->SetInt("GoldBag", one.before);
        play();
        win();
        EXPECT_EQ(Player::DB->GetInt("GoldBag", 0), one.after) << "the stored value is not capped";
        // The coins fly to the bag, and it counts up or bounces them when the first one arrives.
        frames(120);
        EXPECT_EQ(played("bag_full"), !one.lands);
        const bool full = one.after >= Main::kGoldBagMaxGold;
        EXPECT_EQ(result().mGoldBagFullText->activeSelf(), full);
        EXPECT_EQ(result().mGoldBagNewImage->activeSelf(), full);
        if (!full)
            EXPECT_EQ(bagText(), std::to_string(one.after) + "/350");
        EXPECT_FLOAT_EQ(result().shownGoldBag(), std::min(one.after, Main::kGoldBagMaxGold));
        result().Close();
    }
    // Compared after all three wins, so gold leaking into the wallet from any of them would show.
    EXPECT_EQ(player->Gold(), wallet);
}

TEST_F(EndScreensTest, AWinCreditsTheStageOnceAndTitlesIt) {
    play();
    win();
    EXPECT_EQ(player->GetDefaultStage(), kStage);
    EXPECT_TRUE(result().ResultLayer->activeSelf());
    EXPECT_EQ(result().StageText->text, " 7") << "the title's key has no text here";
}

TEST_F(EndScreensTest, TheChallengeLineAppearsFromTheRemoteStageOnAfterAWhile) {
    Object::create("Language").add<vqLangMng>();
    // Set before the reply is encoded, since encoding and decoding have to work with the same key.
    vqBase64::ekey = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ+-;";
    vqQuenmarshMng& config = Object::create("Config").add<vqQuenmarshMng>();
    ASSERT_TRUE(config.ApplyReply(vqBase64::EncodeCrypt(R"({"cfgver":5,"highrank":10,"review2":0})")));
    std::string line = vqLangMng::inst->GetText("MISSION_CHALLENGE", "");
    // Asserted because the replacement below relies on finding the mark: with npos as its
    // position, replace() would throw.
    ASSERT_NE(line.find("($HRANK)"), std::string::npos);
    // The share of players that the curve leaves at stage 12 of the 300.
    const float share = 100 - 100 * zEasing::easeInOutQuad(0, 12, 0, 1, 299);
    // The mark is 8 characters long. With the usual quadratic curve, stage 12 gives 2 * (12 /
    // 299)^2, about 0.0032, so the line reads 99.68%.
    line.replace(line.find("($HRANK)"), 8, fmt::format("{:.2f}%", share));

    // The highrank of 10 in the reply is the threshold, so stage 9 lies below it and stage 12
    // above.
    for (const auto& [number, shown] : {std::pair{9, false}, std::pair{12, true}}) {
        SCOPED_TRACE(number);
        stage->m_nStage = number;
        play();
        win();
        Object& rank = result().HighRank->object();
        EXPECT_EQ(rank.activeSelf(), shown);
        if (shown) {
            EXPECT_EQ(result().HighRank->text, line);
            EXPECT_EQ(rank.transform().localScale().x, 0) << "it waits";
            // Four seconds in steps of 0.02, enough for the line to wait and then grow from scale
            // 0 to 1.
            frames(200, 0.02f);
            EXPECT_FLOAT_EQ(rank.transform().localScale().x, 1);
        }
        result().Close();
    }
}

TEST_F(EndScreensTest, TheCostumeProgressLeadsToTheFirstUnownedCostume) {
    // Two costumes of the test's own, due at stages 10 and 30, so the rows do not depend on the
    // real list.
    result().GetAdSkinStages = [] { return std::vector<uiResult::SkinStage>{{"suit_pirate", 10}, {"suit_chef", 30}}; };
    const struct {
        int cleared;
        bool pirateOwned;
        const char* remain;
        const char* item;
        const char* rate;
        bool isNew;
    } cases[] = {{20, false, "suit_pirate", "suit_chef", "20/30", true},
                 {20, true, "", "suit_chef", "20/30", false},
                 {30, true, "suit_chef", "suit_chef", "30/30", true}};
    // skinRemain() is a costume already reached but not owned, skinItem() the one the progress
    // counts towards. At 20 the pirate suit is due and the count runs on to the chef's 30. Once
    // the pirate suit is bought nothing remains, and at exactly 30 the chef's suit is due too, so
    // the bound is inclusive.
    for (const auto& one : cases) {
        SCOPED_TRACE(one.cleared);
        // The purchase lasts into the following rows, so the row without the suit has to come
        // first.
        if (one.pirateOwned)
            player->BuySkinItem("suit_pirate", false);
        stage->m_nStage = one.cleared;
        play();
        win();
        // Both calls may return null, which is compared as an empty id.
        EXPECT_EQ(result().skinRemain() ? result().skinRemain()->sId : "", one.remain);
        EXPECT_EQ(result().skinItem() ? result().skinItem()->sId : "", one.item);
        EXPECT_TRUE(result().mNewSkinGroup->activeSelf());
        EXPECT_EQ(result().mNewSkinRateText->text, one.rate);
        EXPECT_EQ(result().mNewSkinNewText->activeSelf(), one.isNew);
        EXPECT_EQ(result().mNewSkinNextText->activeSelf(), !one.isNew);
        result().Close();
    }
}

TEST_F(EndScreensTest, NextWithoutANetworkAsksAgainUntilRefused) {
    play();
    win();
    // Cut off only after the win, so that just the tap on Next meets the missing network.
    WebClient::setOffline(true);
    tap(child(result().object(), "BtnNext"));
    EXPECT_TRUE(main->mAlertUI->isVisible());
    EXPECT_EQ(Preferences::getInt("NetworkCheck", 0), 1);
    frames(2);
    // The network is still off, so agreeing leads straight back to the same question; only
    // BtnClose ends the loop.
    tap(child(main->mAlertUI->object(), "BtnOK"));
    EXPECT_TRUE(main->mAlertUI->isVisible()) << "asked again";
    frames(2);
    tap(child(main->mAlertUI->object(), "BtnClose"));
    EXPECT_FALSE(main->mAlertUI->isVisible());
    EXPECT_TRUE(result().isVisible()) << "a refusal stays on the result screen";
}

TEST_F(EndScreensTest, TheLastStageOfAThemeCannotBeSkipped) {
    test::TempFolder folder;
    std::filesystem::create_directories(folder.path() / "Stages");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the manager is created.
    std::ofstream(folder.path() / "Stages/StageList.json") << R"({"default":[[1,11,1,1],[2,12,2,1],[3,13,1,3]]})";
    Resources::setSearchFolders(folder.path());
    // Created while the search folders point at the written list, whose last stage is 3. The
    // folders are reset directly afterwards so that other resources are found as usual.
    Object::create("Content").add<StageMng>();
    Resources::setSearchFolders();
    const int last = 3;
    uiFail& fail = *stage->FailUI;
    for (const auto& [number, skippable] : {std::pair{1, true}, std::pair{last, false}}) {
        stage->m_nStage = number;
        fail.open();
        EXPECT_EQ(fail.SkipButton->interactable, skippable) << number;
        EXPECT_FALSE(fail.ReplayAdButton->activeSelf()) << "a stage without a hint offers no replay with it";
        fail.Close();
    }
}

TEST_F(EndScreensTest, TheFailScreenShowsItsBodyWhenTheCameraHasMoved) {
    play();
    uiFail& fail = *stage->FailUI;
    fail.open();
    EXPECT_FALSE(fail.ResultLayer->activeSelf());
    // Called directly instead of waiting for the camera, so the body can be checked just before
    // and just after.
    fail.resultOk();
    EXPECT_TRUE(fail.ResultLayer->activeSelf());
    EXPECT_TRUE(fail.LightImage->activeSelf());
    back();
    EXPECT_FALSE(fail.isVisible()) << "the back key leads home";
    EXPECT_FALSE(stage->object().activeSelf());
}

} // namespace
} // namespace tw::testing
