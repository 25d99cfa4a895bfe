/*
 * Plays the decoration places the way a player meets them: buying rows, finishing a place,
 * claiming its reward, moving on to the next place and replaying old ones. The whole state lives
 * in a few stored keys: the place index, its step, the number of decorations bought, the
 * comma-separated list of their ids, and the reward state. Many tests write these keys directly
 * and then call an opening method, since the screens take up the new values when they open. Other
 * tests go through real taps and run enough frames for panels and animations to finish. Nearly all
 * of them use a catalogue of three small places; one checks the shipped catalogue.
 */
#include "../MetaFixture.h"

#include "engine/storage/Preferences.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/ScrollRect.h"
#include "framework/vqDB.h"
#include "meta/places/PlaceCatalog.h"
#include "meta/places/PlacePopups.h"
#include "meta/places/PlaceScreens.h"
#include "meta/places/PlaceView.h"
#include "meta/places/uiDecoPlace.h"
#include "meta/places/uiPlaceList.h"
#include "meta/uiBuyConfirm.h"
#include "services/vqLangMng.h"
#include "shell/home/HomeScreens.h"
#include "shell/home/uiStart.h"
#include "shell/popups/Popups.h"
#include "shell/testpanel/uiTestMode.h"

#include <fmt/format.h>

namespace tw::testing {
namespace {

/// Three small places: the first with a step of one row and a step of two, the second with a gap between its steps.
constexpr std::string_view kCatalog = R"({
  "reward": "Gold=300\nMoney=1000",
  "places": [
    {"id": "first", "name": "PLACE_FIRST", "back": "ui_white", "decorations": [
      {"id": "lamp", "name": "DECO_LAMP", "sprite": "ui_white", "step": 0, "price": 1500},
      {"id": "sofa", "name": "DECO_SOFA", "sprite": "ui_white", "step": 1, "price": 1600},
      {"id": "rug", "name": "DECO_RUG", "sprite": "ui_white", "step": 1, "price": 4000}]},
    {"id": "second", "name": "PLACE_SECOND", "back": "ui_white", "decorations": [
      {"id": "tree", "name": "DECO_TREE", "sprite": "ui_white", "step": 0, "price": 2000},
      {"id": "pond", "name": "DECO_POND", "sprite": "ui_white", "step": 2, "price": 1700}]},
    {"id": "third", "name": "PLACE_THIRD", "back": "ui_white", "decorations": [
      {"id": "gate", "name": "DECO_GATE", "sprite": "ui_white", "step": 0, "price": 1500},
      {"id": "bad,id", "name": "DECO_BAD", "sprite": "ui_white", "step": 0, "price": 1500}]}
  ]})";

/// The controller, the common popups, the spend dialog, the home screen and the places' screens over the catalogue
/// above, opened the way a returning player's game opens them.
class PlacesTest : public MetaTest {
protected:
    PlacesTest() {
        Preferences::setInt("Opening", 1);
        // Filled before buildPlaceScreens receives it below, and kept as a member so that tests
        // can compare the screens with it.
        catalog = PlaceCatalog::parse(kCatalog);
        buildPopups(canvas(), *main);
        buildHomeScreens(canvas(), canvas(), *main);
        // StartUI is dereferenced here, so the home screens have to be built before the panel.
        panel = &uiTestMode::build(main->StartUI->object(), *main->StartUI);
        view = buildPlaceScreens(canvas(), *main, catalog, [](Object&) {});
        // Over the places' screens, as in the game.
        main->BuyConfirmUI = &uiBuyConfirm::build(canvas());
        home = main->StartUI;
        // Gives the freshly built screens time to settle before a test looks at them or taps them.
        frames(20);
        deco = view->PlaceDecoUI;
    }

    vqDB& db() const { return *Player::DB; }
    // The amount goes into the store first and the wallets are then read back from it. Both halves
    // are needed: the player object and the stored key have to agree before a purchase or a badge
    // check.
    void setMoney(int money) {
        db().SetInt("Money", money);
        player->loadWallets();
    }
    // The list holds one child per place in catalogue order, and inside it the rows are found by
    // decoration id. The place index is not checked against the number of children.
    Object& row(int place, std::string_view name) const {
        return child(*deco->PlaceListRect->children()[static_cast<std::size_t>(place)], name);
    }
    bool locked(int place, std::string_view name) const { return child(row(place, name), "Lock").activeSelf(); }
    // A decoration counts as shown only if its object exists and is switched on. The deep search
    // comes first, so a decoration that was never created gives false and the second lookup is
    // skipped.
    bool shownInPlace(int place, std::string_view name) const {
        return child(*view->object().children()[static_cast<std::size_t>(place)], "listDeco").findDeep(name) !=
                   nullptr &&
               child(child(*view->object().children()[static_cast<std::size_t>(place)], "listDeco"), name).activeSelf();
    }
    /// A purchase of the row by real taps, through the spend dialog, and its animations to their end.
    void buy(std::string_view name) {
        // The panel is opened anew for each purchase because a finished purchase closes it.
        deco->Open();
        frames(30);
        tap(child(row(player->GetPlace(), name), "BtnBuy"));
        frames(30);
        tap(child(main->BuyConfirmUI->object(), "BtnBuy"));
        // Nine seconds of frames, enough for the decoration to grow in and for the step to be
        // raised.
        frames(60 * 9);
    }

    PlaceCatalog catalog;
    // The places' root object. Its children are the places in catalogue order, and it also leads
    // to the list, replay, reward and new place screens.
    PlaceView* view = nullptr;
    uiStart* home = nullptr;
    uiDecoPlace* deco = nullptr;
    uiTestMode* panel = nullptr;
};

TEST_F(PlacesTest, TheCatalogueDropsADecorationWhoseIdCannotStandInTheBoughtList) {
    ASSERT_EQ(catalog.places.size(), 3u);
    // The third place lists "gate" and "bad,id". Ids are stored between commas, so the second
    // would read back as two ids; it is dropped and only "gate" stays.
    EXPECT_EQ(catalog.places[2].decorations.size(), 1u);
    EXPECT_EQ(catalog.places[0].thumb, "ui_white") << "a place without a finished picture shows its background";
    // Text that cannot be parsed gives an empty catalogue, not an exception.
    EXPECT_TRUE(PlaceCatalog::parse("not json").places.empty());
}

TEST_F(PlacesTest, TheShippedPlacesAreTwelveOfTenDecorationsWithEveryStepReachable) {
    const PlaceCatalog& shipped = PlaceCatalog::get();
    ASSERT_EQ(shipped.places.size(), 12u);
    for (const auto& place : shipped.places) {
        ASSERT_EQ(place.decorations.size(), 10u) << place.id;
        // The bought list stores ids alone, so two rows with the same id in one place would both
        // count as bought after a single purchase.
        std::set<std::string> ids;
        int step = 0;
        for (const auto& decoration : place.decorations) {
            EXPECT_TRUE(ids.insert(decoration.id).second) << place.id << "/" << decoration.id;
            // Rows are bought in order: a step may not skip one, nor come back to an earlier one.
            EXPECT_TRUE(decoration.step == step || decoration.step == step + 1) << place.id << "/" << decoration.id;
            // Remembers the step of the row just checked: after a row of step 2, the next may be
            // of step 2 or 3.
            step = decoration.step;
            // The badge stays dark below kBadgeMoney whatever the prices are, so a cheaper row
            // could be affordable without the badge saying so.
            EXPECT_GE(decoration.price, uiDecoPlace::kBadgeMoney) << place.id << "/" << decoration.id;
        }
    }
}

TEST_F(PlacesTest, TheHomeScreenShowsTheCurrentPlaceWithItsBoughtDecorations) {
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->m_nPlace, 0);
    EXPECT_TRUE(view->object().children()[0]->activeSelf());
    EXPECT_FALSE(shownInPlace(0, "lamp"));
    EXPECT_EQ(view->object().siblingIndex(), 0) << "behind the hero and the buttons";

    db().SetInt("Place", 1);
    // The pond belongs to step 2 and is listed without the tree of step 0. What is drawn follows
    // the bought list alone, not the order of steps.
    db().SetString("Place_Deco", ",pond,");
    home->OnOpen();
    EXPECT_FALSE(view->object().children()[0]->activeSelf());
    EXPECT_TRUE(shownInPlace(1, "pond"));
    EXPECT_FALSE(shownInPlace(1, "tree"));

    // A place index without a place shows the first.
    db().SetInt("Place", 7);
    home->OnOpen();
    EXPECT_TRUE(view->object().children()[0]->activeSelf());
}

TEST_F(PlacesTest, APurchaseIsPaidAndRecordedAtTheConfirmationAndGrowsIntoThePlace) {
    setMoney(5000);
    deco->Open();
    frames(30);
    EXPECT_FALSE(locked(0, "lamp"));
    EXPECT_TRUE(locked(0, "sofa"));
    tap(child(row(0, "lamp"), "BtnBuy"));
    frames(30);
    ASSERT_TRUE(main->BuyConfirmUI->isVisible());
    frames(30);
    tap(child(main->BuyConfirmUI->object(), "BtnBuy"));
    // No frame has run since the tap, so payment, count and list are all settled at the press:
    // 5000 - 1500 = 3500. Leaving the game during the animation cannot lose the purchase.
    EXPECT_EQ(player->MoneyReal(), 3500);
    EXPECT_EQ(db().GetInt("Place_Cnt", 0), 1);
    EXPECT_EQ(db().GetString("Place_Deco", ","), ",lamp,");
    frames(60 * 9);
    EXPECT_FALSE(deco->isVisible());
    EXPECT_TRUE(shownInPlace(0, "lamp"));
    // The step is read only after the animation, unlike the count and the list. A game left in
    // between is stored with the row bought and the step not yet raised.
    EXPECT_EQ(db().GetInt("Place_Step", 0), 1) << "the step's last row was bought";
    EXPECT_EQ(view->object().siblingIndex(), 0) << "back behind the home screen once grown";

    // The next opening offers the second step.
    deco->Open();
    EXPECT_FALSE(row(0, "lamp").activeSelf());
    EXPECT_FALSE(locked(0, "sofa"));
    EXPECT_FALSE(locked(0, "rug"));
    // The gauge counts in tenths of a full place of ten, not by the three rows of this catalogue,
    // so one purchase shows 10%.
    EXPECT_EQ(deco->GaugeText->text, "10%");
}

TEST_F(PlacesTest, ShortMoneyOpensTheMoneyShopAndSpendsNothing) {
    // The lamp costs 1500. The price is checked at the row's own button, so the spend dialog never
    // opens and the shop is asked for instead.
    setMoney(1000);
    deco->Open();
    frames(30);
    tap(child(row(0, "lamp"), "BtnBuy"));
    EXPECT_FALSE(main->BuyConfirmUI->isVisible());
    EXPECT_EQ(actions, std::vector<std::string>{"MoneyShop"});
    EXPECT_EQ(db().GetInt("Place_Cnt", 0), 0);
}

TEST_F(PlacesTest, ALockedRowTakesNoTap) {
    // 9000 is far more than the sofa's 1600, so only the lock can be what stops the tap.
    setMoney(9000);
    deco->Open();
    frames(30);
    tap(child(row(0, "sofa"), "BtnBuy"));
    EXPECT_FALSE(main->BuyConfirmUI->isVisible());
}

TEST_F(PlacesTest, ARefreshThatFindsNoRowOfItsStepOpensTheNextAndLocksTheRowsForIt) {
    // The step's last row was bought, but the game was left before the purchase raised the step.
    db().SetString("Place_Deco", ",lamp,");
    db().SetInt("Place_Cnt", 1);
    setMoney(9000);
    deco->Open();
    EXPECT_EQ(db().GetInt("Place_Step", 0), 1);
    // Sofa and rug, the two unbought rows of step 1. The count is taken again after the step has
    // moved on from the lamp's.
    EXPECT_EQ(deco->nRemainDeco, 2);
    EXPECT_FALSE(locked(0, "sofa"));
    EXPECT_FALSE(locked(0, "rug"));
    frames(30);
    tap(child(row(0, "sofa"), "BtnBuy"));
    EXPECT_TRUE(main->BuyConfirmUI->isVisible()) << "the new step's rows can be bought";
}

TEST_F(PlacesTest, TheLastPurchaseFinishesThePlaceAndItsRewardIsPaidOnceByItsButton) {
    // The three rows cost 1500 + 1600 + 4000 = 7100, so money never gets in the way.
    setMoney(20000);
    for (const char* name : {"lamp", "sofa", "rug"})
        buy(name);
    // The reward screen comes up some time after the last decoration has grown, hence four more
    // seconds.
    frames(60 * 4);
    ASSERT_TRUE(view->ResultPlaceUI->isVisible());
    // The reward key holds 0 while the place is unfinished, 1 while its reward is due and 2 once
    // it is paid. Unlocking the next place sets it back to 0.
    EXPECT_EQ(db().GetInt("Place_Reward", 0), 1);
    for (const char* name : {"lamp", "sofa", "rug"})
        EXPECT_TRUE(shownInPlace(0, name)) << name;
    // Read just before the claim, so the differences below are exactly the catalogue's reward
    // line: 300 Gold and 1000 Money.
    const int gold = player->GoldReal();
    const int money = player->MoneyReal();
    back();
    EXPECT_TRUE(view->ResultPlaceUI->isVisible()) << "the back key does not skip the reward";
    tap(child(view->ResultPlaceUI->object(), "BtnClaim"));
    EXPECT_EQ(player->GoldReal(), gold + 300);
    EXPECT_EQ(player->MoneyReal(), money + 1000);
    EXPECT_EQ(db().GetInt("Place_Reward", 0), 2);

    // A place opened from a locked row of the list is the finished current one: it does not pay again.
    deco->Open();
    deco->Close();
    EXPECT_EQ(db().GetInt("Place_Reward", 0), 2);
    // A due reward also brings its screen up when the home screen opens, so the home screen is
    // reopened to prove that state 2 keeps it away.
    home->Close();
    home->Open();
    frames(5);
    EXPECT_FALSE(view->ResultPlaceUI->isVisible());
}

TEST_F(PlacesTest, TheDecorationButtonPaysARewardStillDueBeforeItOffersTheNextPlace) {
    db().SetString("Place_Deco", ",lamp,sofa,rug,");
    db().SetInt("Place_Cnt", 3);
    db().SetInt("Place_Reward", 1);
    // True means that isNewPlace has opened something itself. Reward state 1 comes first: the
    // reward screen appears and the next place is held back until the claim.
    EXPECT_TRUE(home->isNewPlace());
    EXPECT_TRUE(view->ResultPlaceUI->isVisible());
    EXPECT_FALSE(view->PlaceNewUI->isVisible());
    tap(child(view->ResultPlaceUI->object(), "BtnClaim"));

    EXPECT_TRUE(home->isNewPlace());
    ASSERT_TRUE(view->PlaceNewUI->isVisible());
    view->PlaceNewUI->OnClickUnLockPlace();
    EXPECT_EQ(db().GetInt("Place", 0), 1);
    EXPECT_EQ(db().GetInt("Place_Reward", 0), 0);
    // The fallback differs from the expected ",", so this passes only if unlocking really wrote an
    // empty list.
    EXPECT_EQ(db().GetString("Place_Deco", ""), ",");
    EXPECT_TRUE(view->object().children()[1]->activeSelf());
    // The new place is unfinished and owes nothing, so there is neither a reward nor a further
    // place to show.
    EXPECT_FALSE(home->isNewPlace());
}

TEST_F(PlacesTest, PastTheLastOfferedPlaceAFinishedPlaceOnlyTellsThatMoreAreComing) {
    struct Case {
        int place;
        bool offered;
    };
    // The catalogue here has three places, yet index 10 still gets an offer and 11 does not: the
    // limit does not come from the catalogue in use.
    for (const Case& c : {Case{10, true}, Case{11, false}}) {
        db().SetInt("Place", c.place);
        db().SetInt("Place_Reward", 2);
        EXPECT_TRUE(home->isNewPlace());
        EXPECT_EQ(view->PlaceNewUI->isVisible(), c.offered) << c.place;
        EXPECT_EQ(main->mAlertUI->isVisible(), !c.offered) << c.place;
        // Both are closed whichever one opened, so that the next case starts with neither visible.
        view->PlaceNewUI->Close();
        main->mAlertUI->Close();
    }
}

TEST_F(PlacesTest, TheBadgeLightsForAnAffordableDecorationAndIsWorkedOutOnlyWhenMoneyChanges) {
    struct Case {
        std::string_view label;
        int place, step, reward, money;
        std::string_view bought;
        bool lit;
    };
    // At 1700 with the sofa bought, step 1 has only the rug at 4000 left, so the badge is dark. At
    // 1550 only the lamp would be affordable, and it belongs to the earlier step 0. With the
    // reward state at 2 the second place is searched, and its pond at 1700 lights the badge. Place
    // 2 is the last, so even 90000 finds nothing.
    const Case cases[] = {
        {"below 1,500 whatever the prices", 0, 0, 0, 1499, ",", false},
        {"an affordable row of this step", 0, 0, 0, 1500, ",", true},
        {"an affordable row of a later step, still locked", 0, 1, 0, 1700, ",", true},
        {"only bought rows are affordable", 0, 1, 0, 1700, ",sofa,", false},
        {"rows of an earlier step do not count", 0, 1, 0, 1550, ",", false},
        {"a finished place looks at every row of the next", 0, 1, 2, 1700, ",lamp,", true},
        {"no next place", 2, 0, 1, 90000, ",", false},
    };
    for (const Case& c : cases) {
        db().SetInt("Place", c.place);
        db().SetInt("Place_Step", c.step);
        db().SetInt("Place_Reward", c.reward);
        db().SetString("Place_Deco", std::string(c.bought));
        // Worked out afresh: another amount first.
        setMoney(c.money + 1);
        // The answer is kept for the Money it was worked out with. Neighbouring cases share 1700
        // but expect different answers, so without this call at another amount the second would
        // get the first one's result.
        deco->IsBuyDeco();
        setMoney(c.money);
        EXPECT_EQ(deco->IsBuyDeco(), c.lit) << c.label;
        // The call also switches the mark on the home screen's button, so the two may not
        // disagree.
        EXPECT_EQ(child(*home->DecoButton, "New").activeSelf(), c.lit) << c.label;
    }

    // The same Money again keeps the answer, even once the rows have changed.
    db().SetInt("Place", 0);
    db().SetInt("Place_Reward", 0);
    db().SetInt("Place_Step", 0);
    db().SetString("Place_Deco", ",");
    setMoney(1600);
    EXPECT_TRUE(deco->IsBuyDeco());
    // With lamp and sofa gone only the rug at 4000 is left, so a fresh look at 1600 would say no.
    // The kept answer is still yes.
    db().SetString("Place_Deco", ",lamp,sofa,");
    EXPECT_TRUE(deco->IsBuyDeco());
}

TEST_F(PlacesTest, AFullPlaceShowsAFullGauge) {
    // Ten is a full place for the gauge, whatever number of rows the catalogue gives it.
    db().SetInt("Place_Cnt", 10);
    deco->Open();
    EXPECT_EQ(deco->GaugeText->text, "100%");
    EXPECT_FLOAT_EQ(deco->GaugeBar->size().x, uiDecoPlace::kGaugeWidth);
}

TEST_F(PlacesTest, ThePlaceListMarksEachPlaceAndReplaysOnlyFinishedOnes) {
    // With index 1 current, place 0 counts as finished, place 1 is in progress and place 2 is
    // locked, which gives one row of each kind.
    db().SetInt("Place", 1);
    db().SetInt("Place_Cnt", 1);
    home->OnOpen();
    uiPlaceList& list = *view->PlaceListUI;
    list.Open();
    // Finds the Place component of a list row by its index, which is the same as the place's index
    // in the catalogue.
    auto place = [&list](int i) { return list.ContentList->children()[static_cast<std::size_t>(i)]->get<Place>(); };
    EXPECT_TRUE(place(0)->FullImage->activeSelf());
    EXPECT_FALSE(place(0)->LockImage->activeSelf());
    EXPECT_EQ(place(1)->GaugeText->text, "10%");
    EXPECT_FLOAT_EQ(place(1)->GaugeBar->size().x, Place::kGaugeWidth / 10);
    EXPECT_TRUE(place(2)->LockImage->activeSelf());
    EXPECT_FALSE(place(2)->Gauge->activeSelf());

    // The current, unfinished place opens its decoration rather than a replay.
    frames(30);
    tap(place(1)->object());
    EXPECT_TRUE(deco->isVisible());
    EXPECT_FALSE(list.isVisible());
    deco->Close();

    // A finished one is replayed over the home screen, and its OK button brings the list back.
    list.Open();
    frames(30);
    tap(place(0)->object());
    uiPlaceDecoReplay& replay = *view->PlaceDecoReplayUI;
    ASSERT_TRUE(replay.isVisible());
    // The replay borrows the home screen's view: the finished place is switched on and the current
    // one off until the replay ends.
    EXPECT_TRUE(view->object().children()[0]->activeSelf());
    EXPECT_FALSE(view->object().children()[1]->activeSelf());
    back();
    EXPECT_TRUE(replay.isVisible()) << "the back key waits for the OK button";
    frames(60 * 4);
    ASSERT_TRUE(replay.OkButton->activeSelf());
    // All three appear although the bought list is empty here, because a replay takes its
    // decorations from the catalogue.
    for (const char* name : {"lamp", "sofa", "rug"})
        EXPECT_TRUE(shownInPlace(0, name)) << name;
    // Once the OK button is out, the back key does the same as pressing it.
    back();
    EXPECT_FALSE(replay.isVisible());
    EXPECT_TRUE(list.isVisible());
    EXPECT_TRUE(view->object().children()[1]->activeSelf());
    EXPECT_EQ(view->object().siblingIndex(), 0);
}

TEST_F(PlacesTest, ThePlaceListKeepsItsScrollPosition) {
    uiPlaceList& list = *view->PlaceListUI;
    list.Open();
    list.Scroll->setVerticalNormalizedPosition(0.25f);
    list.Close();
    // The stored value is compared with the position the scroll reports, not with 0.25, so any
    // adjustment made by the scroll itself does not matter.
    EXPECT_FLOAT_EQ(Preferences::getFloat(uiPlaceList::kScrollKey, 1), list.Scroll->verticalNormalizedPosition());
}

TEST_F(PlacesTest, TheDeveloperJumpIsIgnoredForTheShownPlaceAndStartsAnyOtherAfresh) {
    // A count of 2 serves as a marker: it survives a jump to the place already shown and is wiped
    // by a jump to another.
    db().SetInt("Place_Cnt", 2);
    home->SelectPlace(0);
    EXPECT_EQ(db().GetInt("Place_Cnt", 0), 2);
    home->SelectPlace(2);
    EXPECT_EQ(db().GetInt("Place", 0), 2);
    // The fallback of 9 tells a key written as 0 from a key that is missing.
    EXPECT_EQ(db().GetInt("Place_Cnt", 9), 0);
    EXPECT_TRUE(view->object().children()[2]->activeSelf());
    // The test panel's title entry gives -1, which is place 0.
    home->SelectPlace(-1);
    EXPECT_EQ(db().GetInt("Place", 9), 0);
}

TEST_F(PlacesTest, TheTestPanelJumpsToTheChosenPlace) {
    db().SetInt("Place", 1);
    // Refilled after the place index is stored, since the refill is what picks the current entry.
    panel->refillPlaces();
    Dropdown& box = *panel->PlaceSelectBox;
    ASSERT_EQ(box.options.size(), 4u) << "a title and the three places";
    EXPECT_EQ(box.options[0], "장소 선택");
    // The title takes entry 0, so place i sits at entry i + 1: place 1 is entry 2, and choosing
    // entry 3 below leads to place 2.
    EXPECT_EQ(box.value(), 2) << "the current place is chosen";
    // Brings the view to place 1 first, as a jump to the place already shown would be ignored.
    home->OnOpen();
    box.setValue(3);
    EXPECT_EQ(db().GetInt("Place", 0), 2);
    EXPECT_TRUE(view->object().children()[2]->activeSelf());
    box.setValue(0);
    EXPECT_EQ(db().GetInt("Place", 9), 0) << "the title stands for the first place";
}

} // namespace
} // namespace tw::testing
