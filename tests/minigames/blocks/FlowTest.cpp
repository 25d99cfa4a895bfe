/*
 * Runs the game flow around the board: starting and completing levels, stars, coins, locked packs,
 * stored progress, the result popup and the ads. Each test calls wake() to build the scene, and
 * most complete levels by setting the move count and sending the completion event, without playing
 * the board. Destroying the world and waking a new one stands for a restart, as the data folder
 * and the preferences outlast the world. References and pointers into the old scene end with it,
 * so wake() has to be called again before they are used.
 */
#include "minigames/blocks/Currency.h"
#include "minigames/blocks/GameManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Input.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Resources.h"
#include "engine/support/TempFolder.h"
#include "engine/ui/Canvas.h"
#include "services/vqAdsBase.h"

#include <gtest/gtest.h>

#include <memory>

namespace tw::Vel::Brambleslide {
namespace {

/// Solved in two moves: the upright block down, the key block out.
constexpr const char* kLevel = "t1;6;3;0;3;2;false;2;3;2;true;2;0;2;false;2;1;2;1;0;4;3";

/// Keeps what the result popup was opened with.
class ResultPopup final : public Popup {
public:
    // One entry for each showing, oldest first. complete() reads the last and then clears the
    // list.
    std::vector<minigame::PopupData> shown;

protected:
    // A showing without data is kept as an empty entry, so it still counts as one.
    void OnShowing(const minigame::PopupData* inData) override {
        shown.push_back(inData ? *inData : minigame::PopupData{});
    }
};

/// An interstitial that is ready but fails to show.
class FailingAds final : public vqAdsMediation {
public:
    // Reporting a loaded ad makes the flow go as far as trying to show it; the failure comes only
    // from ShowInterstitial.
    bool IsInterstitialAdLoaded() override { return true; }
    bool ShowInterstitial() override { return false; }
};

class BlocksFlowTest : public ::testing::Test {
protected:
    // Preferences are cleared first, so nothing from an earlier test counts as progress. The level
    // files have to be written before wake(), whose packs name them.
    BlocksFlowTest() {
        Time::setClock(clock);
        Time::reset();
        Input::reset();
        Preferences::deleteAll();
        std::string error;
        DataFolder::open(data.path(), &error);
        Resources::setSearchFolders(levels.path());
        for (int i = 1; i <= 3; ++i)
            files::write(levels.path() / ("level_" + std::to_string(i) + ".txt"), kLevel);
    }
    // The world goes first, while the data folder is still open. The temporary folders are members
    // and so outlast this body.
    ~BlocksFlowTest() override {
        world.reset();
        Resources::setSearchFolders();
        DataFolder::close();
        Preferences::deleteAll();
        Input::reset();
    }

    /// The scene's objects in the order the scene makes them: three packs of three levels, open, for 2 stars, and
    /// for 100 coins; a coin reward of 100 every two new levels.
    GameManager& wake() {
        Object& framework = Object::create("Framework");
        framework.add<GameEventManager>();
        framework.add<SaveManager>();
        framework.add<SoundManager>();
        Object& canvas = Object::create("Canvas");
        canvas.add<Canvas>();
        screens = &canvas.add<ScreenManager>();
        for (const char* id : {"main", "bundles", "pack_levels", "game"}) {
            RectTransform& rect = RectTransform::create(id, &canvas);
            auto& screen = rect.object().add<Screen>();
            screen.id = id;
            screens->screens.push_back(&screen);
        }
        popups = &canvas.add<PopupManager>();
        result = &RectTransform::create("Result", &canvas).object().add<ResultPopup>();
        popups->popupInfos = {{"game_complete", result}};
        popups->InitializePopups();
        // The wallet and the flow are made inactive and activated only when their lists are
        // filled, so whatever activation starts finds the currencies and packs in place. The
        // wallet comes first, then the flow that pays into it.
        Object& walletObject = Object::create("Wallet");
        walletObject.setActive(false);
        wallet = &walletObject.add<CurrencyManager>();
        wallet->currencyInfos = {{.id = "coins"}, {.id = "stars"}};
        Object& flow = Object::create("Flow");
        flow.setActive(false);
        auto& manager = flow.add<GameManager>();
        auto bundle = std::make_unique<BundleInfo>();
        for (const char* id : {"p1", "p2", "p3"}) {
            auto pack = std::make_unique<PackInfo>();
            pack->packId = id;
            // The three packs share the same three files, and these hold the same text, so each
            // level has a solution of two moves.
            for (int i = 1; i <= 3; ++i)
                pack->levelFiles.push_back("level_" + std::to_string(i) + ".txt");
            bundle->packInfos.push_back(std::move(pack));
        }
        bundle->packInfos[1]->unlockType = PackUnlockType::Stars;
        bundle->packInfos[1]->unlockAmount = 2;
        bundle->packInfos[2]->unlockType = PackUnlockType::Coins;
        bundle->packInfos[2]->unlockAmount = 100;
        manager.bundleInfos.push_back(std::move(bundle));
        manager.numLevelsForReward = 2;
        walletObject.setActive(true);
        flow.setActive(true);
        frame();
        return manager;
    }
    void frame() {
        clock->advance(0.02);
        world->frame(0.02f);
    }
    void wait(double seconds) {
        // 0.6 seconds take 30 frames; rounding in the sum can add one more.
        for (double t = 0; t < seconds; t += 0.02)
            frame();
    }
    PackInfo& pack(GameManager& manager, int index) {
        return *manager.bundleInfos.front()->packInfos[static_cast<std::size_t>(index)];
    }
    LevelData& level(GameManager& manager, int index, int packIndex = 0) {
        return *pack(manager, packIndex).LevelDatas()[static_cast<std::size_t>(index)];
    }
    /// Starts a level, counts the moves as made, and completes it; the result popup's data.
    minigame::PopupData complete(GameManager& manager, int index, int moves, int packIndex = 0) {
        EXPECT_TRUE(manager.StartLevel(pack(manager, packIndex), level(manager, index, packIndex)));
        // Set straight in the save record, which is where the flow reads the count when the event
        // arrives.
        manager.ActiveLevelSaveData()->movesMade = moves;
        if (auto* events = GameEventManager::Instance())
            events->SendEvent(GameEventManager::ActiveLevelCompletedEventId);
        // Gives the popup time to open, since its data is recorded only when it shows.
        wait(0.6);
        const minigame::PopupData shown = result->shown.empty() ? minigame::PopupData{} : result->shown.back();
        result->shown.clear();
        // Closed with a choice that leads nowhere, so that the screens stay as they are.
        const minigame::PopupData stay{std::string("stay")};
        result->Hide(false, &stay);
        wait(0.5);
        return shown;
    }
    // any_cast does not convert: an entry of another type throws, so these helpers also check the
    // type at each place of the result.
    static bool flag(const minigame::PopupData& r, std::size_t i) { return std::any_cast<bool>(r.at(i)); }
    static int number(const minigame::PopupData& r, std::size_t i) { return std::any_cast<int>(r.at(i)); }

    test::TempFolder data;
    test::TempFolder levels;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::unique_ptr<World> world = std::make_unique<World>();
    ScreenManager* screens = nullptr;
    PopupManager* popups = nullptr;
    ResultPopup* result = nullptr;
    CurrencyManager* wallet = nullptr;
};

TEST_F(BlocksFlowTest, TheStarIsEarnedOnceAndOnlyWithinTheSolutionsLength) {
    GameManager& manager = wake();
    const minigame::PopupData first = complete(manager, 0, 2);
    ASSERT_EQ(first.size(), GameManager::kResultSize);
    EXPECT_TRUE(flag(first, 0));
    EXPECT_FALSE(flag(first, 1));
    EXPECT_TRUE(flag(first, 2)) << "exactly the solution's length";
    EXPECT_EQ(number(first, 8), 2);
    const minigame::PopupData over = complete(manager, 1, 3);
    EXPECT_FALSE(flag(over, 2)) << "one move more";
    // One move is below the solution's two, yet the level was completed before: entry 0 turns
    // false, entry 1 true, and no second star is given.
    const minigame::PopupData replay = complete(manager, 0, 1);
    EXPECT_FALSE(flag(replay, 0));
    EXPECT_TRUE(flag(replay, 1));
    EXPECT_FALSE(flag(replay, 2)) << "a better replay earns nothing";
    EXPECT_EQ(wallet->GetAmount("stars"), 1);
    EXPECT_EQ(Preferences::getInt(GameManager::kStarsEarnedKey), 1);
    // Stays at 2 after the replay of the first level, so only new completions move it.
    EXPECT_EQ(Preferences::getInt(GameManager::kLastCompletedKey), 2);
    EXPECT_TRUE(manager.HasEarnedStar(level(manager, 0)));
    EXPECT_FALSE(manager.HasEarnedStar(level(manager, 1)));
}

TEST_F(BlocksFlowTest, NewCompletionsEarnCoinsAndReplaysNeither) {
    GameManager& manager = wake();
    complete(manager, 0, 5);
    EXPECT_EQ(wallet->GetAmount("coins"), 0);
    // The second new level fills the reward's count of two. The popup gets the 2, the wallet gets
    // 100 coins, and the manager's own count starts again at 0.
    const minigame::PopupData second = complete(manager, 1, 5);
    EXPECT_EQ(number(second, 4), 1);
    EXPECT_EQ(number(second, 5), 2) << "the count before its reset";
    EXPECT_EQ(wallet->GetAmount("coins"), 100);
    EXPECT_EQ(manager.NumLevelsCompleted(), 0);
    // An earlier level again: counted nowhere, and the pack's highest stays.
    const minigame::PopupData again = complete(manager, 0, 5);
    EXPECT_EQ(number(again, 4), 0);
    EXPECT_EQ(number(again, 5), 0);
    // Stages count from 0: the highest completed is 1, which opens level 2 of this pack. The
    // second pack has no completed level, so its level 2 stays locked.
    EXPECT_EQ(manager.GetLastCompleteStage(level(manager, 0)), 1);
    EXPECT_FALSE(manager.IsLevelLocked(level(manager, 2)));
    EXPECT_TRUE(manager.IsLevelLocked(level(manager, 2, 1)));
    EXPECT_TRUE(flag(complete(manager, 2, 5), 3)) << "the last of its pack";
}

TEST_F(BlocksFlowTest, PacksOpenByStarsOrForCoinsAndStayBought) {
    GameManager& manager = wake();
    EXPECT_TRUE(manager.IsPackLocked(pack(manager, 1)));
    EXPECT_TRUE(manager.IsPackLocked(pack(manager, 2)));
    complete(manager, 0, 2);
    EXPECT_TRUE(manager.IsPackLocked(pack(manager, 1)));
    complete(manager, 1, 2);
    EXPECT_FALSE(manager.IsPackLocked(pack(manager, 1))) << "two stars";
    // The two new levels have just brought 100 coins. Taking 50 leaves too few for the pack's
    // price of 100, and the refused purchase must leave those 50 alone.
    wallet->Give("coins", -50);
    EXPECT_FALSE(manager.TryUnlockPackWithCoins(pack(manager, 2)));
    EXPECT_EQ(wallet->GetAmount("coins"), 50);
    wallet->Give("coins", 50);
    EXPECT_TRUE(manager.TryUnlockPackWithCoins(pack(manager, 2)));
    EXPECT_EQ(wallet->GetAmount("coins"), 0);
    EXPECT_FALSE(manager.IsPackLocked(pack(manager, 2)));

    // Reset before the new world is made: assigning alone would build the new world while the old
    // one still exists.
    world.reset();
    world = std::make_unique<World>();
    GameManager& again = wake();
    // The wallet was emptied by the purchase, so the pack can only be open because the purchase
    // itself was stored.
    EXPECT_FALSE(again.IsPackLocked(pack(again, 2))) << "bought for good";
    EXPECT_EQ(wallet->GetAmount("stars"), 2);
}

TEST_F(BlocksFlowTest, ALevelResumesWhereItWasLeftUntilItsTextChanges) {
    GameManager& manager = wake();
    ASSERT_TRUE(manager.StartLevel(pack(manager, 0), level(manager, 0)));
    LevelSaveData& state = *manager.ActiveLevelSaveData();
    state.MoveBlock(1, {2, 2});
    // The same block twice in a row counts as one move, so these three calls make two moves.
    state.MoveBlock(1, {2, 1});
    state.MoveBlock(0, {1, 3});
    state.hintUsed = true;
    state.nextHintMoveIndex = 1;

    world.reset();
    world = std::make_unique<World>();
    GameManager& again = wake();
    ASSERT_TRUE(again.StartLevel(pack(again, 0), level(again, 0)));
    LevelSaveData& resumed = *again.ActiveLevelSaveData();
    EXPECT_EQ(resumed.blockPositions, (std::vector<Pos>{{1, 3}, {2, 1}, {2, 0}}));
    EXPECT_EQ(resumed.movesMade, 2);
    EXPECT_TRUE(resumed.hintUsed);
    EXPECT_EQ(resumed.nextHintMoveIndex, 1);
    int block = -1;
    Pos pos;
    // The undo list came back too: the last entry returns the key block to (0, 3) and the count to
    // 1.
    ASSERT_TRUE(resumed.UndoMove(block, pos));
    EXPECT_EQ(block, 0);
    EXPECT_EQ(pos, (Pos{0, 3}));
    EXPECT_EQ(resumed.movesMade, 1);

    world.reset();
    world = std::make_unique<World>();
    // Skipping the first two characters of kLevel drops its "t1", so the file differs from the old
    // one in the timestamp alone.
    files::write(levels.path() / "level_1.txt", std::string("t2") + (kLevel + 2));
    GameManager& changed = wake();
    ASSERT_TRUE(changed.StartLevel(pack(changed, 0), level(changed, 0)));
    EXPECT_EQ(changed.ActiveLevelSaveData()->movesMade, 0) << "a new version of the level starts afresh";
    EXPECT_EQ(changed.ActiveLevelSaveData()->timestamp, "t2");
}

TEST_F(BlocksFlowTest, AStoredStateThatDoesNotFitItsLevelIsDropped) {
    // Builds a stored state with the level's right timestamp and one move made. A count of 0
    // afterwards therefore shows that the state was dropped and not loaded.
    const auto state = [](const char* positions, int hintIndex, const char* undos) {
        return Json::parse(fmt::format(R"({{"timestamp":"t1","block_positions":{},"hint_used":false,)"
                                       R"("hint_index":{},"moves_made":1,"last_index":1,"undos":{}}})",
                                       positions, hintIndex, undos))
            .value();
    };
    // The level's own starting cells, for the cases where something other than the positions is
    // wrong.
    const char* const start = R"([{"x":0,"y":3},{"x":2,"y":3},{"x":2,"y":0}])";
    struct Case {
        const char* what;
        Json node;
    };
    // Each case breaks one rule. From column 5 a block of two would reach column 6; the key block
    // belongs to row 3, not 2; from column 1 it would cover (2, 3), where the upright block
    // stands; the solution has two moves, so a hint index of 3 is past its end; and the undo would
    // put the upright block on (2, 0), where the lying one begins.
    const Case cases[] = {
        {"one block short", state(R"([{"x":0,"y":3},{"x":2,"y":3}])", 0, "[]")},
        {"a block off the board", state(R"([{"x":5,"y":3},{"x":2,"y":3},{"x":2,"y":0}])", 0, "[]")},
        {"a block off its line", state(R"([{"x":0,"y":2},{"x":2,"y":3},{"x":2,"y":0}])", 0, "[]")},
        {"two blocks on one cell", state(R"([{"x":1,"y":3},{"x":2,"y":3},{"x":2,"y":0}])", 0, "[]")},
        {"a hint past the solution", state(start, 3, "[]")},
        {"an undo onto another block", state(start, 0, R"([{"i":1,"x":2,"y":0,"moves_made":0,"last_index":-1}])")},
    };
    for (const Case& c : cases) {
        world.reset();
        world = std::make_unique<World>();
        GameManager& manager = wake();
        // Starts from the manager's own record, so that only the added entry is out of the
        // ordinary.
        Json record = manager.Save();
        Json entry = Json::object();
        // The pack's id and the level's index in it, here the first level of p1.
        entry["id"] = "p1_0";
        entry["data"] = c.node;
        record["level_save_datas"].push(std::move(entry));
        manager.LoadSaveData(true, record);
        ASSERT_TRUE(manager.StartLevel(pack(manager, 0), level(manager, 0)));
        EXPECT_EQ(manager.ActiveLevelSaveData()->blockPositions, (std::vector<Pos>{{0, 3}, {2, 3}, {2, 0}})) << c.what;
        EXPECT_EQ(manager.ActiveLevelSaveData()->movesMade, 0) << c.what;
    }
}

TEST_F(BlocksFlowTest, TheResultPopupsChoiceLeadsOnAndClosingWithoutOneGoesToTheLevelList) {
    GameManager& manager = wake();
    screens->Show("pack_levels");
    complete(manager, 0, 2);
    // complete() closed the popup with a choice that leads nowhere, so the game screen is still
    // up, and the handler is now called directly.
    EXPECT_EQ(screens->CurrentScreenId(), "game");
    manager.OnLevelCompletePopupClosed(false, nullptr);
    EXPECT_EQ(screens->CurrentScreenId(), "pack_levels");
    complete(manager, 1, 2);
    // The level just completed has index 1, so the next one is index 2 of the same pack.
    const minigame::PopupData next{std::string("next_level")};
    manager.OnLevelCompletePopupClosed(false, &next);
    EXPECT_EQ(manager.ActiveLevelData(), &level(manager, 2));
}

TEST_F(BlocksFlowTest, AnInterstitialThatFailsToShowLiftsTheCoverAndShowsTheGame) {
    Object& ads = Object::create("Ads");
    // The ads exist before the scene wakes, so the manager can find them from its first frame.
    ads.add<FailingAds>();
    GameManager& manager = wake();
    Object& cover = Object::create("Cover");
    manager.blackScreen = &cover;
    for (int i = 0; i < 4; ++i) {
        // Back to the level list before each start, so each one enters the game screen anew.
        screens->Show("pack_levels");
        ASSERT_TRUE(manager.StartLevel(pack(manager, 0), level(manager, 0)));
    }
    EXPECT_FALSE(cover.activeSelf());
    EXPECT_EQ(screens->CurrentScreenId(), "game");
}

TEST_F(BlocksFlowTest, TheWalletTakesGiftsAsTextAndRefusesWhatItCannotRead) {
    wake();
    std::vector<std::string> errors;
    const int sink = log::addSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error)
            errors.emplace_back(line);
    });
    // The cases share one wallet and run in order: 0 + 25 = 25, then 25 - 5 = 20, and each refused
    // text after that has to leave the 20 as it is. A null in the last field means that no error
    // may be logged.
    const struct {
        const char* data;
        int coins;
        const char* says;
    } cases[] = {
        {" coins;25 ", 25, nullptr},
        {"coins;-5", 20, nullptr},
        {"coins", 20, "Data format incorrect: \"coins\", should be \"id;amount\""},
        {"coins;5;5", 20, "Data format incorrect"},
        {"coins;many", 20, "Amount must be an integer, given data: \"coins;many\""},
        {"gems;5", 20, "The given currencyId \"gems\" does not exist"},
    };
    for (const auto& c : cases) {
        errors.clear();
        wallet->Give(std::string(c.data));
        EXPECT_EQ(wallet->GetAmount("coins"), c.coins) << c.data;
        if (c.says) {
            ASSERT_EQ(errors.size(), 1u) << c.data;
            EXPECT_NE(errors.front().find(c.says), std::string::npos) << errors.front();
        } else {
            EXPECT_TRUE(errors.empty()) << c.data;
        }
    }
    log::removeSink(sink);
    // An unknown currency reads as 0 and was not created by the refused gift.
    EXPECT_EQ(wallet->GetAmount("gems"), 0);
    // 21 of 20 coins is refused without taking any, or the next line could not spend the full 20.
    EXPECT_FALSE(wallet->TrySpend("coins", 21));
    EXPECT_TRUE(wallet->TrySpend("coins", 20));
}

TEST_F(BlocksFlowTest, TheFirstVisitStampsTheAdClockAndReadsItBack) {
    GameManager& manager = wake();
    const double stamp = manager.LastAdTimestamp();
    EXPECT_EQ(stamp, static_cast<double>(Time::now().secondsSinceEpoch()) * 1000.0);
    world.reset();
    world = std::make_unique<World>();
    // An hour later a newly made stamp would differ by 3,600,000 milliseconds, so equal values
    // mean the stored one was read.
    clock->advance(3600);
    EXPECT_EQ(wake().LastAdTimestamp(), stamp);
}

} // namespace
} // namespace tw::Vel::Brambleslide
