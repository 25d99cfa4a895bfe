/*
 * Checks the Gold shop, the Money shop and the offer that removes ads: what each press pays,
 * spends or grants, and where a press leads when the player cannot afford it. Payments are read
 * from the player's wallets, while a request for another screen shows up as a name in the recorded
 * actions. The number of first clears decides whether removing ads is free, and both the shop row
 * and the offer screen depend on it.
 */
#include "../MetaFixture.h"

#include "engine/storage/Preferences.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "meta/RewardedAdClaim.h"
#include "meta/shop/uiGoldShop.h"
#include "meta/shop/uiMoneyShop.h"
#include "meta/shop/uiNoAds.h"
#include "shell/popups/PopupKit.h"

namespace tw::testing {
namespace {

class ShopTest : public MetaTest {
protected:
    ShopTest() {
        // Replaces the action with one that only notes its name, so a test can see that the offer
        // was asked for without opening it.
        main->Actions["NoAds"] = [this] { actions.emplace_back("NoAds"); };
        frames(1);
    }

    // First clears are kept in Preferences, whereas the granted state read below is in the
    // player's database.
    void cleared(int firstClears) { Preferences::setInt("TotalClearMission", firstClears); }
    bool noAds() const { return Player::DB->GetInt("NoAds", 0) == 1; }
};

TEST_F(ShopTest, TheAdEntryPaysItsGoldOnceForItsOwnWatchedAd) {
    uiGoldShop& shop = uiGoldShop::build(canvas());
    shop.Open();
    frames(1);
    GoldShop& entry = *shop.item(GoldShop::kFreeAd);
    // For this entry GetPrice is the Gold paid out, not a cost. It must be above zero, or the
    // checks on the wallet would prove nothing.
    ASSERT_GT(entry.GetPrice(), 0);
    Object& button = shop.AdClaim->object();

    ads->watched();
    EXPECT_EQ(player->GoldReal(), 0) << "another screen's ad";

    tap(button);
    EXPECT_EQ(ads->shown, 1);
    EXPECT_TRUE(loadingShown());
    ads->OnRewardedAd("Close");
    EXPECT_FALSE(loadingShown());
    EXPECT_EQ(player->GoldReal(), 0) << "left early";
    tap(button);
    EXPECT_EQ(ads->shown, 1) << "covered until the next ad loads";

    ads->OnRewardedAd("Loaded");
    tap(button);
    ads->watched();
    EXPECT_EQ(player->GoldReal(), entry.GetPrice());
    ads->OnRewardedAd("Ok");
    EXPECT_EQ(player->GoldReal(), entry.GetPrice());

    // No ad to show: the button stays covered and a press asks for nothing.
    shop.Close();
    // Set while the shop is shut, because the opening decides whether the button starts covered.
    ads->loaded = false;
    shop.Open();
    frames(1);
    EXPECT_TRUE(shop.AdClaim->DisableImage->activeSelf());
    tap(button);
    // Two is the total from the earlier presses: one ad left early and one watched.
    EXPECT_EQ(ads->shown, 2);
}

TEST_F(ShopTest, TheNoAdsRowIsFreeFromAHundredFirstClearsAndOpensTheOfferBefore) {
    uiGoldShop& shop = uiGoldShop::build(canvas());
    cleared(99);
    shop.Open();
    frames(1);
    shop.NoAdsItem->buy();
    EXPECT_FALSE(noAds());
    EXPECT_EQ(actions, std::vector<std::string>{"NoAds"});

    cleared(100);
    // The shop stayed open while the count went from 99 to 100, so the row has to read the count
    // at the press.
    shop.NoAdsItem->buy();
    EXPECT_TRUE(noAds());
    EXPECT_TRUE(ads->IsNoAds());
    EXPECT_FALSE(shop.NoAdsItem->object().activeSelf());
    shop.Close();
    shop.Open();
    EXPECT_FALSE(shop.NoAdsItem->object().activeSelf()) << "for good";
}

TEST_F(ShopTest, AnExchangeSpendsItsGoldOrSendsThePlayerToTheGoldShop) {
    uiMoneyShop& shop = uiMoneyShop::build(canvas());
    shop.Open();
    frames(1);
    MoneyShop& first = *shop.m_lyrContent->children().front()->get<MoneyShop>();
    ASSERT_GT(first.GetPay(), 0);
    ASSERT_GT(first.GetPrice(), 0);
    const int money = player->MoneyReal();

    // In this shop GetPay is the Gold spent and GetPrice the Money received. The player gets one
    // Gold too few.
    player->AddGold(first.GetPay() - 1, false);
    // The tap goes to the parent of the label, which is the button itself.
    tap(*first.BuyText->object().parent());
    EXPECT_EQ(actions, std::vector<std::string>{"goldshop"});
    EXPECT_EQ(player->GoldReal(), first.GetPay() - 1);
    EXPECT_EQ(player->MoneyReal(), money);

    player->AddGold(1, false);
    tap(*first.BuyText->object().parent());
    EXPECT_EQ(player->GoldReal(), 0) << "exactly the price";
    EXPECT_EQ(player->MoneyReal(), money + first.GetPrice());
    // Still the single entry from the failed try: the paid exchange did not send the player
    // anywhere.
    EXPECT_EQ(actions.size(), 1u);
}

TEST_F(ShopTest, TheOfferShowsTheFirstClearsAndGrantsOnlyOnceTheyAreEnough) {
    uiNoAds& offer = uiNoAds::build(canvas());
    struct Case {
        int cleared;
        const char* shown;
        float width;
    };
    // 37 of 100 fills 0.37 of the gauge. 150 is cut to 100 in both the text and the bar, so the
    // bar never outgrows its frame.
    for (const Case& c :
         {Case{37, "37/100", 0.37f * uiNoAds::kGaugeWidth}, Case{150, "100/100", uiNoAds::kGaugeWidth}}) {
        SCOPED_TRACE(c.cleared);
        cleared(c.cleared);
        offer.Open();
        EXPECT_EQ(offer.TotalClearMissionText->text, c.shown);
        EXPECT_NEAR(RectTransform::of(*offer.GaugeRect).width(), c.width, 0.5f);
        offer.Close();
    }
    // The fallback is 1, so a 0 here must have been written by opening the offer.
    EXPECT_EQ(Preferences::getInt("NewNoAds", 1), 0) << "the home screen's mark goes";

    cleared(99);
    offer.Open();
    // One clear short: the press brings an alert, and the offer stays open for the next attempt.
    offer.OnClickFreeNoAds();
    EXPECT_FALSE(noAds());
    EXPECT_TRUE(offer.isVisible());
    EXPECT_TRUE(main->mAlertUI->isVisible());
    main->mAlertUI->Close();

    cleared(100);
    // The offer is still open from the refused press, so the new count is taken into account
    // without reopening it.
    offer.OnClickFreeNoAds();
    EXPECT_TRUE(noAds());
    EXPECT_FALSE(offer.isVisible());

    // Already granted: the offer closes at once.
    offer.Open();
    EXPECT_FALSE(offer.isVisible());
}

TEST_F(ShopTest, ABonusLabelKeepsItsFirstWordAndNamesTheProfit) {
    // Everything after the first word is replaced by the profit text and a closing bracket, so
    // "[+20% old words" loses its old words. A label that is just "x" is left as it was.
    for (const auto& [before, after] : std::vector<std::pair<std::string, std::string>>{
             {"[+10%", "[+10% " + popups::text("SHOP_PROFIT") + "]"},
             {"[+20% old words", "[+20% " + popups::text("SHOP_PROFIT") + "]"},
             {"x", "x"}}) {
        Text& label = kit::label(canvas(), "Bonus", before, kit::kTextSmall, {100, 40});
        setBonusLabel(&label);
        EXPECT_EQ(label.text, after);
    }
}

} // namespace
} // namespace tw::testing
