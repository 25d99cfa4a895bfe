/*
 * Checks the home screen together with the controller, the common popups and the services it leans
 * on. Most tests write progress straight into the profile database, then open or refresh the
 * screen and read its texts and marks. Work that leads away from the screen goes through hooks and
 * named actions, which the tests replace with counters. Rewards are checked twice, at the moment
 * of crediting and after the icons have flown, because the flight must not pay again.
 */
#include "../popups/ScreenFixture.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/scene/Camera.h"
#include "framework/vqBase64.h"
#include "framework/vqDB.h"
#include "services/vqLangMng.h"
#include "services/vqQuenmarshMng.h"
#include "shell/Main.h"
#include "shell/counters/btnGold.h"
#include "shell/counters/btnInventory.h"
#include "shell/home/HomeScreens.h"
#include "shell/home/uiStart.h"
#include "shell/popups/Popups.h"
#include "shell/popups/uiAlert.h"
#include "shell/popups/uiLoading.h"
#include "stage/StageMng.h"

namespace tw::testing {
namespace {

/// The controller, the common popups and the home screen on one canvas, opened the way a returning player's game
/// opens it.
class HomeTest : public ScreenTest {
protected:
    // The order matters: the services and the check-in action have to be there before the screens,
    // because the first display, within the twenty frames below, already uses them.
    HomeTest() {
        Preferences::setInt("Opening", 1);
        Object::create("vqLangMng").add<vqLangMng>();
        // The shipped configuration queues the check-in among the automatic popups.
        Object::create("vqQuenmarshMng").add<vqQuenmarshMng>();
        main = &Object::create("Main").add<Main>();
        // Counts instead of opening a check-in popup. Set any later, the automatic call at the
        // first display would be missed.
        main->Actions["CheckIn"] = [this] { ++checkIns; };
        main->i_Player = player;
        buildPopups(canvas(), *main);
        buildHomeScreens(canvas(), canvas(), *main);
        // The screen registers itself with the controller while it is built, so the pointer can be
        // read only now.
        home = main->StartUI;
        frames(20);
    }

    // Writes the last cleared stage directly, without the reports and saves of a real clear. A
    // shown text does not follow until the screen is refreshed.
    void setProgress(int stage) { Player::DB->SetInt("Theme_default", stage); }
    uiAlert& alert() const { return *main->mAlertUI; }
    std::string alertText() const { return alert().mContentText->text; }

    Main* main = nullptr;
    uiStart* home = nullptr;
    int checkIns = 0;
};

TEST_F(HomeTest, TheGameOpensOnTheHomeScreenWithTheNextStage) {
    ASSERT_TRUE(home->isVisible());
    setProgress(7);
    home->OnOpen();
    EXPECT_EQ(home->mStageText->text, "MISSION 8");
    EXPECT_FALSE(home->mHardImage->activeSelf());
    // The hook is asked about the next stage, not the cleared one: progress 7 asks about 8.
    home->IsHardStage = [](int stage) { return stage == 8; };
    home->OnOpen();
    EXPECT_TRUE(home->mHardImage->activeSelf());
}

TEST_F(HomeTest, TheMissionButtonSpeaksANewLanguageAtOnce) {
    setProgress(7);
    home->OnOpen();
    ASSERT_EQ(home->mStageText->text, "MISSION 8");
    // No refresh is called after the change, so the button has to follow the language on its own
    // and keep its number 8.
    vqLangMng::inst->SetLanguage("Korean", false);
    frames(2);
    EXPECT_EQ(home->mStageText->text, vqLangMng::inst->GetText("MISSION", "") + " 8");
    // Makes sure the two languages differ; otherwise the check before it would pass with an
    // unchanged text.
    EXPECT_NE(home->mStageText->text, "MISSION 8");
}

TEST_F(HomeTest, TheNextStageButtonStandsWholeAboveTheBottomRow) {
    const Camera& camera = *Camera::main();
    // Both rectangles are compared on the screen, so the result does not depend on how the two
    // elements are anchored.
    const Rect quick = RectTransform::of(child(home->object(), "BtnQuickStart")).screenRect(camera);
    const Rect bar = RectTransform::of(*home->BottomBar).screenRect(camera);
    EXPECT_FALSE(quick.overlaps(bar)) << "its lower edge would hide under the row of tiles";
}

TEST_F(HomeTest, TheAutomaticPopupsComeOncePerRunAndOnlyToTheShownHome) {
    EXPECT_EQ(checkIns, 1) << "the first display opened the check-in";
    home->Close();
    home->Open();
    // Asked for directly as well as by reopening: the queue is already empty, so neither way opens
    // the check-in again.
    main->CheckAutoPopup();
    EXPECT_EQ(checkIns, 1);
    EXPECT_EQ(home->autoPopupsLeft(), 0u);
}

TEST_F(HomeTest, ARewardListIsCreditedTimesItsMultiplierAndFliesToEachCounter) {
    const int gold = player->Gold();
    const int money = player->Money();
    const int hints = player->GetItem("Hint");
    home->addCeremonyItems({0, 0}, "Gold=100\nMoney=30\nHint=2\nSkip=1", 2);
    // The wallets are paid before any frame runs: 100 x 2 in gold and 30 x 2 in money.
    EXPECT_EQ(player->Gold(), gold + 200);
    EXPECT_EQ(player->Money(), money + 60);
    EXPECT_EQ(player->GetItem("Hint"), hints + 4);
    EXPECT_EQ(player->GetItem("Skip"), 2);
    // Icons are counted under each counter, since every kind flies as a child of the counter it
    // belongs to.
    int flying = 0;
    for (const Object* counter :
         {&home->mGoldInfo->object(), &home->MoneyInfo->object(), &home->InventoryInfo->object()})
        for (const Object* icon : counter->children())
            flying += icon->name() == "FlyIcon";
    // Three coins, three notes, and one icon a hint and a skip, twice.
    EXPECT_EQ(flying, 3 + 3 + 2 * (2 + 1));
    frames(200);
    EXPECT_EQ(player->Gold(), gold + 200) << "the flight only shows what was credited";
}

TEST_F(HomeTest, TheFlyingMoneyCrossesOnceArmedAndATapHoldsIt) {
    Object& figure = home->FlyingMoneyAnim->object();
    home->OnOpen();
    EXPECT_FALSE(figure.activeSelf()) << "not armed";
    // Arming alone shows nothing; the next OnOpen() starts the crossing and uses the arming up, so
    // a further display would not start another.
    home->SetFlyingMoney();
    home->OnOpen();
    ASSERT_TRUE(figure.activeSelf());
    EXPECT_FALSE(home->flyingMoneyArmed());
    frames(60 * 5);
    // Read with no frame before the tap, so any later difference would mean the figure moved while
    // held.
    const float x = figure.transform().localPosition().x;
    home->OnClickFlyingMoney();
    frames(60 * 5);
    EXPECT_FLOAT_EQ(figure.transform().localPosition().x, x) << "held while its offer is open";
    home->ResumeFlyingMoney();
    // The figure goes on from where it was held and is switched off when it has crossed.
    frames(60 * 11);
    EXPECT_FALSE(figure.activeSelf()) << "gone past the right edge";
}

TEST_F(HomeTest, TheGoldBagShowsItsFillUntilFullThenTheFullMarkAndBadge) {
    // The bag is full at 350 and the bar is 120 wide: 175 gives 175 / 350 x 120 = 60, and 900 is
    // held to 120. A null text means the amount is hidden and not compared.
    const struct {
        int bag;
        const char* text;
        bool full;
        float width;
    } cases[] = {{0, "0/350", false, 0},
                 {175, "175/350", false, 60},
                 {349, "349/350", false, 349.0f / 350 * 120},
                 {350, nullptr, true, 120},
                 {900, nullptr, true, 120}};
    for (const auto& one : cases) {
        Player::DB->SetInt("GoldBag", one.bag);
        home->CheckGoldBag();
        EXPECT_EQ(home->mGoldBagFullText->activeSelf(), one.full) << one.bag;
        EXPECT_EQ(home->mGoldBagNew->activeSelf(), one.full) << one.bag;
        EXPECT_EQ(home->mBagGoldText->object().activeSelf(), !one.full) << one.bag;
        if (one.text)
            EXPECT_EQ(home->mBagGoldText->text, one.text);
        // An empty bag hides the bar altogether, while a single coin would show it.
        EXPECT_EQ(home->mGoldBagBar->activeSelf(), one.bag > 0) << one.bag;
        EXPECT_NEAR(RectTransform::of(*home->mGoldBagBar).size().x, one.width, 0.01f) << one.bag;
    }
}

TEST_F(HomeTest, LockedButtonsNameTheStageToClearAndOpenOnceItIsCleared) {
    int themes = 0;
    int games = 0;
    home->OpenThemeMode = [&] { ++themes; };
    home->OpenGameMode = [&] { ++games; };
    // Themes open at 5 cleared stages, so 4 is the last locked value. The alert must name the
    // stage to clear, not the one reached.
    setProgress(4);
    home->OnClickMode();
    EXPECT_TRUE(alert().isVisible());
    EXPECT_NE(alertText().find('5'), std::string::npos) << alertText();
    EXPECT_EQ(themes, 0);
    // Closed so that the check after the next click cannot see this old alert.
    alert().Close();
    setProgress(5);
    home->OnClickMode();
    EXPECT_EQ(themes, 1);
    EXPECT_FALSE(alert().isVisible());

    // Mini games open at 10, tested on both sides of the limit in the same way.
    setProgress(9);
    home->OnClickGameMode();
    EXPECT_NE(alertText().find("10"), std::string::npos) << alertText();
    alert().Close();
    setProgress(10);
    home->OnClickGameMode();
    EXPECT_EQ(games, 1);
}

TEST_F(HomeTest, NineTapsOnTheHeroGiveTheHiddenCostumeOnceAndCeremoniesAfter) {
    ASSERT_FALSE(player->IsBuySkinItem("suit_002"));
    for (int tap = 1; tap <= 8; ++tap) {
        home->OnClickCeremonySpy();
        EXPECT_FALSE(alert().isVisible()) << "tap " << tap;
        // The count survives 400 frames between taps, so the nine taps need not follow each other
        // quickly.
        frames(400);
    }
    home->OnClickCeremonySpy();
    ASSERT_TRUE(alert().isVisible());
    frames(120);
    // The costume is granted and put on through the alert's button, not by the ninth tap itself.
    alert().OnClickButton("OK");
    frames(2);
    EXPECT_TRUE(player->IsBuySkinItem("suit_002"));
    EXPECT_EQ(player->SkinName(), "suit_002");

    frames(600);
    // Twelve taps are more than the nine that were needed, so a count that started over would
    // raise the alert again.
    for (int tap = 0; tap < 12; ++tap) {
        home->OnClickCeremonySpy();
        EXPECT_FALSE(alert().isVisible());
        frames(400);
    }
}

TEST_F(HomeTest, TenTapsOnTheHiddenSpotSwitchTestModeOnAndTenMoreAfterItWasOff) {
    // The second round shows that the count starts from zero after a switch: if the first ten taps
    // still counted, nine more would already be enough.
    for (int round = 0; round < 2; ++round) {
        for (int tap = 1; tap <= 9; ++tap)
            home->OnClickTestMode();
        EXPECT_FALSE(home->IsTestMode()) << "round " << round;
        home->OnClickTestMode();
        EXPECT_TRUE(home->IsTestMode()) << "round " << round;
        // The controller has no copy to update; its answer changes with the home screen's in both
        // directions.
        EXPECT_TRUE(main->IsTestMode()) << "the controller follows the home's switch";
        home->SetTestModeOff();
        EXPECT_FALSE(main->IsTestMode());
    }
}

TEST_F(HomeTest, ASpecialRewardIsCreditedOnceWhicheverWayItsAlertCloses) {
    // The alert can be left by its button or by the back key, and both ways must end with the same
    // balance.
    for (const bool byButton : {true, false}) {
        const int gold = player->Gold();
        home->OkFreeGiftPushButton("Gold=200\nHint=1");
        // Credited before the alert is answered, so closing the game at this point could not cost
        // the player the reward.
        EXPECT_EQ(player->Gold(), gold + 200) << "the ad was watched: the reward is the player's";
        ASSERT_TRUE(alert().isVisible());
        if (byButton) {
            frames(2);
            alert().OnClickButton("OK");
        } else {
            back();
        }
        // Gives the flight time to land, so a second payment on arrival or on closing would show
        // up below.
        frames(200);
        EXPECT_FALSE(alert().isVisible());
        EXPECT_EQ(player->Gold(), gold + 200) << (byButton ? "button" : "back key");
        EXPECT_EQ(player->GoldReal(), gold + 200);
    }
}

TEST_F(HomeTest, TheOneOffGiftButtonShowsForANewCodeOnlyWhileItsPopupCanOpen) {
    // The reply is encoded the way the service reads it and carries a gift under the code
    // "spring".
    ASSERT_TRUE(vqQuenmarshMng::inst->ApplyReply(
        vqBase64::EncodeCrypt(R"({"result": 1, "ver": 2, "pitem": true, "pitem_code": "spring"})")));
    int opened = 0;
    // Three home screens in turn: the first has no popup to open, the second shows and claims the
    // gift, the third finds its code already taken.
    for (const bool served : {false, true, true}) {
        buildHomeScreens(canvas(), canvas(), *main);
        uiStart& fresh = *main->StartUI;
        if (served)
            fresh.OpenFreeGiftPush = [&] { ++opened; };
        fresh.Open();
        // Taken before this round's click, so it is true only in the third round and the button is
        // then expected hidden.
        const bool claimed = opened > 0;
        EXPECT_EQ(fresh.mFreeGiftPush->activeSelf(), served && !claimed) << served << claimed;
        if (!fresh.mFreeGiftPush->activeSelf())
            continue;
        fresh.OnClickFreeGiftPush();
        EXPECT_EQ(opened, 1);
        fresh.OkFreeGiftPushButton("Gold=100");
        // The claimed code is stored in the profile, which is how the next screen knows that this
        // gift is gone. Another code would count as new.
        EXPECT_EQ(Player::DB->GetString("FreeGift_PushCode", ""), "spring");
        EXPECT_FALSE(fresh.mFreeGiftPush->activeSelf());
    }
}

TEST_F(HomeTest, TheRefreshListensOnceHoweverOftenItRuns) {
    // The size is taken after the first display, when the screen is already listening. Repeated
    // refreshes, and a close followed by an open, must leave it unchanged.
    const std::size_t listeners = player->OnChangeItem.size();
    home->OnOpen();
    home->OnOpen();
    EXPECT_EQ(player->OnChangeItem.size(), listeners);
    home->Close();
    home->Open();
    EXPECT_EQ(player->OnChangeItem.size(), listeners);
}

TEST_F(HomeTest, AfterAStageTheCurtainComesFirstAndTheRefreshASecondLater) {
    home->Close();
    setProgress(3);
    // The flag marks a return from a stage: the curtain covers the screen first, and the old text
    // stays until the refresh.
    home->Open(true, std::nullopt);
    EXPECT_TRUE(main->Loading2UI->isVisible());
    EXPECT_NE(home->mStageText->text, "MISSION 4");
    frames(70);
    EXPECT_EQ(home->mStageText->text, "MISSION 4");
    EXPECT_FALSE(main->Loading2UI->isVisible());

    home->Close();
    setProgress(4);
    // Without arguments there is no curtain and no delay, so the new text can be read with no
    // frame in between.
    home->Open();
    EXPECT_EQ(home->mStageText->text, "MISSION 5") << "with neither flag nor referrer the refresh is at once";
}

TEST_F(HomeTest, QuickStartOpensTheLobbyOnceEveryStageIsCleared) {
    StageMng& stages = Object::create("StageMng").add<StageMng>();
    const int last = stages.GetThemeMaxStage("default");
    // The test sets the progress to last and to last - 1, which needs at least one stage.
    ASSERT_GT(last, 0);
    int lobbies = 0;
    main->Actions["lobby"] = [&] { ++lobbies; };
    // With everything cleared the next number would be last + 1, so the text is held at last.
    setProgress(last);
    home->OnOpen();
    EXPECT_EQ(home->mStageText->text, "MISSION " + std::to_string(last)) << "no mission past the last";
    home->OnClickQuickStart();
    EXPECT_EQ(lobbies, 1);
    EXPECT_TRUE(home->isVisible());
    // No refresh follows this change, so the button must read the progress at the tap and not rely
    // on what the screen last showed.
    setProgress(last - 1);
    home->OnClickQuickStart();
    EXPECT_EQ(lobbies, 1);
    EXPECT_FALSE(home->isVisible()) << "a stage is left to play: the home screen makes way for it";
}

TEST_F(HomeTest, TappingAWalletOpensItsShop) {
    std::vector<std::string> opened;
    for (const char* action : {"goldshop", "MoneyShop"})
        main->Actions[action] = [&opened, action] { opened.emplace_back(action); };
    frames(2);
    tap(child(home->object(), "GoldInfo"));
    tap(child(home->object(), "MoneyInfo"));
    EXPECT_EQ(opened, (std::vector<std::string>{"goldshop", "MoneyShop"}));
    EXPECT_TRUE(played("click"));
}

TEST_F(HomeTest, TheBackKeyOpensTheExitAndTheInventoryClosesByIt) {
    int quits = 0;
    main->Actions["quit"] = [&] { ++quits; };
    // An open group of buttons goes first, and its dimming with it.
    home->DecoButton->setActive(true);
    // The group's button appears once the group has a shown member, and it takes a frame to
    // follow.
    frames(2);
    ASSERT_TRUE(child(home->object(), "More").activeSelf());
    tap(child(child(home->object(), "More"), "Button"));
    frames(1);
    ASSERT_TRUE(child(home->object(), "MoreCatch").activeSelf());
    // The first press is used up by the open group, so the exit is not reached until the second.
    back();
    EXPECT_FALSE(child(home->object(), "MoreCatch").activeSelf());
    EXPECT_EQ(quits, 0);
    back();
    EXPECT_EQ(quits, 1);
    home->OnClickInventory();
    ASSERT_TRUE(home->InventoryUI->isVisible());
    // The inventory lies above the home screen and takes the press, so the number of exits stays
    // at 1.
    back();
    EXPECT_FALSE(home->InventoryUI->isVisible());
    EXPECT_EQ(quits, 1);
}

TEST_F(HomeTest, AnOpenGroupOfButtonsStandsOnAPanelThatFitsItsShownMembers) {
    for (Object* member : {home->DecoButton, home->PlaceListButton, home->ShareButton})
        member->setActive(true);
    frames(2);
    const Camera& camera = *Camera::main();
    // The panel's width, after checking that it holds every shown member of the row whole.
    auto panelAround = [&](std::string_view group) {
        Object& row = child(home->object(), std::string(group) + "Row");
        const Rect panel = RectTransform::of(child(row, "Backing")).screenRect(camera);
        int members = 0;
        for (Object* member : row.children()) {
            // The panel is a child of the same row and would trivially hold itself, and hidden
            // members need no room.
            if (member->name() == "Backing" || !member->activeSelf())
                continue;
            ++members;
            // The member's place holds its button and its caption.
            const Rect shown = RectTransform::of(*member).screenRect(camera);
            // Both are upright rectangles, so holding two opposite corners means holding the whole
            // member.
            EXPECT_TRUE(panel.contains(shown.min()) && panel.contains(shown.max())) << member->name();
        }
        // With a single member, or none, the containment check would prove little.
        EXPECT_GT(members, 1) << group;
        return panel.width;
    };
    // Children are drawn in their order, so the panel has to come first in the row.
    for (const char* group : {"Passes", "More"})
        EXPECT_EQ(child(home->object(), std::string(group) + "Row").children().front()->name(), "Backing")
            << group << ": the panel lies behind the buttons";
    tap(child(child(home->object(), "More"), "Button"));
    // The open group is given time to settle before it is measured.
    frames(30);
    const float four = panelAround("More");
    home->DecoButton->setActive(false);
    frames(2);
    EXPECT_LT(panelAround("More"), four) << "a hidden member leaves no room on the panel";
}

} // namespace
} // namespace tw::testing
