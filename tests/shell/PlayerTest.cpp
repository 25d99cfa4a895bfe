/*
 * Checks the player profile against the real profile database and Preferences, with the
 * attribution journal showing what was reported. Each test starts from the emptied storage and
 * running game that the fixture prepares, then calls the profile directly and reads back both its
 * answers and the stored keys. Notifications are counted through listeners, since several calls
 * take a flag that decides whether anyone is told. Tests about stored state rebuild the world and
 * the database, and the order of save, teardown and configuration matters there.
 */
#include "ShellFixture.h"

#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonRenderer.h"
#include "framework/Noti.h"

namespace tw::testing {
namespace {

// The base constructor has already configured the database and the services, so the game can be
// started here and each test finds main and player set.
class PlayerTest : public ShellTest {
protected:
    PlayerTest() { startGame(); }

    /// The profile of a player who comes back: the database as the last run saved it.
    void restart() {
        // Whatever the new run is to find must be saved before the reset. Preferences are left
        // alone, unlike in the fixture's destructor, which empties them.
        ASSERT_TRUE(vqDBMng::Save());
        // The world goes before the database, so components are destroyed while the database they
        // use still stands. The old main and player pointers end here, and startGame() sets new
        // ones.
        world.reset();
        vqDBMng::reset();
        ASSERT_EQ(vqDBMng::Configure({std::string(kBlobKey), std::string(kIv), std::string(kEntryKey)}), "");
        // Object::create takes no world argument, so a world has to stand before startGame() makes
        // its objects.
        world = std::make_unique<World>();
        startGame();
    }
};

TEST_F(PlayerTest, StartingWalletsAreGivenOnceAndNeverReplaceAStoredOne) {
    // The constructor has already run a Player with its default start values. World and database
    // are renewed without a save, so the first pass of the loop finds no stored wallet.
    world.reset();
    vqDBMng::reset();
    ASSERT_EQ(vqDBMng::Configure({std::string(kBlobKey), std::string(kIv), std::string(kEntryKey)}), "");
    world = std::make_unique<World>();
    // The first pass stores 500. The second offers 900 and still reads 500, because a stored
    // wallet wins over the start value.
    for (int startGold : {500, 900}) {
        Object& object = Object::create("Player");
        // The object stays inactive until the start values are set, because the component applies
        // them when it wakes.
        object.setActive(false);
        Player& profile = object.add<Player>();
        profile.StartGold = startGold;
        profile.StartMoney = 20;
        object.setActive(true);
        EXPECT_EQ(profile.Gold(), 500) << "with a start of " << startGold;
        EXPECT_EQ(profile.Money(), 20);
        object.destroy();
        frame();
    }
    // A profile that spent everything keeps its 0.
    vqDBMng::GetDB("Theme").SetInt("Gold", 0);
    // A stored 0 differs from a missing key: if the profile tested the amount instead of the key,
    // this player would be given 500 again.
    Object& object = Object::create("Player");
    object.setActive(false);
    Player& profile = object.add<Player>();
    profile.StartGold = 500;
    object.setActive(true);
    EXPECT_EQ(profile.Gold(), 0);
}

TEST_F(PlayerTest, GoldIsCreditedAndSpentOnBothCopiesAndToldBusFirst) {
    std::vector<std::string> heard;
    Noti::add("OnChangeGold", onNotiVoid(*main, [&] { heard.push_back("bus"); }));
    // Both listeners write to one list, so its order shows that the bus is told before the
    // player's own event.
    player->OnChangeGold += onNotiVoid(*main, [&] { heard.push_back("event"); });
    int shopOpened = 0;
    // A refused price runs the goldshop action, so the counter reveals refusals: 0 and 71 against
    // a balance of 70 bring it to 2, and spending exactly 70 leaves it there.
    main->Actions["goldshop"] = [&] { ++shopOpened; };

    EXPECT_FALSE(player->AddGold(0, true));
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(player->AddGold(100, false));
    EXPECT_TRUE(heard.empty());
    // A negative amount is a valid change: 100 - 30 leaves 70 in both copies. Only this call both
    // succeeds and has its flag set, so it alone is heard.
    EXPECT_TRUE(player->AddGold(-30, true));
    EXPECT_EQ(heard, (std::vector<std::string>{"bus", "event"}));
    EXPECT_EQ(player->Gold(), 70);
    EXPECT_EQ(player->GoldReal(), 70);

    // A price of 0 is refused like one above the balance; the balance itself can be spent.
    EXPECT_FALSE(player->UseGold(0));
    EXPECT_FALSE(player->UseGold(71));
    EXPECT_EQ(shopOpened, 2);
    EXPECT_TRUE(player->UseGold(70));
    EXPECT_EQ(player->Gold(), 0);
    EXPECT_EQ(shopOpened, 2);
}

TEST_F(PlayerTest, ItemsCountAndOnlyPositiveCountersMarkSomethingNew) {
    int itemEvents = 0;
    player->OnChangeItem += onNotiVoid(*main, [&] { ++itemEvents; });

    // The count has no floor at zero: -1 is stored, and the 2 added below makes it 1. A negative
    // change raises no event even though the flag is true.
    player->AddItem("Hint", -1, true);
    EXPECT_EQ(player->GetItem("Hint"), -1);
    EXPECT_EQ(Preferences::getInt("ItemNew", 0), 0);
    EXPECT_EQ(itemEvents, 0);

    // The new-item mark does not depend on the flag: this silent addition sets ItemNew but raises
    // no event.
    player->AddItem("Hint", 2, false);
    EXPECT_EQ(player->GetItem("Hint"), 1);
    EXPECT_EQ(Preferences::getInt("ItemNew", 0), 1);
    EXPECT_EQ(itemEvents, 0);
    player->AddItem("Skip", 1, true);
    EXPECT_EQ(itemEvents, 1);

    // A costume is owned, not counted.
    player->AddItem("suit_ninja", 5, true);
    EXPECT_TRUE(player->IsBuySkinItem("suit_ninja"));
    // The amount of 5 is dropped, and no counter is written under the costume's name.
    EXPECT_FALSE(Player::DB->HasKey("suit_ninja"));
}

TEST_F(PlayerTest, AnItemListAnswersItsGoldElseItsFirstMoney) {
    struct Case {
        const char* list;
        int result;
    };
    // The return value is one number although every entry is credited: gold beats money whatever
    // the order, a later Gold replaces an earlier one in the answer, and text without an amount
    // counts for nothing.
    const Case cases[] = {
        {"Money=100\nGold=50", 50}, {"Money=100\nHint=1", 100}, {"Hint=1", 0}, {"Gold=5\nGold=7", 7}, {"nothing", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(player->AddItemList(std::string(c.list), false), c.result) << c.list;
    EXPECT_EQ(player->AddItemList(std::nullopt, false), 0);
    // The totals prove that all entries were paid: gold 50 + 5 + 7 = 62, money 100 + 100 = 200,
    // hints 1 + 1 = 2.
    EXPECT_EQ(player->Gold(), 62);
    EXPECT_EQ(player->Money(), 200);
    EXPECT_EQ(player->GetItem("Hint"), 2);
}

TEST_F(PlayerTest, AFirstClearIsRecordedSavedAndReportedOnce) {
    EXPECT_TRUE(player->StartStage("default", 1));
    // The answer tells whether this is the first start of the stage, so the repeat is refused.
    EXPECT_FALSE(player->StartStage("default", 1));

    EXPECT_TRUE(player->ClearStage("default", 1));
    EXPECT_FALSE(Player::DB->changed()) << "a first clear saves the profile at once";
    EXPECT_FALSE(player->ClearStage("default", 1));
    EXPECT_EQ(player->GetDefaultStage(), 1);
    EXPECT_EQ(Preferences::getInt("TotalClearMission", 0), 1);
    EXPECT_EQ(Preferences::getInt("defaultTheme", 0), 1);
    EXPECT_EQ(Player::DB->GetInt("TotalClearMission", 0), 1);
    // Reported with the progress after the clear.
    EXPECT_EQ(journal.starting("attribution a_mission"),
              (std::vector<std::string>{"attribution a_mission_001 a_mission_001='2'"}));

    journal.lines.clear();
    // Not every stage is reported: 175 leaves no a_mission line, while 1000 does, with a name that
    // grows past three digits.
    player->ClearStage("default", 175);
    player->ClearStage("default", 1000);
    EXPECT_EQ(journal.starting("attribution a_mission"),
              (std::vector<std::string>{"attribution a_mission_1000 a_mission_1000='1001'"}));

    player->ClearStage("thema_02", 3);
    // Default was cleared first at 1, 175 and 1000, which makes 3 here. The database counter also
    // takes the clear in thema_02 and reaches 4.
    EXPECT_EQ(Preferences::getInt("TotalClearMission", 0), 3) << "only first clears of default count here";
    EXPECT_EQ(Player::DB->GetInt("TotalClearMission", 0), 4);
    EXPECT_EQ(journal.starting("attribution Mission"), (std::vector<std::string>{"attribution Mission thema_02='3'"}));
}

TEST_F(PlayerTest, ProgressAndWalletsAreThereAfterARestart) {
    // The gold is added without telling anyone, which shows that storing it does not depend on the
    // notification.
    player->AddGold(120, false);
    player->ClearStage("default", 4);
    player->SkinName("suit_pirate");
    restart();
    EXPECT_EQ(player->Gold(), 120);
    EXPECT_EQ(player->GetDefaultStage(), 4);
    EXPECT_EQ(player->SkinName(), "suit_pirate");
}

TEST_F(PlayerTest, LikesAreWholeEntriesInTheOrderLiked) {
    player->SetLike(12, true);
    player->SetLike(12, true);
    // Each entry ends with a comma, including the last, and liking the same number twice adds
    // nothing.
    EXPECT_EQ(player->likes(), "12,");
    EXPECT_TRUE(player->IsLike(12));
    // The text "12," contains "2,", so a plain substring search would wrongly find 2. Unliking 2
    // below must likewise leave 12 whole.
    EXPECT_FALSE(player->IsLike(2));
    player->SetLike(2, false);
    EXPECT_EQ(player->likes(), "12,");
    player->SetLike(12, false);
    EXPECT_EQ(player->likes(), "");
    player->SetLike(3, true);
    player->SetLike(12, true);
    EXPECT_EQ(Preferences::getString("NormalLike"), "3,12,");
}

TEST_F(PlayerTest, CostumesAreOwnedByEitherEntryAndWrittenAtOnce) {
    EXPECT_FALSE(player->IsBuySkinItem("suit_chef"));
    player->BuySkinItem("suit_chef", false);
    EXPECT_TRUE(player->IsBuySkinItem("suit_chef"));
    EXPECT_FALSE(Preferences::hasUnsavedChanges()) << "an owned costume is written at once";
    EXPECT_EQ(journal.starting("attribution Store_skin_"),
              (std::vector<std::string>{"attribution Store_skin_ Store_skin_='1'"}));

    // The text entry is judged by its length: three characters leave the costume unowned, four
    // make it owned.
    Preferences::setString("SkinItem_suit_diver", "abc");
    EXPECT_FALSE(player->IsBuySkinItem("suit_diver"));
    Preferences::setString("SkinItem_suit_diver", "abcd");
    EXPECT_TRUE(player->IsBuySkinItem("suit_diver"));

    // The answer is the count after the addition, so a caller need not read it again.
    EXPECT_EQ(player->AddCntAdSkinItem("suit_diver"), 1);
    EXPECT_EQ(player->AddCntAdSkinItem("suit_diver"), 2);
    EXPECT_EQ(player->GetCntAdSkinItem("suit_diver"), 2);
}

TEST_F(PlayerTest, EachCostumeHasItsFigureAndItsCeremony) {
    // Two empty skeletons are enough, because shared pointers compare by address and not by
    // content.
    player->SpySkeleton = std::make_shared<SkeletonData>();
    player->GirlSpySkeleton = std::make_shared<SkeletonData>();
    EXPECT_EQ(player->GetSpySkeleton("suit_maid"), player->GirlSpySkeleton);
    // IsGirlSpy follows the latest GetSpySkeleton call, so asking for a figure also changes this
    // state.
    EXPECT_TRUE(player->IsGirlSpy());
    EXPECT_EQ(player->GetSpySkeleton("suit_001"), player->SpySkeleton);
    EXPECT_FALSE(player->IsGirlSpy());

    EXPECT_EQ(Player::GetCeremonySkin("suit_001"), "happy");
    EXPECT_EQ(Player::GetCeremonySkin("suit_002"), "happy_002");
    // Every "suit" in the name becomes "happy", not just the first. The plain suit_001 is the
    // exception that loses its number.
    EXPECT_EQ(Player::GetCeremonySkin("suit_suit"), "happy_happy");
    EXPECT_EQ(player->GetCeremonySpy(), "happy");
}

TEST_F(PlayerTest, ACeremonyPlaysOnceThenIdlesAndALoopCeremonyPlaysItsLoopBetween) {
    // Each ceremony lasts 0.5 seconds, so an advance of 0.6 passes exactly one of them: the first
    // lands 0.1 into the loop, the second passes its end and reaches idle. Only the dino has a
    // loop animation.
    const auto figure = SkeletonData::parse("bone root\n"
                                            "animation happy_dino 0.5\nrotate root 0:0 0.5:0\n"
                                            "animation happy_dino_loop 0.5\nrotate root 0:0 0.5:0\n"
                                            "animation happy_chef 0.5\nrotate root 0:0 0.5:0\n"
                                            "animation idle 1\nrotate root 0:0 1:0\n",
                                            "test figure");
    ASSERT_TRUE(figure);
    SkeletonRenderer& view = Object::create("View").add<SkeletonRenderer>(figure);
    auto playing = [&] { return view.state()->current(0)->name(); };

    player->PlayCeremony("suit_dino", view, false);
    EXPECT_EQ(playing(), "happy_dino");
    view.advance(0.6f);
    EXPECT_EQ(playing(), "happy_dino_loop");
    view.advance(0.6f);
    EXPECT_EQ(playing(), "idle") << "the loop plays once when not looping";

    player->PlayCeremony("suit_chef", view, true);
    // At 1.2 seconds two plays of 0.5 are over. A costume without a loop animation must repeat its
    // ceremony, or idle would be seen here.
    view.advance(1.2f);
    EXPECT_EQ(playing(), "happy_chef");
}

TEST_F(PlayerTest, TheThumbnailMapAnswersBothWays) {
    EXPECT_EQ(player->GetThumbToSkinName("thum_pirate"), "suit_pirate");
    EXPECT_EQ(player->GetSkinNameToThumb("suit_pirate"), "thum_pirate");
    EXPECT_EQ(player->GetThumbToSkinName("thum_maid"), "suit_maid") << "the woman's costumes are in the one list";
    // An unknown name gets an empty answer and not an error.
    EXPECT_EQ(player->GetSkinNameToThumb("suit_none"), "");
}

} // namespace
} // namespace tw::testing
