/*
 * Drives the gold and star passes through taps, stored progress and simulated ad events, and
 * checks what each press leaves in the wallet, on the rows and in the saved lists of taken steps.
 * Progress is written to the store first and the pass opened afterwards, because an opening is
 * what brings the rows up to date. A list holds step numbers between commas, such as ",0,3,", and
 * free and ad rewards are kept in separate lists. Ad events are sent by hand, so a test decides
 * whether an ad is left early, watched or loaded again.
 */
#include "../MetaFixture.h"

#include "engine/storage/Preferences.h"
#include "engine/ui/Selectable.h"
#include "meta/pass/PassCatalog.h"
#include "meta/pass/uiPass.h"
#include "services/vqLangMng.h"

namespace tw::testing {
namespace {

class PassTest : public MetaTest {
protected:
    PassTest() {
        gold = &uiGoldPass::build(canvas());
        // The shipped stage list is not read here: the pass keeps its full length.
        gold->MaxMission = 500;
        // With a cap of 500 and steps of 5 the gold pass has 100 rows, counted from 0, and row n
        // stands at stage (n + 1) * 5. The tests below rely on this: 5 clears reach row 0 only, 10
        // reach rows 0 and 1.
        gold->StepMission = 5;
    }

    void cleared(int stages) { Player::DB->SetInt("Theme_default", stages); }
    /// Opens the pass and runs its opening work.
    void open(uiPass& pass) {
        pass.Open();
        // The delay is turned into frames at 60 a second. The cast drops any fraction, and the
        // three extra frames make up for it.
        frames(static_cast<int>(uiPass::kOpenDelaySeconds * 60) + 3);
    }
    // The item is dereferenced unchecked, so the number has to lie within the pass's steps, 0 to
    // 99 for the gold pass.
    PassItem& row(const uiPass& pass, int no) const { return *pass.item(no); }
    // The fallback "," is also how an empty list is written, so a pass nobody has claimed from
    // reads the same whether or not the key exists.
    std::string freeList() const { return Player::DB->GetString("GoldPassFree", ","); }

    uiGoldPass* gold = nullptr;
};

TEST_F(PassTest, ProgressIsCappedAndCountedInWholeSteps) {
    struct Case {
        int cleared;
        int progress;
        bool badge;
    };
    // Four clears count as progress but stay one short of the first step, so there is no badge.
    // Five reach it, and 600 are cut to 500.
    for (const Case& c : {Case{0, 0, false}, Case{4, 4, false}, Case{5, 5, true}, Case{600, 500, true}}) {
        SCOPED_TRACE(c.cleared);
        cleared(c.cleared);
        EXPECT_EQ(gold->getDefaultStage(), c.progress);
        EXPECT_EQ(gold->IsFreeGold(), c.badge) << "asked before the pass was ever shown";
    }
    open(*gold);
    EXPECT_EQ(gold->steps(), 100);
    EXPECT_EQ(gold->stepMission(), 100);
    // The last case left 600 clears in the store, so even the final row, at stage (99 + 1) * 5 =
    // 500, is open.
    EXPECT_FALSE(row(*gold, 99).locked());
    EXPECT_EQ(row(*gold, 99).stage(), 500);
}

TEST_F(PassTest, AStepNamesItsMissionOverItsNumberAtAReadableSizeInEveryLanguage) {
    Object::create("Language").add<vqLangMng>();
    open(*gold);
    for (const std::string& language : vqLangMng::Languages()) {
        vqLangMng::inst->SetLanguage(language, true);
        // These rows stand at stages 5, 10 and 100, which puts one, two and three digits on the
        // second line.
        for (int no : {0, 1, 19}) {
            PassItem& step = row(*gold, no);
            // The row is told of the change directly, so its text is in the new language before
            // the layout is read.
            step.ChangeLanguage();
            SCOPED_TRACE(language + ": " + step.StepText->text);
            const TextLayout& laid = step.StepText->layout();
            EXPECT_FALSE(laid.overflows);
            EXPECT_GE(laid.size, 24);
            ASSERT_EQ(laid.lines.size(), 2u) << "the word on one line, the number on the other";
            EXPECT_TRUE(step.StepText->text.ends_with("\n" + std::to_string(step.stage())));
        }
    }
}

TEST_F(PassTest, TheStarPassCountsTheStarsOfBothMiniGames) {
    uiStarPass& star = uiStarPass::build(canvas());
    star.MaxMission = 1000;
    star.StepMission = 10;
    Preferences::setInt(uiStarPass::kBlockStarsKey, 7);
    Preferences::setInt(uiStarPass::kLineStarsKey, 5);
    // 7 + 5 = 12 stars hold one whole step of ten: row 0 at 10 opens, while row 1 at 20 stays
    // locked.
    EXPECT_EQ(star.getDefaultStage(), 12);
    EXPECT_TRUE(star.IsFreeHammer());
    open(star);
    EXPECT_FALSE(row(star, 0).locked());
    EXPECT_TRUE(row(star, 1).locked());
    EXPECT_EQ(row(star, 0).StepText->text, "10");

    // The payment is measured as a difference, so the test does not depend on how many hammers the
    // player starts with.
    const int before = player->Hammer();
    tap(*row(star, 0).EnableFree);
    EXPECT_EQ(player->Hammer(), before + row(star, 0).freeAmount());
    EXPECT_EQ(Player::DB->GetString("StarPassFree", ","), ",0,");
    EXPECT_FALSE(star.IsFreeHammer());
}

TEST_F(PassTest, AFreeRewardIsRecordedAndPaidAtThePressEvenIfThePassClosesAtOnce) {
    // Twenty clears reach rows 0 to 3, at stages 5, 10, 15 and 20.
    cleared(20);
    open(*gold);
    PassItem& first = row(*gold, 0);
    ASSERT_GT(first.freeAmount(), 0);
    tap(*first.EnableFree);
    // The check mark is still popping: the reward is already in the wallet and in the list.
    EXPECT_EQ(player->GoldReal(), first.freeAmount());
    EXPECT_EQ(freeList(), ",0,");
    EXPECT_FALSE(first.EnableFree->activeSelf());
    gold->Close();
    // Half a second of frames gives a second payment from the interrupted animation the time to
    // show up.
    frames(30);
    EXPECT_EQ(player->GoldReal(), first.freeAmount()) << "paid once";
    EXPECT_EQ(player->Gold(), first.freeAmount()) << "the counters were told at the close";

    open(*gold);
    EXPECT_FALSE(row(*gold, 0).freeClaimable());
    // Steps 0 and 3 taken: 1 and 2 still hold the badge.
    tap(*row(*gold, 3).EnableFree);
    EXPECT_EQ(freeList(), ",0,3,");
    EXPECT_EQ(player->GoldReal(), 2 * first.freeAmount()) << "every step pays the template's amount";
    EXPECT_TRUE(gold->IsFreeGold());
}

TEST_F(PassTest, AListThatLostItsLeadingCommaStillHoldsItsFirstStep) {
    cleared(10);
    // In "0," the number has no comma before it, so a plain search for ",0," would miss it and
    // offer step 0 again.
    Player::DB->SetString("GoldPassFree", "0,");
    EXPECT_TRUE(gold->IsFreeGold()) << "step 1 is still open";
    open(*gold);
    EXPECT_FALSE(row(*gold, 0).freeClaimable());
    tap(*row(*gold, 1).EnableFree);
    // The claim also writes the missing comma back, leaving the list in its usual form.
    EXPECT_EQ(freeList(), ",0,1,");
    EXPECT_FALSE(gold->IsFreeGold());
}

TEST_F(PassTest, TheLockCoverTakesTheTapsOfAStepNotReached) {
    cleared(5);
    open(*gold);
    PassItem& locked = row(*gold, 1);
    ASSERT_TRUE(locked.locked());
    tap(*locked.EnableFree);
    tap(*locked.EnableAd);
    EXPECT_EQ(player->GoldReal(), 0);
    EXPECT_EQ(freeList(), ",");
    EXPECT_EQ(ads->shown, 0);
    // Nor does a call that goes round the cover pay.
    locked.OnClickFree();
    EXPECT_EQ(player->GoldReal(), 0);

    // Reached while the pass was shut: the next opening lifts the cover.
    gold->Close();
    cleared(10);
    open(*gold);
    // The reference taken before the close is still used here: the pass keeps its row objects
    // between openings and only updates their state.
    EXPECT_FALSE(locked.locked());
    tap(*locked.EnableFree);
    EXPECT_EQ(freeList(), ",1,");
}

TEST_F(PassTest, TheSecondRewardPaysOnlyForThePassesOwnWatchedAd) {
    // Rows 0 and 1 are both reached. Row 0 asks for the ads, and row 1 shows what happens to the
    // others meanwhile.
    cleared(10);
    open(*gold);
    PassItem& first = row(*gold, 0);
    const int ad = first.adAmount();

    // Another screen's ad pays nothing here.
    ads->watched();
    EXPECT_EQ(player->GoldReal(), 0);

    // Left early: the overlay goes, nothing is paid, the rows wait for the next ad.
    tap(first.EnableAdButton->object());
    EXPECT_EQ(ads->shown, 1);
    EXPECT_TRUE(loadingShown());
    EXPECT_TRUE(row(*gold, 1).RewardDisableImage->activeSelf()) << "every reached row waits";
    // "Close" ends the request without a reward, "Ok" pays it, and "Loaded" uncovers the rows for
    // another try.
    ads->OnRewardedAd("Close");
    EXPECT_FALSE(loadingShown());
    EXPECT_EQ(player->GoldReal(), 0);
    tap(first.EnableAdButton->object());
    // The count is still 1 because the covered row swallowed the second tap before it could ask
    // for an ad.
    EXPECT_EQ(ads->shown, 1) << "waiting until an ad loads";
    ads->OnRewardedAd("Loaded");
    EXPECT_FALSE(first.RewardDisableImage->activeSelf());

    tap(first.EnableAdButton->object());
    ads->watched();
    EXPECT_EQ(player->GoldReal(), ad);
    EXPECT_EQ(Player::DB->GetString("GoldPassAd", ","), ",0,");
    EXPECT_FALSE(first.adClaimable());
    ads->OnRewardedAd("Ok");
    EXPECT_EQ(player->GoldReal(), ad) << "a second Ok pays nothing";
    EXPECT_TRUE(gold->IsFreeGold()) << "the badge counts free rewards only";

    // Closed: the pass hears no more results.
    gold->Close();
    ads->watched();
    EXPECT_EQ(player->GoldReal(), ad);
}

TEST_F(PassTest, APremiumPassPaysTheSecondRewardAtThePressWithoutAnAd) {
    cleared(5);
    // The premium mark is stored before the opening, which then hides the ad picture on the row.
    Player::DB->SetInt("GoldPass", 1);
    open(*gold);
    PassItem& first = row(*gold, 0);
    EXPECT_FALSE(first.EnableAdImage->activeSelf());
    tap(first.EnableAdButton->object());
    EXPECT_EQ(ads->shown, 0);
    EXPECT_EQ(player->GoldReal(), first.adAmount());
    // A reward taken without an ad goes into the same list as a watched one, so it cannot be taken
    // again.
    EXPECT_EQ(Player::DB->GetString("GoldPassAd", ","), ",0,");
    ads->watched();
    EXPECT_EQ(player->GoldReal(), first.adAmount()) << "a premium pass hears no ad results";
}

TEST_F(PassTest, TheCapFollowsTheShippedContentInWholeSteps) {
    struct Case {
        int cap, step, reachable, fitted;
    };
    // A reachable count of -1 leaves the cap alone. 58 in steps of 5 gives 11 whole steps, so 55;
    // 900 cannot raise the cap above 500; and 3, less than one step of ten, still leaves a single
    // step of 10.
    for (const Case& c : {Case{500, 5, -1, 500}, Case{500, 5, 58, 55}, Case{500, 5, 900, 500}, Case{1000, 10, 3, 10}}) {
        SCOPED_TRACE(c.reachable);
        EXPECT_EQ(PassCatalog::fitCap(c.cap, c.step, c.reachable), c.fitted);
    }
}

} // namespace
} // namespace tw::testing
