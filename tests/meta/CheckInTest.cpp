/*
 * Plays through the daily check-in calendar as a player would, by opening it, tapping slots and
 * moving the clock, and then reads back the gold and the stored keys. CheckIn_Cnt picks the slot
 * of a seven-day cycle and fills the gauge, CheckIn_Date holds back a second claim on the same
 * day, and CheckIn_Week0 onwards record the claimed costumes. Tests that need a certain state
 * write these keys before Open(), which reads them. GoldReal() changes at the claim, while Gold()
 * catches up as the coins land.
 */
#include "MetaFixture.h"

#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/ui/Selectable.h"
#include "framework/G.h"
#include "meta/timer.h"
#include "meta/uiCheckIn.h"
#include "services/vqLangMng.h"

namespace tw::testing {
namespace {

class CheckInTest : public MetaTest {
protected:
    CheckInTest() {
        // A minimal figure with one bone, one region and one animation, handed to the player
        // before the calendar is built.
        player->SpySkeleton = SkeletonData::parse(
            "bone root\nslot body bone=root attachment=body\nskin default\nregion body body\nanimation idle 1\n",
            "figures/spy.figure");
        calendar = &uiCheckIn::build(canvas());
        main->mCheckInUI = calendar;
    }

    // Days count from 0 here, while the titles on the slots count from 1.
    Object& slot(int day) const { return *calendar->DayBonus[static_cast<std::size_t>(day)]; }
    bool claimable(int day) const { return slot(day).get<Button>()->interactable; }
    bool marked(int day) const { return child(slot(day), "get").activeSelf(); }
    int dayGold(int day) const { return G::toNum(textOf(slot(day), "txtGold")); }
    // Finds the bonus day by the extra label on its slot, so the tests do not depend on which day
    // it is. The result is -1 when no slot has one.
    int bonusDay() const {
        for (int day = 0; day < static_cast<int>(calendar->DayBonus.size()); ++day)
            if (slot(day).find("txtPlus"))
                return day;
        return -1;
    }
    /// A later day: the calendar is opened on it.
    void nextDay() {
        // Leaves the calendar closed; the new date takes effect when the caller opens it again.
        calendar->Close();
        clock->advance(24 * 60 * 60);
    }
    void claimToday() {
        calendar->Open();
        frames(2);
        tap(slot(calendar->dayIndex()));
        frames(120);
        // The alert comes up on the bonus day, and its button has to be pressed before the coins
        // fly. On other days this step is skipped.
        if (main->mAlertUI->isVisible())
            main->mAlertUI->OnClickButton("OK");
        frames(120);
    }
    float gaugeWidth() const { return calendar->RectDayGauge->size().x; }

    uiCheckIn* calendar = nullptr;
};

TEST_F(CheckInTest, TheTitlesOfDaysAndWeeksAreInTheLanguageOfTheOpening) {
    // The calendar is made before the player picks another language.
    Object::create("Language").add<vqLangMng>();
    frames(1);
    vqLangMng::inst->SetLanguage("German", false);
    calendar->Open();
    // Slot 2 is the third day, and week row 1 stands for the end of the second week, 2 * 7 = 14.
    EXPECT_EQ(textOf(slot(2), "Title"), "Tag 3");
    EXPECT_EQ(textOf(calendar->WeekRewards[1]->object(), "Title"), "Tag 14");
}

TEST_F(CheckInTest, TheBonusDaysAmountComesFirstInTheReadingDirectionOfItsWords) {
    Object::create("Language").add<vqLangMng>();
    frames(1);
    Object& bonus = slot(bonusDay());
    const auto goldRightOfWords = [&] {
        const float gold = RectTransform::of(child(bonus, "txtGold")).anchoredPosition().x;
        const float words = RectTransform::of(child(bonus, "#CHECKIN_PLUS")).anchoredPosition().x;
        return gold > words;
    };
    // German after Arabic checks that the layout turns back again. The calendar is reopened for
    // each language because the order is set at the opening.
    for (const auto& [language, fromRight] : {std::pair{"English", false}, {"Arabic", true}, {"German", false}}) {
        vqLangMng::inst->SetLanguage(language, false);
        calendar->Close();
        calendar->Open();
        EXPECT_EQ(goldRightOfWords(), fromRight) << language;
    }
}

TEST_F(CheckInTest, AFirstOpeningOffersDayOneOnlyAndAClaimCreditsItsGoldOnce) {
    calendar->Open();
    EXPECT_EQ(calendar->dayIndex(), 0);
    EXPECT_TRUE(claimable(0));
    EXPECT_TRUE(child(slot(0), "today").activeSelf());
    for (int day = 1; day < 7; ++day)
        EXPECT_FALSE(claimable(day)) << day;
    for (int day = 0; day < 7; ++day)
        EXPECT_FALSE(marked(day)) << day;
    EXPECT_FLOAT_EQ(gaugeWidth(), 0);
    for (uiCheckInReward* row : calendar->WeekRewards)
        EXPECT_FALSE(row->GetBtton->interactable);

    frames(2);
    tap(slot(0));
    EXPECT_EQ(player->GoldReal(), dayGold(0)) << "credited at the press, before any coin lands";
    EXPECT_TRUE(marked(0));
    EXPECT_FALSE(claimable(0));
    EXPECT_EQ(Player::DB->GetInt("CheckIn_Cnt", 0), 1);
    EXPECT_EQ(Player::DB->GetString("CheckIn_Date", ""), G::GetDate());
    // A second tap on the claimed slot must add nothing, which the gold below confirms once the
    // coins have landed.
    tap(slot(0));
    frames(180);
    EXPECT_EQ(player->Gold(), dayGold(0));

    // The same day, opened again: nothing to claim.
    calendar->Close();
    calendar->Open();
    // The count already points at the next slot, but today's date is stored, so that slot has to
    // wait and slot 0 keeps its mark.
    for (int day = 0; day < 7; ++day)
        EXPECT_FALSE(claimable(day)) << day;
    EXPECT_TRUE(marked(0));
}

TEST_F(CheckInTest, MissedDaysKeepTheCycleAndTheGaugeAndWeeksFollowTheCount) {
    int expected = 0;
    for (int claim = 0; claim < 8; ++claim) {
        // The calendar is closed after each nextDay(), so the slot follows from the number of
        // claims: the eighth, with claim 7, is slot 0 again.
        const int day = calendar->isVisible() ? calendar->dayIndex() : claim % 7;
        expected += dayGold(day);
        claimToday();
        nextDay();
        // Three more days go by unclaimed. They must not move the cycle, which follows the number
        // of claims and not the date.
        if (claim == 3)
            clock->advance(3 * 24 * 60 * 60);
    }
    EXPECT_EQ(player->GoldReal(), expected);
    calendar->Open();
    EXPECT_EQ(calendar->dayIndex(), 1) << "eight check-ins: the second day of the second cycle";
    // The full gauge is 455 wide and stands for 21 check-ins, so eight of them give about 173.3.
    EXPECT_FLOAT_EQ(gaugeWidth(), 8.0f / 21 * 455);
    EXPECT_TRUE(calendar->WeekRewards[0]->GetBtton->interactable) << "the first week is complete";
    EXPECT_FALSE(calendar->WeekRewards[1]->GetBtton->interactable);
}

TEST_F(CheckInTest, AStoredCountOutsideTheCycleStaysOnItsSlots) {
    const struct {
        int stored;
        int day;
        float gauge;
        int after;
    } cases[] = {{-9, 0, 0, 1}, {7, 0, 7.0f / 21 * 455, 8}, {21, 0, 455, 22}, {300, 300 % 7, 455, 301}};
    for (const auto& one : cases) {
        SCOPED_TRACE(one.stored);
        Player::DB->SetInt("CheckIn_Cnt", one.stored);
        // An empty date differs from today's, so the day can be claimed in each case.
        Player::DB->SetString("CheckIn_Date", "");
        calendar->Open();
        EXPECT_EQ(calendar->dayIndex(), one.day);
        EXPECT_TRUE(claimable(one.day));
        EXPECT_FLOAT_EQ(gaugeWidth(), one.gauge);
        calendar->OnClickFreeItem();
        EXPECT_EQ(Player::DB->GetInt("CheckIn_Cnt", 0), one.after);
        // A bonus day raises the alert, which would otherwise stay up into the next case.
        main->mAlertUI->Close();
        calendar->Close();
    }
}

TEST_F(CheckInTest, TheBonusDaysGoldIsKeptWhenItsAlertIsLeftWithTheBackKey) {
    const int bonus = bonusDay();
    ASSERT_GE(bonus, 0);
    // With the count equal to the bonus slot's index, the next opening offers just that slot.
    Player::DB->SetInt("CheckIn_Cnt", bonus);
    calendar->Open();
    frames(2);
    tap(slot(bonus));
    ASSERT_TRUE(main->mAlertUI->isVisible());
    EXPECT_EQ(player->GoldReal(), dayGold(bonus));
    EXPECT_EQ(player->GetItem("Hint"), 1);
    EXPECT_EQ(player->GetItem("Skip"), 1);
    back();
    EXPECT_FALSE(main->mAlertUI->isVisible());
    frames(180);
    EXPECT_EQ(player->GoldReal(), dayGold(bonus)) << "paid once, however the alert closed";
    EXPECT_EQ(player->Gold(), dayGold(bonus));
    EXPECT_EQ(Player::DB->GetInt("CheckIn_Cnt", 0), bonus + 1);

    // The alert's button only flies the coins: nothing more is paid.
    nextDay();
    // One full cycle later the same slot is offered again. This time the alert is left through its
    // button, and the total must still grow by one payment.
    Player::DB->SetInt("CheckIn_Cnt", 7 + bonus);
    claimToday();
    EXPECT_EQ(player->GoldReal(), 2 * dayGold(bonus));
}

TEST_F(CheckInTest, AWeeksCostumeIsClaimedOnceAndAnOwnedOneCountsAsClaimed) {
    ASSERT_GE(calendar->WeekRewards.size(), 2u);
    uiCheckInReward& first = *calendar->WeekRewards[0];
    uiCheckInReward& second = *calendar->WeekRewards[1];
    // Owned before the calendar opens, and with the count at 7 its own week is not even complete.
    // Ownership alone settles the row.
    player->BuySkinItem(second.CharID, false);
    Player::DB->SetInt("CheckIn_Cnt", 7);
    calendar->Open();
    EXPECT_EQ(Player::DB->GetInt("CheckIn_Week1", 0), 1) << "owned from elsewhere: recorded as claimed";
    EXPECT_TRUE(second.CheckImage->activeSelf());
    EXPECT_TRUE(first.GetBtton->interactable);
    EXPECT_EQ(first.CharImage->skeleton()->color, Color::white());
    EXPECT_NE(second.CharImage->skeleton()->color, Color::white()) << "greyed";

    // Lets the opening settle, so the tap finds the button.
    frames(30);
    tap(first.GetBtton->object());
    EXPECT_TRUE(player->IsBuySkinItem(first.CharID));
    EXPECT_EQ(Player::DB->GetInt("CheckIn_Week0", 0), 1);
    EXPECT_FALSE(first.GetBtton->interactable);
    EXPECT_TRUE(first.CheckImage->activeSelf());
    EXPECT_TRUE(main->mAlertUI->isVisible());

    // Every row claimed: the row group hides.
    for (std::size_t n = 0; n < calendar->WeekRewards.size(); ++n)
        Player::DB->SetInt("CheckIn_Week" + std::to_string(n), 1);
    main->mAlertUI->Close();
    calendar->Close();
    calendar->Open();
    EXPECT_FALSE(calendar->AdSkinList->activeSelf());
}

TEST_F(CheckInTest, InTestModeEveryOpeningOffersADayAndNoDateIsStored) {
    main->mSceneTestMode = true;
    claimToday();
    calendar->Close();
    calendar->Open();
    // No date was stored by the first claim, so the next slot is open at once on the same day.
    EXPECT_TRUE(claimable(1));
    calendar->OnClickFreeItem();
    EXPECT_EQ(Player::DB->GetInt("CheckIn_Cnt", 0), 2);
    EXPECT_EQ(Player::DB->GetString("CheckIn_Date", ""), "");
}

TEST_F(CheckInTest, TheCountdownShowsTheTimeToMidnight) {
    const struct {
        LocalDateTime now;
        // From 13:45:10 to midnight are 10 h 14 min 50 s. Midnight itself shows a whole day ahead
        // and not zero.
        const char* shown;
    } cases[] = {{{2027, 1, 4, 13, 45, 10}, "10:14:50"},
                 {{2027, 1, 4, 0, 0, 0}, "24:00:00"},
                 {{2027, 1, 4, 23, 59, 59}, "00:00:01"}};
    for (const auto& one : cases)
        EXPECT_EQ(timer::remaining(one.now), one.shown);

    // It ticks while shown.
    calendar->Open();
    const std::string first = textOf(calendar->object(), "RemainTime");
    // Enough frames for the shown second to change.
    frames(130);
    EXPECT_NE(textOf(calendar->object(), "RemainTime"), first);
}

} // namespace
} // namespace tw::testing
