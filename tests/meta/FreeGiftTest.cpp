#include "MetaFixture.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/ui/Selectable.h"
#include "framework/G.h"
#include "framework/effects/LoopEffects.h"
#include "meta/RewardedAdClaim.h"
#include "meta/gifts/uiFreeGift.h"
#include "meta/gifts/uiFreeGift_push.h"
#include "meta/gifts/uiGoldBag.h"

namespace tw::testing {
namespace {

// Reads the amount off the slot's own label, so the expected gold follows whatever amounts the row
// is built with.
int slotGold(const uiFreeGift& gift, int slot) {
    return G::toNum(gift.mSlotList[static_cast<std::size_t>(slot)]->findDeep("Text")->get<Text>()->text);
}

bool checked(const uiFreeGift& gift, int slot) {
    return gift.mSlotList[static_cast<std::size_t>(slot)]->findDeep("check")->activeSelf();
}

class FreeGiftTest : public MetaTest {
protected:
    FreeGiftTest() {
        gift = &uiFreeGift::build(canvas());
        main->mFreeGiftUI = gift;
    }
    int count() const { return Player::DB->GetInt("FreeGift_Cnt", 0); }
    // Presses, lets one frame pass and reports the ad as watched. When the button is off no ad was
    // asked for, so the same call then checks that nothing is paid.
    void claim() {
        gift->OnClickFreeGift();
        frames(1);
        ads->watched();
    }

    uiFreeGift* gift = nullptr;
};

TEST_F(FreeGiftTest, EachWatchedAdPaysTheNextSlotAtOnceAndTheRowEmptiesForTheDay) {
    ASSERT_GE(gift->slots(), 2);
    gift->Open();
    EXPECT_FALSE(gift->mGetClaim->DisableImage->activeSelf());
    int paid = 0;
    for (int slot = 0; slot < gift->slots(); ++slot) {
        claim();
        paid += slotGold(*gift, slot);
        EXPECT_EQ(player->GoldReal(), paid) << "credited with its ad, before the bar has filled: slot " << slot;
        EXPECT_EQ(count(), slot + 1);
        // The check mark is looked at after the bar has had time to fill; the gold above was
        // already there without these frames.
        frames(60);
        EXPECT_TRUE(checked(*gift, slot));
        // Compares the first character, which is the whole count as long as it has one digit.
        EXPECT_EQ(gift->mGetGiftCntText->text.substr(0, 1), std::to_string(slot + 1));
        // After an ad the button waits for the next one to load. The last slot needs none, as the
        // row is then full.
        if (slot + 1 < gift->slots())
            ads->OnRewardedAd("Loaded");
    }
    EXPECT_FALSE(uiFreeGift::isFreeGift());
    EXPECT_FALSE(gift->mGetButton->interactable);
    EXPECT_FALSE(gift->mGetClaim->LoadingImage->activeSelf()) << "nothing is awaited once the row is full";
    Object& cover = *gift->mGetClaim->DisableImage;
    ASSERT_TRUE(cover.activeSelf());
    // Later siblings are drawn over earlier ones, so a part that is still shown must have a higher
    // index than the grey cover.
    for (Object* part : gift->mGetButton->object().children())
        if (part != &cover && part->activeSelf())
            EXPECT_GT(part->siblingIndex(), cover.siblingIndex())
                << part->name() << " stands over the grey, not under it";
    // A press now shows no ad and pays nothing.
    claim();
    // The extra press has not raised the number of ads shown beyond one for each slot.
    EXPECT_EQ(ads->shown, gift->slots());
    EXPECT_EQ(player->GoldReal(), paid);

    gift->Close();
    clock->advance(24 * 60 * 60);
    // Asking on the new day is enough to start the row again: the stored count reads 0 before the
    // popup is reopened.
    EXPECT_TRUE(uiFreeGift::isFreeGift());
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(Player::DB->GetInt("FreeGift_Day", 0), 2);
    gift->Open();
    for (int slot = 0; slot < gift->slots(); ++slot)
        EXPECT_FALSE(checked(*gift, slot)) << slot;
}

TEST_F(FreeGiftTest, ASlotClosedMidAnimationIsPaidOnceAndShownAtTheNextOpening) {
    gift->Open();
    claim();
    // The popup goes before the bar has filled and the coins have flown.
    gift->Close();
    EXPECT_EQ(player->GoldReal(), slotGold(*gift, 0));
    EXPECT_EQ(player->Gold(), slotGold(*gift, 0)) << "the counters are told at the close";
    // Gives any leftover step of the cut animation time to run; it must not pay a second time.
    frames(120);
    EXPECT_EQ(player->GoldReal(), slotGold(*gift, 0));
    gift->Open();
    EXPECT_TRUE(checked(*gift, 0));
    EXPECT_FALSE(checked(*gift, 1));
    // The bar must not come back at whatever scale the interrupted animation had reached.
    EXPECT_EQ(gift->mFillBar->transform().localScale().x, 1);
}

TEST_F(FreeGiftTest, OnlyItsOwnFinishedAdPays) {
    gift->Open();
    // Another screen's ad.
    ads->watched();
    EXPECT_EQ(count(), 0);
    // Left early: the overlay closes and nothing is paid.
    gift->OnClickFreeGift();
    frames(1);
    EXPECT_TRUE(loadingShown());
    ads->OnRewardedAd("Close");
    EXPECT_FALSE(loadingShown());
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(player->GoldReal(), 0);
    // No ad loaded: the button waits, and "Loaded" enables it.
    ads->loaded = false;
    // Reopening makes the popup look again at whether an ad is loaded. Here the spinner turns over
    // a button that is off.
    gift->Close();
    gift->Open();
    EXPECT_FALSE(gift->mGetButton->interactable);
    EXPECT_TRUE(gift->mGetClaim->LoadingImage->activeSelf());
    ads->loaded = true;
    ads->OnRewardedAd("Loaded");
    EXPECT_TRUE(gift->mGetButton->interactable);
}

TEST_F(FreeGiftTest, ADamagedCountStaysWithinTheSlots) {
    const struct {
        int stored;
        bool available;
        int paidSlot;
    } cases[] = {{-3, true, 0}, {99, false, -1}};
    for (const auto& one : cases) {
        SCOPED_TRACE(one.stored);
        // With today's date stored the count is taken as today's; an older date would reset it and
        // hide what is tested.
        Player::DB->SetString("FreeGift_Date", G::GetDate());
        Player::DB->SetInt("FreeGift_Cnt", one.stored);
        EXPECT_EQ(uiFreeGift::isFreeGift(), one.available);
        const int before = player->GoldReal();
        gift->Open();
        for (int slot = 0; slot < gift->slots(); ++slot)
            EXPECT_EQ(checked(*gift, slot), one.stored > 0) << slot;
        claim();
        EXPECT_EQ(player->GoldReal() - before, one.paidSlot < 0 ? 0 : slotGold(*gift, one.paidSlot));
        gift->Close();
    }
}

class GiftPushTest : public MetaTest {
protected:
    GiftPushTest() { push = &uiFreeGift_push::build(canvas()); }
    // Lists the active parts of each slot with the slot's number, such as "ItemGold 50". The
    // number label is left out as a part, since its text is already in the entry.
    std::vector<std::string> shownSlots() const {
        std::vector<std::string> shown;
        for (const Object* slot : push->mItemGroup->children())
            for (const Object* part : slot->children())
                if (part->activeSelf() && part->name() != "txtNum")
                    shown.push_back(part->name() + " " + child(*slot, "txtNum").get<Text>()->text);
        return shown;
    }
    uiFreeGift_push* push = nullptr;
};

TEST_F(GiftPushTest, SlotsFollowTheGivenTableInTheirOwnOrderAndSkipWhatIsNotAboveZero) {
    push->Open(uiFreeGift_push::Items{{"Money", 777}, {"Skip", 0}, {"Gold", 50}, {"Hammer", 3}}, "e", "s");
    // Gold comes before Money although the table names it later, because the order is the popup's
    // own. Skip is dropped for its 0, and Hammer does not appear despite its 3.
    EXPECT_EQ(shownSlots(), (std::vector<std::string>{"ItemGold 50", "ItemMoney 777"}));
    EXPECT_EQ(push->items(), "Gold=50\nMoney=777\n");
    // Opened again with nothing configured: no slots and nothing to credit.
    push->Close();
    frames(1);
    push->Open(std::nullopt, "Free_gift_push", "lb27");
    frames(1);
    // The slots of the first opening must not linger when the second has no table.
    EXPECT_TRUE(shownSlots().empty());
    EXPECT_EQ(push->items(), "");
}

TEST_F(GiftPushTest, ItsAdClosesItAndALeftAdOnlyTakesTheOverlayDown) {
    push->Open(uiFreeGift_push::Items{{"Money", 777}}, "Free_Flying_Money", "lb38");
    push->OnClickFreeGift();
    ads->OnRewardedAd("Close");
    EXPECT_TRUE(push->isVisible());
    EXPECT_FALSE(loadingShown());
    // The ad that was left has used up the button, and "Loaded" turns it on again for the second
    // press.
    ads->OnRewardedAd("Loaded");
    push->OnClickFreeGift();
    ads->watched();
    EXPECT_FALSE(push->isVisible());
}

class GoldBagTest : public MetaTest {
protected:
    GoldBagTest() { bag = &uiGoldBag::build(canvas()); }
    int stored() const { return Player::DB->GetInt("GoldBag", 0); }
    uiGoldBag* bag = nullptr;
};

TEST_F(GoldBagTest, AnOverfullBagShowsItsMaximumAndPaysItOnceAsItIsEmptied) {
    // More than the bag holds: 350 is shown and paid, and the stored amount then drops to 0, so
    // the other 150 are not carried over.
    Player::DB->SetInt("GoldBag", 500);
    bag->Open();
    EXPECT_EQ(bag->mGoldBagText->text, "350/350");
    EXPECT_TRUE(bag->mCheckImage->activeSelf());
    EXPECT_TRUE(bag->mGetButton->interactable);
    bag->OnClickOpenGoldBag();
    ads->watched();
    EXPECT_EQ(stored(), 0);
    EXPECT_EQ(player->GoldReal(), 350) << "paid with its ad, before the bag has opened";
    EXPECT_EQ(Player::DB->GetInt("GoldBag_Cnt", 0), 1);
    // A second reward for the same ad finds the bag empty.
    bag->mGetClaim->OnRewardedAd("Ok");
    EXPECT_EQ(player->GoldReal(), 350);
    // Time for the case to open, send its coins and shut. The text changes at the end of that,
    // long after the stored amount.
    frames(200);
    EXPECT_EQ(bag->mGoldBagText->text, "0/350") << "shown empty once the case shut";
    EXPECT_FALSE(bag->mCheckImage->activeSelf());
    EXPECT_EQ(player->GoldReal(), 350) << "its coins only show what was paid";
}

TEST_F(GoldBagTest, ClosedBeforeItsCoinsFlyTheBagKeepsItsPayment) {
    Player::DB->SetInt("GoldBag", 350);
    bag->Open();
    bag->OnClickOpenGoldBag();
    ads->watched();
    bag->Close();
    // Closing brings the shown gold up to date at once, without waiting for coins that will not
    // fly.
    EXPECT_EQ(player->Gold(), 350);
    frames(200);
    EXPECT_EQ(player->GoldReal(), 350);
    bag->Open();
    EXPECT_EQ(bag->mGoldBagText->text, "0/350");
    EXPECT_FALSE(bag->mGoldBagBar->activeSelf());
}

TEST_F(GoldBagTest, ABagNotYetFullCannotBeOpenedAndALeftAdPaysNothing) {
    Player::DB->SetInt("GoldBag", 100);
    bag->Open();
    EXPECT_EQ(bag->mGoldBagText->text, "100/350");
    EXPECT_FALSE(bag->mGetButton->interactable);
    EXPECT_FALSE(bag->mCheckImage->activeSelf());
    bag->Close();
    // A negative amount is shown as an empty bag.
    Player::DB->SetInt("GoldBag", -50);
    bag->Open();
    EXPECT_EQ(bag->mGoldBagText->text, "0/350");
    bag->Close();

    Player::DB->SetInt("GoldBag", 400);
    bag->Open();
    // Another screen's ad pays nothing here, and nor does one left early.
    ads->watched();
    bag->OnClickOpenGoldBag();
    ads->OnRewardedAd("Close");
    // An ad without its reward leaves the stored 400 as it was, and the bag can still be paid out
    // later.
    EXPECT_EQ(stored(), 400);
    EXPECT_EQ(player->GoldReal(), 0);
    EXPECT_FALSE(bag->mGetButton->interactable) << "the bag ignores \"Loaded\" until it is shown again";
    ads->OnRewardedAd("Loaded");
    EXPECT_FALSE(bag->mGetButton->interactable);
    bag->Close();

    // A full bag with no ad loaded can be pressed, its spinner turning over it until an ad has come, and again once
    // the ad has gone elsewhere; a press without one leaves it off with no spinner.
    ads->loaded = false;
    // Opening again is what turns the button back on after the ad that was left.
    bag->Open();
    Object& face = *bag->mGetClaim->Face.front();
    EXPECT_TRUE(bag->mGetButton->interactable);
    EXPECT_TRUE(bag->mGetClaim->Pump->playing());
    EXPECT_TRUE(bag->mGetClaim->LoadingImage->activeSelf());
    EXPECT_FALSE(face.activeSelf());
    ads->loaded = true;
    // No "Loaded" is sent here: the loaded state is looked at in each frame, so one frame is
    // enough to swap the spinner for the face.
    frames(1);
    EXPECT_FALSE(bag->mGetClaim->LoadingImage->activeSelf()) << "the bag does not hear \"Loaded\", it sees the ad";
    EXPECT_TRUE(face.activeSelf());
    ads->loaded = false;
    frames(1);
    EXPECT_TRUE(bag->mGetClaim->LoadingImage->activeSelf());
    // Pressed with no ad to show, the bag keeps its gold and the button goes off, with its pulse
    // and its spinner stopped.
    bag->OnClickOpenGoldBag();
    EXPECT_FALSE(bag->mGetButton->interactable);
    EXPECT_FALSE(bag->mGetClaim->Pump->playing());
    EXPECT_FALSE(bag->mGetClaim->LoadingImage->activeSelf());
    EXPECT_TRUE(face.activeSelf());
    EXPECT_EQ(stored(), 400);
}

} // namespace
} // namespace tw::testing
