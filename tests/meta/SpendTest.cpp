/*
 * Exercises the two dialogs through which a player pays: the confirm dialog, which checks the
 * wallet but leaves the spending to its action, and the chooser, which takes the Gold or the item
 * itself and reports the choice to a listener. Tests set the wallets, open a dialog, tap its
 * buttons or send ad results, then compare the callbacks, the balances and the shop actions noted
 * by MetaTest. An open dialog ignores a further Open(), so it has to be closed before it is used
 * again.
 */
#include "MetaFixture.h"

#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "meta/shop/uiGoldShop.h"
#include "meta/uiBuyConfirm.h"
#include "meta/uiSelect.h"

namespace tw::testing {
namespace {

class SpendTest : public MetaTest {
protected:
    SpendTest() {
        dialog = &uiBuyConfirm::build(canvas());
        chooser = &uiSelect::build(canvas());
    }
    // Adds the difference to the wanted balance, so it works both ways: from 500 to 0 it adds
    // -500. It measures from Gold() and Money() while the dialog test checks GoldReal() and
    // MoneyReal(), so the two must agree when this is called.
    void setWallets(int gold, int money) {
        player->AddGold(gold - player->Gold(), false);
        player->AddMoney(money - player->Money(), false);
    }
    bool shownIn(const Object& root, std::string_view name) const { return child(root, name).activeSelf(); }

    uiBuyConfirm* dialog = nullptr;
    uiSelect* chooser = nullptr;
};

TEST_F(SpendTest, TheDialogRunsItsActionOnlyWhenTheStoredWalletHoldsThePrice) {
    // The priced cases sit on both sides of the limit: 499 is one short of 500, and 500 is just
    // enough. The short cases hold 9999 in the other currency, so a check of the wrong wallet
    // would show.
    const struct {
        BuyPay pay;
        int price;
        int gold, money;
        bool runs;
        const char* shop;
    } cases[] = {
        {BuyPay::Gold, 500, 499, 9999, false, "goldshop"},
        {BuyPay::Gold, 500, 500, 0, true, nullptr},
        {BuyPay::Money, 1500, 9999, 1499, false, "MoneyShop"},
        {BuyPay::Money, 1500, 0, 1500, true, nullptr},
        // No price: a message, whatever the wallets hold.
        {BuyPay::Gold, 0, 0, 0, true, nullptr},
        {BuyPay::Money, -5, 0, 0, true, nullptr},
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(::testing::Message() << "price " << one.price << " gold " << one.gold << " money " << one.money);
        setWallets(one.gold, one.money);
        actions.clear();
        int runs = 0;
        // The action holds a reference to this round's counter, so the dialog must not keep it
        // past the end of the round.
        dialog->Open("Buy it?", [&] { ++runs; }, one.price, one.pay);
        frames(2);
        tap(child(dialog->object(), one.price > 0 ? "BtnBuy" : "BtnOK"));
        EXPECT_EQ(runs, one.runs ? 1 : 0);
        EXPECT_EQ(dialog->isVisible(), !one.runs) << "a short wallet leaves the dialog waiting";
        EXPECT_EQ(actions, one.shop ? std::vector<std::string>{one.shop} : std::vector<std::string>{});
        EXPECT_EQ(player->GoldReal(), one.gold) << "the dialog spends nothing itself";
        EXPECT_EQ(player->MoneyReal(), one.money);
        // A short wallet leaves the dialog open, and the next round's Open() would then be
        // dropped.
        dialog->close();
    }
}

TEST_F(SpendTest, TheDialogShowsThePriceInItsCurrencyOrAnOkButtonForNone) {
    // A text starting with # is looked up as a key; other text, as in the second half, is shown as
    // it stands.
    dialog->Open("#SOMETHING_MISSING", {}, 12500, BuyPay::Money);
    EXPECT_EQ(textOf(dialog->object(), "Content"), "") << "a missing key shows nothing";
    EXPECT_EQ(child(dialog->object(), "BtnBuy").find("Label")->get<Text>()->text, "12,500");
    EXPECT_EQ(dialog->PayImage->sprite.name(), "icon_money");
    EXPECT_TRUE(shownIn(dialog->object(), "BtnBuy"));
    EXPECT_FALSE(shownIn(dialog->object(), "BtnOK"));
    EXPECT_TRUE(shownIn(dialog->object(), "MoneyInfo"));
    EXPECT_FALSE(shownIn(dialog->object(), "GoldInfo"));
    EXPECT_TRUE(played("alert"));
    dialog->close();

    dialog->Open("Plain words", {}, 0, BuyPay::Gold);
    // Gold was passed, but a price of 0 turns the currency into None, which is why neither wallet
    // is shown.
    EXPECT_EQ(dialog->currency(), BuyPay::None);
    EXPECT_EQ(textOf(dialog->object(), "Content"), "Plain words");
    EXPECT_EQ(dialog->PayImage->sprite.name(), "icon_money") << "the icon stays as it was";
    EXPECT_EQ(dialog->i_txtPrice->text, "0");
    EXPECT_TRUE(shownIn(dialog->object(), "BtnOK"));
    EXPECT_FALSE(shownIn(dialog->object(), "BtnBuy"));
    EXPECT_FALSE(shownIn(dialog->object(), "GoldInfo"));
    EXPECT_FALSE(shownIn(dialog->object(), "MoneyInfo"));
}

TEST_F(SpendTest, ASecondOpeningIsDroppedAndClosingRunsNothing) {
    setWallets(1000, 0);
    std::vector<std::string> runs;
    dialog->Open("First", [&] { runs.emplace_back("first"); }, 100, BuyPay::Gold);
    // The 1000 Gold would cover either price, so only the first dialog still being open can
    // explain why the 900 is not taken up.
    dialog->Open("Second", [&] { runs.emplace_back("second"); }, 900, BuyPay::Gold);
    EXPECT_EQ(windows(), 1u);
    EXPECT_EQ(dialog->price(), 100);
    back();
    EXPECT_FALSE(dialog->isVisible());
    dialog->Open("Third", [&] { runs.emplace_back("third"); }, 100, BuyPay::Gold);
    frames(2);
    // The back key and the close button are tried in turn; both must drop the waiting action.
    tap(child(dialog->object(), "BtnClose"));
    EXPECT_TRUE(runs.empty());

    dialog->Open("Fourth", [&] { runs.emplace_back("fourth"); }, 100, BuyPay::Gold);
    frames(2);
    tap(child(dialog->object(), "BtnBuy"));
    EXPECT_EQ(runs, std::vector<std::string>{"fourth"});
}

TEST_F(SpendTest, TheChooserOffersAnOwnedItemOrElseGoldAtThatItemsPrice) {
    std::vector<std::pair<std::string, int>> heard;
    // The suffix records whether the chooser was still visible when it reported. A bare "Gold" or
    // "Hammer" below thus means it had hidden first.
    auto listen = [&](const std::string& type, int amount) {
        heard.emplace_back(type + (chooser->isVisible() ? " while open" : ""), amount);
    };
    // Read from the chooser's own table, so the test holds when the price changes.
    const int hammerPrice = chooser->SelectTypeList["Hammer"].Gold;
    setWallets(hammerPrice, 0);
    chooser->Open(listen, "Hammer");
    EXPECT_TRUE(shownIn(chooser->object(), "BtnGold"));
    EXPECT_FALSE(shownIn(chooser->object(), "BtnHammer"));
    EXPECT_EQ(textOf(child(chooser->object(), "BtnGold"), "amount"), std::to_string(hammerPrice));
    frames(2);
    tap(child(chooser->object(), "BtnGold"));
    EXPECT_EQ(heard, (std::vector<std::pair<std::string, int>>{{"Gold", hammerPrice}}));
    // Unlike the confirm dialog, the chooser has spent the Gold itself.
    EXPECT_EQ(player->Gold(), 0);

    heard.clear();
    player->AddItem("Hammer", 2, false);
    chooser->Open(listen, "Hammer");
    EXPECT_TRUE(shownIn(chooser->object(), "BtnHammer"));
    EXPECT_FALSE(shownIn(chooser->object(), "BtnGold"));
    EXPECT_EQ(textOf(child(chooser->object(), "BtnHammer"), "amount"), "2");
    frames(2);
    tap(child(chooser->object(), "BtnHammer"));
    // The amount reported is the 2 owned before the choice, not the number used; one hammer is
    // taken, leaving 1.
    EXPECT_EQ(heard, (std::vector<std::pair<std::string, int>>{{"Hammer", 2}}));
    EXPECT_EQ(player->Hammer(), 1);
}

TEST_F(SpendTest, TheChooserWaitsOnShortGoldAndReportsACloseBeforeHiding) {
    std::vector<std::pair<std::string, int>> heard;
    auto listen = [&](const std::string& type, int amount) {
        heard.emplace_back(type + (chooser->isVisible() ? " while open" : ""), amount);
    };
    setWallets(10, 0);
    chooser->Open(listen, "Gold");
    frames(2);
    tap(child(chooser->object(), "BtnGold"));
    EXPECT_TRUE(chooser->isVisible());
    EXPECT_EQ(actions, std::vector<std::string>{"goldshop"});
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(player->Gold(), 10);

    back();
    // A close is reported while the chooser is still visible, the reverse of a purchase, and with
    // an amount of 0.
    EXPECT_EQ(heard, (std::vector<std::pair<std::string, int>>{{"Close while open", 0}}));
    EXPECT_FALSE(chooser->isVisible());
}

TEST_F(SpendTest, OnlyTheChoosersOwnWatchedAdPaysAndItPaysOnce) {
    std::vector<std::pair<std::string, int>> heard;
    auto listen = [&](const std::string& type, int amount) { heard.emplace_back(type, amount); };
    Object& ad = child(chooser->object(), "BtnAd");

    ads->loaded = false;
    chooser->Open(listen, "MagicStick");
    EXPECT_TRUE(shownIn(ad, "Disabled"));
    EXPECT_TRUE(shownIn(ad, "Loading"));
    EXPECT_FALSE(ad.get<Button>()->interactable);
    // Called directly because the button cannot be pressed now; the method has to refuse on its
    // own.
    chooser->OnClickSelect("Ad");
    EXPECT_EQ(ads->shown, 0) << "no ad, no show";

    // Another screen's ad ends while the chooser is open.
    ads->loaded = true;
    // Setting the flag alone tells the chooser nothing; the "Loaded" result is what makes it lift
    // the cover.
    ads->OnRewardedAd("Loaded");
    EXPECT_FALSE(shownIn(ad, "Disabled"));
    ads->watched();
    EXPECT_TRUE(heard.empty());

    frames(2);
    tap(ad);
    EXPECT_EQ(ads->shown, 1);
    EXPECT_TRUE(loadingShown());
    EXPECT_FALSE(ad.get<Button>()->interactable);
    // "Close" only takes the overlay away. Payment waits for "Ok", and the second "Ok" must add no
    // further entry.
    ads->OnRewardedAd("Close");
    EXPECT_FALSE(loadingShown());
    ads->OnRewardedAd("Ok");
    ads->OnRewardedAd("Ok");
    EXPECT_EQ(heard, (std::vector<std::pair<std::string, int>>{{"AdReward", chooser->SelectTypeList["Gold"].Gold}}))
        << "the amount shown: the Gold price, as no wand is owned";
    EXPECT_FALSE(chooser->isVisible());

    // Closed, it hears no more.
    ads->watched();
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(SpendTest, AnAdLeftEarlyPaysNothingAndTheChooserStaysOpen) {
    int heard = 0;
    chooser->Open([&](const std::string&, int) { ++heard; }, "Gold");
    chooser->OnClickSelect("Ad");
    ads->OnRewardedAd("Close");
    EXPECT_FALSE(loadingShown());
    EXPECT_TRUE(chooser->isVisible());
    EXPECT_EQ(heard, 0);
    // A reopened chooser forgets the ad asked for before.
    chooser->OnClose();
    // The first listener adds 1 and this one adds 10, so the total tells who was called: 1 is the
    // reported close alone, while 11 would mean the late "Ok" had paid the reopened chooser.
    chooser->Open([&](const std::string&, int) { heard += 10; }, "Gold");
    ads->OnRewardedAd("Ok");
    EXPECT_EQ(heard, 1) << "only the close was reported";
}

TEST_F(SpendTest, AnAdLeftEarlyInTheChooserLetsNoLaterAdOfTheGoldShopOverItPayThere) {
    int heard = 0;
    chooser->Open([&](const std::string&, int) { ++heard; }, "Gold");
    chooser->OnClickSelect("Ad");
    // Ends the chooser's claim on the ad. If it stayed pending, the "Ok" meant for the shop below
    // would pay here as well.
    ads->OnRewardedAd("Close");
    // Short of Gold, the player goes to the gold shop over the chooser and watches its ad to the end.
    uiGoldShop& shop = uiGoldShop::build(canvas());
    shop.Open();
    ads->OnRewardedAd("Loaded");
    shop.buyItem(*shop.item("freeAd"));
    ads->watched();
    EXPECT_EQ(player->GoldReal(), 200) << "the shop's Gold";
    EXPECT_EQ(heard, 0) << "the chooser's unlock is not paid by the shop's ad";
    // Still open, so it was not its closing that kept the chooser from being paid by the shop's
    // ad.
    EXPECT_TRUE(chooser->isVisible());
}

} // namespace
} // namespace tw::testing
