/*
 * Plays the nine-card costume draw from the pick to the prize. StartOpen makes a card pending, the
 * pay-with chooser takes the payment, and the card turns about 1.5 seconds later, either winning
 * the costume or paying its bonus Gold. Turned cards are stored per costume as a text of nine
 * digits and counted under a separate key, so tests write these keys before Open to begin partway
 * through a draw.
 */
#include "../MetaFixture.h"

#include "engine/anim/SkeletonData.h"
#include "engine/core/Random.h"
#include "engine/storage/Preferences.h"
#include "meta/cards/uiGetcharacter.h"
#include "meta/costumes/SkinItem.h"
#include "meta/costumes/uiSkinShop.h"
#include "meta/uiSelect.h"

namespace tw::testing {
namespace {

constexpr std::string_view kCostume = "suit_cowboy";

class CardDrawTest : public MetaTest {
protected:
    CardDrawTest() {
        player->SpySkeleton = SkeletonData::load("figures/spy.figure");
        player->GirlSpySkeleton = SkeletonData::load("figures/spygirl.figure");
        main->mSkinShopUI = &uiSkinShop::build(canvas(), *main);
        draw = &uiGetcharacter::build(canvas());
        main->mGetcharacterUI = draw;
        main->SelectUI = &uiSelect::build(canvas());
        // The draw screen holds its own pointer to the chooser, apart from the one in main, and
        // both must name the same object because the tests answer through main.
        draw->SelectUI = main->SelectUI;
        player->SetSpySkinRows(main->mSkinShopUI->GetSpySkins());
        Player::DB->SetInt("Gold", 100000);
        // Writing the Gold key changes the store; loadWallets then brings the amount into the
        // player's wallets, so it has to follow.
        player->loadWallets();
        frames(1);
    }

    // Cards are numbered from 0 to kCards - 1, in the order of the digits of the stored text.
    btnAdCard& card(int index) const { return *draw->mBtnAdCards[static_cast<std::size_t>(index)]; }
    /// Picks the card and pays with Gold; the card turns 1.5 s later.
    void pick(int index) {
        draw->StartOpen(card(index));
        main->SelectUI->OnClickSelect("Gold");
        // 100 frames are about 1.67 seconds, enough for the card to turn.
        frames(100);
    }

    uiGetcharacter* draw = nullptr;
};

TEST_F(CardDrawTest, AStoredTextReadsFaceUpOnlyWhereItSaysSo) {
    const struct {
        std::string_view stored;
        std::string_view read;
    } cases[] = {{"", "000000000"}, {"11", "110000000"}, {"1x0?1", "100010000"}, {"111111111111", "111111111"}};
    // The result has nine digits whatever is stored. A "1" stays at its place, other characters
    // become "0", missing ones are filled with "0" and extra ones are dropped: "1x0?1" gives
    // "10001" and four zeros.
    for (const auto& each : cases)
        EXPECT_EQ(uiGetcharacter::readCards(each.stored), each.read) << each.stored;
}

TEST_F(CardDrawTest, AShortStoredTextOpensWithTheRestFaceDown) {
    Preferences::setString("AdChar_" + std::string(kCostume), "11");
    draw->Open(kCostume);
    EXPECT_EQ(draw->remaining(), 7);
    EXPECT_TRUE(card(1).IsOpen());
    for (int i = 2; i < uiGetcharacter::kCards; ++i)
        EXPECT_FALSE(card(i).IsOpen()) << i;
}

TEST_F(CardDrawTest, TheNinthCardAlwaysWinsGrantsTheCostumeAndEndsWithTheAlert) {
    Preferences::setString("AdChar_" + std::string(kCostume), "11111111");
    // The count is stored apart from the card text, so both are set to eight turned cards to agree
    // with each other.
    Preferences::setInt("SkinItemAD_" + std::string(kCostume), 8);
    draw->Open(kCostume);
    ASSERT_EQ(draw->remaining(), 1);
    pick(8);
    // With one card left the win does not depend on chance, so this test needs no seed.
    EXPECT_TRUE(card(8).IsWin());
    EXPECT_TRUE(player->IsBuySkinItem(kCostume));
    EXPECT_EQ(Preferences::getString("AdChar_" + std::string(kCostume)), "111111111");
    EXPECT_EQ(player->GetCntAdSkinItem(kCostume), 9);
    EXPECT_TRUE(main->mSkinShopUI->GetSkinItem(kCostume)->IsBuySkin());
    draw->OnClose();
    EXPECT_TRUE(draw->isVisible()) << "closing waits for the end of a win";
    // The win takes about a second to play out; then the draw closes itself and the alert follows.
    frames(70);
    EXPECT_FALSE(draw->isVisible());
    EXPECT_TRUE(main->mAlertUI->isVisible());
}

TEST_F(CardDrawTest, ALosingCardPaysItsGoldAtOnceAndIsKeptAcrossVisits) {
    // The first picks lose 11 times in 12: find a seed where the first one loses.
    Random::seed(3);
    draw->Open(kCostume);
    const int before = player->GoldReal();
    // The bonus is fixed once the draw is open, so it can be read before the card is turned.
    const int gold = card(0).GetBonusGold();
    draw->StartOpen(card(0));
    main->SelectUI->OnClickSelect("Gold");
    // Payment happens inside OnClickSelect, before a frame passes. Taking the difference here
    // gives the price without writing it into the test.
    const int paid = before - player->GoldReal();
    // 92 frames are about 1.53 seconds, just past the turn, so Gold credited later with the coin
    // animation would be missed.
    frames(92);
    ASSERT_FALSE(card(0).IsWin()) << "pick another seed";
    EXPECT_EQ(player->GoldReal(), before - paid + gold) << "credited when the card turns, before the coins land";
    EXPECT_EQ(draw->pending(), nullptr);
    EXPECT_EQ(player->GetCntAdSkinItem(kCostume), 1);

    draw->Close();
    draw->Open(kCostume);
    // The reopened draw gets its state from the stored text, which proves that the losing card was
    // saved.
    EXPECT_TRUE(card(0).IsOpen());
    EXPECT_EQ(draw->remaining(), 8);
}

TEST_F(CardDrawTest, ClosingIsIgnoredWhileACardIsPendingAndAnAbandonedPickStoresNothing) {
    draw->Open(kCostume);
    draw->StartOpen(card(4));
    draw->OnClose();
    EXPECT_TRUE(draw->isVisible());
    // Closing the chooser without paying drops the pending card, which is what lets the draw close
    // again below.
    main->SelectUI->OnClose();
    EXPECT_EQ(draw->pending(), nullptr);
    EXPECT_EQ(player->GetCntAdSkinItem(kCostume), 0);
    EXPECT_FALSE(Preferences::hasKey("AdChar_" + std::string(kCostume)));
    draw->OnClose();
    EXPECT_FALSE(draw->isVisible());
}

} // namespace
} // namespace tw::testing
