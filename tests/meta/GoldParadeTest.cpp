#include "MetaFixture.h"

#include "engine/ui/Selectable.h"
#include "framework/G.h"
#include "meta/RewardedAdClaim.h"
#include "meta/uiGoldParade.h"

#include <numeric>

namespace tw::testing {
namespace {

class GoldParadeTest : public MetaTest {
protected:
    GoldParadeTest() { parade = &uiGoldParade::build(canvas()); }

    GoldParadeItem& item(int index) const { return *parade->GoldItems[static_cast<std::size_t>(index)]; }
    int steps() const { return static_cast<int>(parade->GoldItems.size()); }
    int firstAdStep() const {
        for (int i = 0; i < steps(); ++i)
            if (item(i).isAdStep())
                return i;
        return -1;
    }
    void press(int index) {
        item(index).OnClickGetGold();
        frames(1);
    }
    /// Takes the step as a player would: a free one at once, an ad one by watching its ad.
    void take(int index) {
        press(index);
        if (item(index).isAdStep())
            ads->watched();
    }
    int pos() const { return Player::DB->GetInt("GoldParade_Pos", 0); }

    uiGoldParade* parade = nullptr;
};

TEST_F(GoldParadeTest, StepsAreTakenInOrderAndEachPaysOnceAtItsGrant) {
    ASSERT_GE(steps(), 3);
    parade->Open();
    EXPECT_TRUE(item(0).SelectImage->activeSelf());
    for (int i = 1; i < steps(); ++i)
        EXPECT_TRUE(item(i).BtnLockImage->activeSelf()) << i;

    // A locked step answers with a shake only.
    press(2);
    EXPECT_EQ(pos(), 0);
    EXPECT_EQ(player->GoldReal(), 0);
    EXPECT_TRUE(played("SOUND_NOHIT"));

    int paid = 0;
    for (int i = 0; i < steps(); ++i) {
        take(i);
        paid += item(i).GetGold();
        EXPECT_EQ(player->GoldReal(), paid) << "credited at the grant, before its coins land: step " << i;
        EXPECT_EQ(pos(), i + 1);
        EXPECT_TRUE(item(i).GetCheckImage->activeSelf());
        // Taken: a second press pays nothing.
        take(i);
        EXPECT_EQ(player->GoldReal(), paid);
    }
    EXPECT_FALSE(parade->CheckDate()) << "nothing left today";
    // Closed at once: the counters are told, although the coins never landed.
    parade->Close();
    EXPECT_EQ(player->Gold(), paid);
}

TEST_F(GoldParadeTest, AnAdStepPaysOnlyForItsOwnFinishedAd) {
    const int ad = firstAdStep();
    ASSERT_GE(ad, 0);
    Player::DB->SetString("GoldParade_Date", G::GetDate());
    Player::DB->SetInt("GoldParade_Pos", ad);
    parade->Open();

    // Another screen's ad pays nothing here.
    ads->watched();
    EXPECT_EQ(pos(), ad);

    // No ad loaded: the cover and spinner, and a press does nothing until one loads.
    ads->loaded = false;
    parade->Close();
    parade->Open();
    EXPECT_TRUE(item(ad).AdClaim->DisableImage->activeSelf());
    press(ad);
    EXPECT_EQ(ads->shown, 0);
    ads->loaded = true;
    ads->OnRewardedAd("Loaded");
    EXPECT_FALSE(item(ad).AdClaim->DisableImage->activeSelf());

    // Left early: the overlay closes and the step stays.
    press(ad);
    EXPECT_TRUE(loadingShown());
    ads->OnRewardedAd("Close");
    EXPECT_FALSE(loadingShown());
    EXPECT_EQ(pos(), ad);
    EXPECT_EQ(player->GoldReal(), 0);

    press(ad);
    ads->watched();
    ads->OnRewardedAd("Ok");
    EXPECT_EQ(pos(), ad + 1);
    EXPECT_EQ(player->GoldReal(), item(ad).GetGold());
}

TEST_F(GoldParadeTest, ANewDayStartsAtTheFirstStepAndADamagedPositionStaysOnTheLadder) {
    parade->Open();
    take(0);
    parade->Close();
    clock->advance(24 * 60 * 60);
    parade->Open();
    EXPECT_EQ(pos(), 0);
    EXPECT_TRUE(item(0).SelectImage->activeSelf());
    EXPECT_FALSE(item(0).GetCheckImage->activeSelf());
    parade->Close();

    for (const int stored : {-4, 99}) {
        SCOPED_TRACE(stored);
        Player::DB->SetInt("GoldParade_Pos", stored);
        EXPECT_EQ(parade->CheckDate(), stored < 0);
        parade->Open();
        const int shownAt = stored < 0 ? 0 : steps();
        for (int i = 0; i < steps(); ++i)
            EXPECT_EQ(item(i).GetCheckImage->activeSelf(), i < shownAt) << i;
        parade->Close();
    }
}

TEST_F(GoldParadeTest, TheBackKeyClosesOnlyWhileTheCloseButtonShows) {
    parade->Open();
    parade->CloseButton->setActive(false);
    back();
    EXPECT_TRUE(parade->isVisible());
    parade->CloseButton->setActive(true);
    back();
    EXPECT_FALSE(parade->isVisible());
}

} // namespace
} // namespace tw::testing
