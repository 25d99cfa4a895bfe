/*
 * Drives the prize wheel through the methods behind its buttons and checks where it stops, what it
 * pays and how the day's spins are counted. A spin starts with PlayRoulette or PlayAdRoulette,
 * runs as frames() advances and pays when it ends. The day's count is kept in Player::DB, or in
 * Preferences for the gold-only wheel, so several tests write the stored date and count before
 * Open to start from a chosen point of the day.
 */
#include "MetaFixture.h"

#include "engine/storage/Preferences.h"
#include "engine/ui/Selectable.h"
#include "framework/G.h"
#include "meta/RewardedAdClaim.h"
#include "meta/wheel/uiRoulette.h"

namespace tw::testing {
namespace {

class WheelTest : public MetaTest {
protected:
    WheelTest() { wheel = &uiRoulette::build(canvas(), false); }

    /// A wheel that stops where it stands: no speed and no braking.
    void stopAt(uiRoulette& on, float degrees) {
        // With no speed and no keep time the spin ends within the two frames that spinFree and
        // spinAd wait, so the angle set here decides the prize.
        on.InitSpeed = 0;
        on.BreakSpeed = 0;
        on.KeepSpeedTimeMin = on.KeepSpeedTimeMax = 0;
        on.RouletteImage->transform().setLocalRotation(degrees);
    }
    void spinFree(uiRoulette& on) {
        on.PlayRoulette();
        frames(2);
    }
    void spinAd(uiRoulette& on) {
        on.PlayAdRoulette();
        // The press has to come before the watched ad: an ad that ends with no press waiting gives
        // no spin.
        ads->watched();
        frames(2);
    }
    int spins() const { return Player::DB->GetInt("Roulette_Cnt", 0); }

    uiRoulette* wheel = nullptr;
};

TEST_F(WheelTest, TheSectorOfAnAngleCountsNinthPastTheSeam) {
    const struct {
        float degrees;
        // The index is (angle + 22.5) / 45 rounded down, after the angle is brought into 0 to 360.
        // So 22.4 gives 0, 22.5 gives 1, and -20 becomes 340, where 362.5 / 45 gives 8. Index 8 is
        // the second half of sector 0, and a caller has to treat it as such.
        int index;
    } cases[] = {{0, 0}, {22.4f, 0}, {22.5f, 1}, {180, 4}, {337.4f, 7}, {340, 8}, {359.9f, 8}, {-20, 8}, {405, 1}};
    for (const auto& one : cases)
        EXPECT_EQ(uiRoulette::sectorIndex(one.degrees), one.index) << one.degrees;
}

TEST_F(WheelTest, AFreeSpinThenAnAdSpinAndTheDayIsDone) {
    wheel->Open();
    EXPECT_TRUE(wheel->SpinButton->activeSelf());
    EXPECT_FALSE(wheel->SpinAdButton->object().activeSelf());
    EXPECT_TRUE(wheel->RouletteGold->activeSelf());
    EXPECT_FALSE(wheel->RouletteItem->activeSelf());

    // Past the seam at 340 degrees: sector 0 of the gold face.
    stopAt(*wheel, 340);
    // The angle 340 reads as index 8, which pays the prize of sector 0, 500 Gold. Index 8 must not
    // be used as a ninth prize.
    spinFree(*wheel);
    EXPECT_FALSE(wheel->turning());
    EXPECT_EQ(spins(), 1);
    EXPECT_EQ(player->GoldReal(), 500);
    EXPECT_EQ(wheel->RewardGoldText->text, "500");
    EXPECT_FLOAT_EQ(Player::DB->GetFloat("Roulette_Rotate", 0), 340);
    // A second free spin is not offered.
    spinFree(*wheel);
    EXPECT_EQ(spins(), 1);
    EXPECT_TRUE(wheel->SpinAdButton->object().activeSelf());
    // The ad button shows at once, but the faces change later, so the test waits 60 frames before
    // it looks at them.
    frames(60);
    EXPECT_TRUE(wheel->RouletteItem->activeSelf()) << "the item face takes over";
    EXPECT_FALSE(wheel->RouletteGold->activeSelf());

    // The same stop on the item face pays Money.
    const int money = player->Money();
    spinAd(*wheel);
    EXPECT_EQ(spins(), 2);
    EXPECT_EQ(player->Money(), money + 2000);
    EXPECT_FALSE(wheel->SpinButton->activeSelf());
    EXPECT_FALSE(wheel->SpinAdButton->object().activeSelf());
    wheel->Close();

    // The next day starts again on the gold face, at yesterday's angle.
    clock->advance(24 * 60 * 60);
    // Opening is what notices the new date: the count goes back to 0 and the day number rises from
    // 1 to 2.
    wheel->Open();
    EXPECT_EQ(spins(), 0);
    EXPECT_EQ(Player::DB->GetInt("Roulette_Day", 0), 2);
    EXPECT_TRUE(wheel->RouletteGold->activeSelf());
    EXPECT_NEAR(wheel->angle(), 340, 0.01f);
}

TEST_F(WheelTest, AStopOnAPinMovesOnToTheSectorAfterIt) {
    // Today's date with a count of 0 makes Open treat the day as already begun, so it keeps the
    // stored count.
    Player::DB->SetString("Roulette_Date", G::GetDate());
    Player::DB->SetInt("Roulette_Cnt", 0);
    wheel->Open();
    // 0.5 degrees past the pin between sectors 0 and 1: nudged back into sector 0.
    stopAt(*wheel, 23);
    spinFree(*wheel);
    // The stop at 23 ends at 21.8, and (21.8 + 22.5) / 45 is 0.98, so sector 0 pays its 500 Gold
    // rather than sector 1.
    EXPECT_NEAR(wheel->angle(), 21.8f, 0.01f);
    EXPECT_EQ(player->GoldReal(), 500);
}

TEST_F(WheelTest, AnItemPrizeShowsNoAmountAndTheAdSpinPaysOnlyForItsOwnAd) {
    Player::DB->SetString("Roulette_Date", G::GetDate());
    // A count of 1 under today's date means the free spin is used and the ad spin is next.
    Player::DB->SetInt("Roulette_Cnt", 1);
    wheel->Open();
    // 7 x 45 is 315 degrees, the middle of sector 7, well away from the pins.
    stopAt(*wheel, 7 * 45);
    // Another screen's ad, then one left early: no spin.
    ads->watched();
    wheel->PlayAdRoulette();
    ads->OnRewardedAd("Close");
    frames(2);
    EXPECT_EQ(spins(), 1);
    EXPECT_FALSE(loadingShown());
    EXPECT_FALSE(wheel->SpinAdButton->interactable) << "pressed, it waits for the next loaded ad";
    ads->OnRewardedAd("Loaded");
    EXPECT_TRUE(wheel->SpinAdButton->interactable);

    spinAd(*wheel);
    EXPECT_EQ(player->GetItem("Hint"), 1);
    EXPECT_FALSE(wheel->RewardGoldText->object().activeSelf()) << "a single hint shows no amount";
}

TEST_F(WheelTest, WhileTurningNeitherTheCloseButtonNorTheBackKeyCloses) {
    wheel->Open();
    // Equal limits leave a single possible keep time, so the length of the spin can be worked out.
    wheel->KeepSpeedTimeMin = wheel->KeepSpeedTimeMax = 1;
    spinFree(*wheel);
    ASSERT_TRUE(wheel->turning());
    wheel->OnClose();
    back();
    EXPECT_TRUE(wheel->isVisible());
    // 700 t + 1225 degrees take t + 3.5 seconds.
    frames(static_cast<int>(4.6f * 60));
    // Full speed lasts 1 second and braking 700 / 200 = 3.5 seconds, 4.5 in all. The 4.6 seconds
    // waited leave a small margin.
    EXPECT_FALSE(wheel->turning());
    EXPECT_EQ(spins(), 1);
    back();
    EXPECT_FALSE(wheel->isVisible());
}

TEST_F(WheelTest, AnAdSpinLeftForTheBackgroundStopsWhereItWouldAndPaysOnce) {
    Player::DB->SetString("Roulette_Date", G::GetDate());
    Player::DB->SetInt("Roulette_Cnt", 1);
    wheel->Open();
    wheel->KeepSpeedTimeMin = wheel->KeepSpeedTimeMax = 1;
    const float from = wheel->angle();
    spinAd(*wheel);
    ASSERT_TRUE(wheel->turning());
    // Both balances are read while the wheel still turns, so the prize paid by the pause shows as
    // a difference.
    const int money = player->Money(), gold = player->GoldReal();
    world->applicationPause(true);
    EXPECT_FALSE(wheel->turning());
    EXPECT_EQ(spins(), 2) << "the day's ad spin is used, and paid";
    // 700 degrees at full speed for a second, then 700 x 700 / (2 x 200) braking: 1925 degrees in all.
    const float stop = std::fmod(from - 1925 + 3600, 360.0f);
    // The angle falls as the wheel turns. Adding 3600, ten whole turns, keeps the argument of fmod
    // positive, since fmod keeps the sign. From 0 the stop is 1675 mod 360 = 235, which is sector
    // 5.
    EXPECT_NEAR(wheel->angle(), stop, 0.5f);
    EXPECT_EQ(player->Money() + player->GoldReal() - money - gold, 100) << "sector 5 of the item face: Gold=100";
    world->applicationPause(false);
    world->applicationPause(true);
    frames(60);
    EXPECT_EQ(player->GoldReal(), gold + 100) << "paid once";
}

TEST_F(WheelTest, TheGoldOnlyWheelKeepsItsDayInThePreferencesAndPaysGoldTwice) {
    uiRoulette& old = uiRoulette::build(canvas(), true);
    old.Open();
    // 45 degrees is the middle of sector 1, worth 400 Gold on this wheel.
    stopAt(old, 45);
    spinFree(old);
    EXPECT_EQ(Preferences::getInt("Roulette_Cnt", 0), 1);
    EXPECT_EQ(spins(), 0) << "the profile's wheel is untouched";
    EXPECT_EQ(player->GoldReal(), 400);
    spinAd(old);
    EXPECT_EQ(Preferences::getInt("Roulette_Cnt", 0), 2);
    EXPECT_EQ(player->GoldReal(), 800);
    // The text shows the prize of the last spin, 400, not the 800 won in both.
    EXPECT_EQ(old.RewardGoldText->text, "400");
}

} // namespace
} // namespace tw::testing
