/*
 * Exercises the costume shop with its neighbours: the buy confirmation, the card draw, the
 * check-in calendar and the alert. A press on a row goes through OnClickBuySkin with its way of
 * paying, and ends in a dialog, the draw, a grant or an alert that names what is missing.
 * Ownership lives in the player while the rows show their own state, so the tests check both sides
 * and when a row catches up.
 */
#include "../MetaFixture.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/storage/Preferences.h"
#include "meta/cards/uiGetcharacter.h"
#include "meta/costumes/SkinItem.h"
#include "meta/costumes/uiSkinShop.h"
#include "meta/uiBuyConfirm.h"
#include "meta/uiCheckIn.h"
#include "meta/uiSelect.h"

namespace tw::testing {
namespace {

class SkinShopTest : public MetaTest {
protected:
    SkinShopTest() {
        player->SpySkeleton = SkeletonData::load("figures/spy.figure");
        player->GirlSpySkeleton = SkeletonData::load("figures/spygirl.figure");
        shop = &uiSkinShop::build(canvas(), *main);
        main->mGetcharacterUI = &uiGetcharacter::build(canvas());
        main->BuyConfirmUI = &uiBuyConfirm::build(canvas());
        main->SelectUI = &uiSelect::build(canvas());
        main->mGetcharacterUI->SelectUI = main->SelectUI;
        main->mCheckInUI = &uiCheckIn::build(canvas());
        // The player looks up costumes through the shop's rows, so the shop must be built before
        // this call.
        player->SetSpySkinRows(shop->GetSpySkins());
        frames(1);
    }

    SkinItem& row(std::string_view id) {
        // Throwing on an unknown id makes a misspelt name fail the test with that name, rather
        // than through a null reference.
        SkinItem* found = shop->GetSkinItem(id);
        if (!found)
            throw std::runtime_error("no row " + std::string(id));
        return *found;
    }
    void setGold(int gold) {
        Player::DB->SetInt("Gold", gold);
        // The wallets are loaded again after each write, so the shop's balance test sees the new
        // amount.
        player->loadWallets();
    }
    void cleared(int stage) { Player::DB->SetInt("Theme_default", stage); }
    std::string alertText() const {
        // A hidden alert reads as empty, so text left from an earlier message cannot be taken for
        // a new one.
        return main->mAlertUI->isVisible() ? textOf(main->mAlertUI->object(), "Content") : "";
    }
    void closeAlert() {
        main->mAlertUI->OnClickButton("OK");
        frames(2);
    }

    uiSkinShop* shop = nullptr;
};

TEST_F(SkinShopTest, AGoldCostumeIsPaidOnceAfterTheBalanceTestThenOwnedAndWorn) {
    setGold(500);
    shop->Open();
    SkinItem& police = row("suit_police");
    const int price = police.price();
    // Guards the setup: the test needs a costume that 500 Gold cannot pay for.
    ASSERT_GT(price, 500);
    police.OnClickBuySkin("Gold");
    ASSERT_TRUE(main->BuyConfirmUI->isVisible());
    // The first confirmation fails the balance test. It leaves the dialog and the chosen row in
    // place, so the second one below can finish the same purchase.
    main->BuyConfirmUI->onBuyOk();
    EXPECT_EQ(actions, std::vector<std::string>{"goldshop"}) << "short of Gold: the gold shop, and the dialog waits";
    EXPECT_TRUE(main->BuyConfirmUI->isVisible());
    EXPECT_FALSE(police.IsBuySkin());

    // Paying exactly the price leaves 40, so a wrong or repeated charge shows in the balance.
    setGold(price + 40);
    main->BuyConfirmUI->onBuyOk();
    frames(2);
    EXPECT_EQ(player->GoldReal(), 40);
    EXPECT_TRUE(police.IsBuySkin());
    EXPECT_TRUE(player->IsBuySkinItem("suit_police"));
    EXPECT_EQ(player->SkinName(), "suit_police");
    EXPECT_EQ(shop->figure()->data, player->GirlSpySkeleton) << "the woman's costume is worn on her figure";
    ASSERT_TRUE(main->mAlertUI->isVisible());
    EXPECT_TRUE(child(main->mAlertUI->object(), "Costume").activeSelf()) << "the alert shows the costume";
    // A second confirmation has no row waiting.
    main->BuyConfirmUI->Open("#SKINSHOP_BUY_CONFIRM", [this] { shop->buySkinOk(); }, price, BuyPay::Gold);
    // The purchase above used up the waiting row, so the callback finds nothing to buy and takes
    // no Gold.
    main->BuyConfirmUI->onBuyOk();
    EXPECT_EQ(player->GoldReal(), 40);
}

TEST_F(SkinShopTest, ATriedOnCostumeIsNotWornAndClosingLeavesTheWornOne) {
    shop->Open();
    row("suit_dino").SelectSkin();
    frames(2);
    // SelectSkin puts the costume on the shop's figure; the player's worn costume stays suit_001.
    EXPECT_EQ(player->SkinName(), "suit_001");
    shop->Close();
    // The fallback is the same name, so the check holds whether the key was never written or still
    // names the first costume.
    EXPECT_EQ(Preferences::getString("SkinName", "suit_001"), "suit_001");
}

TEST_F(SkinShopTest, TheDrawOpensFromItsMissionAndItsBadgeFromTheNextOne) {
    SkinItem& cowboy = row("suit_cowboy");
    const int limit = cowboy.GetLimitStage();
    ASSERT_GT(limit, 0);
    // The padlock is reached as the parent of its mission text.
    Object& padlock = *cowboy.mLimitStageText->object().parent();
    // There are two thresholds. With a limit of 10, stage 9 shows the padlock, stage 10 opens the
    // draw without a badge, and stage 11 adds the badge.
    cleared(limit - 1);
    shop->Open();
    EXPECT_TRUE(padlock.activeSelf()) << "the mission to clear is named on the row";
    cowboy.OnClickBuySkin("Ad");
    EXPECT_FALSE(main->mGetcharacterUI->isVisible());
    EXPECT_TRUE(main->mAlertUI->isVisible()) << "the mission is named";
    closeAlert();

    cleared(limit);
    // The stored stage was changed behind the open shop, so the rows have to be told to look
    // again.
    shop->CheckNew();
    EXPECT_FALSE(cowboy.mNewImage->activeSelf());
    EXPECT_FALSE(padlock.activeSelf()) << "the draw is open: no padlock";
    cowboy.OnClickBuySkin("Ad");
    EXPECT_TRUE(main->mGetcharacterUI->isVisible());
    EXPECT_EQ(main->mGetcharacterUI->costume(), "suit_cowboy");
    main->mGetcharacterUI->Close();
    cleared(limit + 1);
    shop->CheckNew();
    EXPECT_TRUE(cowboy.mNewImage->activeSelf());
}

TEST_F(SkinShopTest, ACheckInCostumeIsGrantedOnlyOnceItsWeekIsMade) {
    shop->Open();
    const auto& weeks = main->mCheckInUI->WeekRewards;
    ASSERT_GE(weeks.size(), 2U);
    SkinItem& second = row(weeks[1]->CharID);
    // The second week needs 2 x 7 = 14 days, so 13 is the last count that must be refused.
    Player::DB->SetInt("CheckIn_Cnt", 13);
    second.OnClickBuySkin("CheckIn");
    EXPECT_FALSE(second.IsBuySkin());
    closeAlert();
    Player::DB->SetInt("CheckIn_Cnt", 14);
    second.OnClickBuySkin("CheckIn");
    EXPECT_TRUE(second.IsBuySkin()) << "granted from the shop though the calendar's row was never claimed";
    closeAlert();

    row("suit_002").OnClickBuySkin("CheckIn");
    // The hidden costume gives away nothing about how it is found, and the 14 days counted above
    // do not grant it.
    EXPECT_EQ(alertText(), "???");
    EXPECT_FALSE(row("suit_002").IsBuySkin());
}

TEST_F(SkinShopTest, GrantsElsewhereShowAtOnceWhileOpenAndAtTheNextOpeningOtherwise) {
    shop->Open();
    // Opening and closing first gets the first show out of the way, so the grants below meet rows
    // that are already set up but hidden.
    shop->Close();
    player->AddItemList(std::string("suit_knight=1"), false);
    // The check-in calendar's rows grant without a notification.
    player->BuySkinItem("suit_panda", false);
    // The player already owns the costume here; the closed shop's row has not caught up yet.
    EXPECT_FALSE(row("suit_knight").IsBuySkin());
    shop->Open();
    EXPECT_TRUE(row("suit_knight").IsBuySkin());
    EXPECT_TRUE(row("suit_panda").IsBuySkin());
    player->AddItem("suit_wizard", 1, false);
    // No frame passes between the grant and this check: an open shop updates its row within the
    // call.
    EXPECT_TRUE(row("suit_wizard").IsBuySkin());
    // A notification may name a costume without a row; it must be ignored rather than end in a
    // null row.
    Noti::push("OnChangeSkinShop", std::string("suit_nobody"));
}

TEST_F(SkinShopTest, TheDrawsProgressReadsFreeThenTheCardsTurned) {
    shop->Open();
    SkinItem& cowboy = row("suit_cowboy");
    // Read before a card is turned, when the row shows its free text instead of a count.
    const std::string free = cowboy.mAdCntText->text;
    Preferences::setInt("SkinItemAD_suit_cowboy", 3);
    // Writing the preference does not touch the row, so the text has to be refreshed by hand.
    cowboy.RefreshAdCnt();
    EXPECT_EQ(cowboy.mAdCntText->text, "3/9");
    EXPECT_NE(free, "3/9");
}

TEST_F(SkinShopTest, TheLookupAnswersBeforeTheFirstShow) {
    // The shop has been built but not opened in this test, so the lookups may not depend on
    // anything set up by Open.
    EXPECT_EQ(shop->GetThumbToName("thum_maid"), "suit_maid");
    // An unknown thumbnail or id answers with an empty text, which callers can test for.
    EXPECT_EQ(shop->GetThumbToName("thum_nobody"), "");
    EXPECT_EQ(shop->GetEventName("suit_nobody"), "");
    EXPECT_FALSE(shop->GetEventName("suit_chef").empty());
    EXPECT_EQ(player->GetThumbToSkinName("thum_rednotice"), "suit_rednotice");
    int previous = 0;
    for (const auto& [stage, item] : shop->GetAdSkinStages()) {
        // Starting from 0 and demanding a strict rise proves that the stages are positive, sorted
        // and free of duplicates.
        EXPECT_GT(stage, previous);
        EXPECT_TRUE(item->IsAdSkinItem());
        previous = stage;
    }
    EXPECT_FALSE(shop->GetThemeSkinStages().empty());
}

} // namespace
} // namespace tw::testing
