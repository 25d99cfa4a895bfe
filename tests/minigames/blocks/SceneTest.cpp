/*
 * Runs the whole block puzzle scene headless, on a hand-driven clock and a temporary data folder,
 * and checks what a player would see. The fixture registers the scene, enter() loads it over
 * several frames, and the tests then press buttons or call the managers and let frames pass so
 * that transitions finish before anything is read. Objects are reached by their path in the scene,
 * so renaming one breaks the tests that name it. Errors and exceptions raised on the way gather in
 * one list, which some tests require to be empty at the end.
 */
#include "minigames/blocks/Scene.h"
#include "minigames/blocks/Screens.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Input.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "engine/support/TempFolder.h"
#include "engine/ui/Selectable.h"
#include "services/vqLangMng.h"

#include <gtest/gtest.h>

#include <memory>

namespace tw::Vel::Brambleslide {
namespace {

/// The game's scene as the main game enters it, on a data folder of its own; every complaint of the framework is
/// kept.
class BlocksSceneTest : public ::testing::Test {
protected:
    BlocksSceneTest() {
        Time::setClock(clock);
        Time::reset();
        Input::reset();
        Preferences::deleteAll();
        std::string error;
        DataFolder::open(data.path(), &error);
        // Only error lines that open with a bracket count as faults; the exception hook below adds
        // every exception it is told of, with the place it came from.
        sink = log::addSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error && line.starts_with("["))
                faults.emplace_back(line);
        });
        hook = log::addExceptionHook([this](std::string_view where, std::string_view what) {
            faults.push_back(std::string(where) + ": " + std::string(what));
        });
        addBlocksScene();
    }
    ~BlocksSceneTest() override {
        // The world goes first, while the data folder is open and the listeners still have a list
        // to write to. Left to the members' own destruction, it would outlive that list, because
        // faults is declared after it.
        world.reset();
        log::removeSink(sink);
        log::removeExceptionHook(hook);
        DataFolder::close();
        Preferences::deleteAll();
        Input::reset();
    }
    void frame() {
        // The clock and the world step by the same 0.02 seconds, so code that reads the time and
        // code that is handed the frame length agree.
        clock->advance(0.02);
        world->frame(0.02f);
    }
    void wait(double seconds) {
        for (double t = 0; t < seconds; t += 0.02)
            frame();
    }
    void enter() {
        // The main game's texts, which the scene's labels and its catalogue's names are looked up in.
        Object::create("vqLangMng").add<vqLangMng>();
        // Loading needs frames to make progress, so it is pumped here, for at most 200 frames or 4
        // seconds of game time. The assertion after it ends only this helper, not the test that
        // called it.
        const auto load = world->loadSceneAsync(kSceneName, true);
        for (int i = 0; i < 200 && !load->done; ++i)
            frame();
        ASSERT_TRUE(load->done);
        wait(0.5);
    }
    /// An object by its path from a root object.
    Object* at(std::string_view path) const {
        // Everything before the first slash names the root and the rest is searched below it. A
        // path without a slash is the root itself, and a missing root gives null.
        const std::size_t slash = path.find('/');
        Object* root = world->find(path.substr(0, slash));
        return root && slash != std::string_view::npos ? root->find(path.substr(slash + 1)) : root;
    }
    template <typename T>
    T& find(std::string_view path) {
        // The path must lead to an object that holds a T. The expectations put the path into the
        // report, since the result is a reference and cannot say that nothing was found.
        Object* object = at(path);
        EXPECT_NE(object, nullptr) << path;
        T* component = object ? object->get<T>() : nullptr;
        EXPECT_NE(component, nullptr) << path;
        return *component;
    }
    void click(std::string_view path) {
        find<Button>(path).onClick();
        wait(0.5);
    }
    Object* packRow(std::string_view id) {
        // Inactive rows are skipped even when their name fits, so a result is a row the list is
        // showing now. The tests look a row up again for each use instead of keeping the pointer.
        for (Object* row : find<BundleScreen>("BrambleslideCanvas/BundleScreen").packListContainer->object().children())
            if (row->activeSelf() && row->name() == "Pack_" + std::string(id))
                return row;
        return nullptr;
    }

    test::TempFolder data;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::unique_ptr<World> world = std::make_unique<World>();
    std::vector<std::string> faults;
    int sink = 0;
    int hook = 0;
};

TEST_F(BlocksSceneTest, EntersAndLeavesTwentyTimesCleanly) {
    for (int visit = 0; visit < 20; ++visit) {
        enter();
        GameManager* game = GameManager::Instance();
        ASSERT_NE(game, nullptr);
        PackInfo& pack = *game->BundleInfos().front()->packInfos.front();
        // Visits alternate between the first two levels of the first pack, so each unload happens
        // with a level in play.
        ASSERT_TRUE(game->StartLevel(pack, *pack.LevelDatas()[static_cast<std::size_t>(visit % 2)]));
        frame();
        world->unloadScene(kSceneName);
        frame();
        EXPECT_FALSE(GameManager::Exists());
    }
    EXPECT_TRUE(faults.empty()) << (faults.empty() ? "" : faults.front());
}

TEST_F(BlocksSceneTest, ACoinPackIsBoughtOnlyWithEnoughCoinsAndThenOpens) {
    enter();
    CurrencyManager& wallet = *CurrencyManager::Instance();
    ScreenManager& screens = *ScreenManager::Instance();
    // The pack costs 100, so 50 coins must lead to the refusal popup and leave the wallet
    // untouched.
    wallet.Give("coins", 50);
    screens.Show("bundles");
    wait(0.5);
    ASSERT_NE(packRow("pack03"), nullptr);
    packRow("pack03")->get<PackListItem>()->OnButtonClicked();
    wait(0.5);
    EXPECT_EQ(find<Text>("BrambleslideCanvas/PurchasePackPopup/Panel/Body/Message").text,
              "Unlock pack Bramble garden - Garden gate for:");
    EXPECT_EQ(find<Text>("BrambleslideCanvas/PurchasePackPopup/Panel/Body/Price/Amount").text, "x 100");
    click("BrambleslideCanvas/PurchasePackPopup/Panel/Body/BtnUnlock");
    EXPECT_TRUE(at("BrambleslideCanvas/NotEnoughCoinsPopup")->activeInHierarchy());
    EXPECT_EQ(wallet.GetAmount("coins"), 50);
    click("BrambleslideCanvas/NotEnoughCoinsPopup/Panel/Body/BtnOk");

    // The 50 coins kept plus 250 make 300; the price of 100 leaves the 200 expected in the wallet
    // and in the top bar.
    wallet.Give("coins", 250);
    packRow("pack03")->get<PackListItem>()->OnButtonClicked();
    wait(0.5);
    click("BrambleslideCanvas/PurchasePackPopup/Panel/Body/BtnUnlock");
    EXPECT_EQ(wallet.GetAmount("coins"), 200);
    EXPECT_EQ(screens.CurrentScreenId(), "pack_levels");
    EXPECT_EQ(find<LevelListScreen>("BrambleslideCanvas/LevelListScreen").CurrentPack()->packId, "pack03")
        << "the list shows the pack that was picked";
    EXPECT_EQ(find<Text>("BrambleslideCanvas/TopBar/Coins/Count").text, "200");
    screens.Back();
    wait(0.5);
    EXPECT_FALSE(packRow("pack03")->get<PackListItem>()->lockedContainer->activeSelf());
    // A stars pack asks for stars, and buys nothing.
    packRow("pack02")->get<PackListItem>()->OnButtonClicked();
    wait(0.5);
    EXPECT_TRUE(at("BrambleslideCanvas/NotEnoughStarsPopup")->activeInHierarchy());
    EXPECT_EQ(wallet.GetAmount("coins"), 200);
    EXPECT_TRUE(faults.empty()) << (faults.empty() ? "" : faults.front());
}

TEST_F(BlocksSceneTest, CoinsFlyInAndTheCounterClimbsByEachCoinsShare) {
    enter();
    CurrencyManager& wallet = *CurrencyManager::Instance();
    wallet.Give("coins", 130);
    // A replay's result: the popup shows, and no coins of its own fly.
    const minigame::PopupData replay{false, false, false, false, 0, 0, 10, 100, 2};
    PopupManager::Instance()->Show("game_complete", &replay);
    wait(0.5);
    auto& flight = find<CoinAnimationController>("BrambleslideCanvas/LevelCompletePopup/CoinFlight");
    flight.amountPerCoin = 30;
    std::vector<std::pair<int, int>> landings;
    std::vector<std::string> counter;
    Text& count = find<Text>("BrambleslideCanvas/TopBar/Coins/Count");
    // The wallet already holds all 130 coins, and the flight only replays the last 100 on the
    // counter. Those 100 are split evenly over 4 coins, 25 each and not the 30 set above, so the
    // counter starts from 30 and goes through 55, 80 and 105 to 130.
    flight.Play(*at("BrambleslideCanvas/LevelCompletePopup/Panel/Body/Reward/RewardCoin"), 100,
                [&](int landed, int coins) {
                    landings.emplace_back(landed, coins);
                    counter.push_back(count.text);
                });
    frame();
    EXPECT_EQ(flight.CoinsInFlight(), 4) << "100 coins of 30 each, rounded up";
    wait(3);
    // This has to stop the test on a wrong count, because the counter texts are indexed below.
    ASSERT_EQ(landings.size(), 4u);
    EXPECT_EQ(landings.back(), (std::pair{4, 4}));
    EXPECT_EQ(flight.CoinsInFlight(), 0);
    // The callback runs before the counter moves: each value is the one the landing before it left.
    EXPECT_EQ(counter[1], "55");
    EXPECT_EQ(counter[2], "80");
    EXPECT_EQ(counter[3], "105");
    EXPECT_EQ(count.text, "130");
}

TEST_F(BlocksSceneTest, TheTopBarNamesTheLevelPlayedAndForgetsItOnLeaving) {
    enter();
    GameManager& game = *GameManager::Instance();
    ScreenManager& screens = *ScreenManager::Instance();
    auto& back = find<CanvasGroup>("BrambleslideCanvas/TopBar/BackHolder");
    EXPECT_EQ(back.alpha, 0) << "no way back from the home screen";
    screens.Show("pack_levels");
    wait(1);
    EXPECT_EQ(back.alpha, 1);
    PackInfo& pack = *game.BundleInfos().front()->packInfos.front();
    // The index counts from 0 and the header from 1, hence index 6 and "LEVEL 7".
    ASSERT_TRUE(game.StartLevel(pack, *pack.LevelDatas()[6]));
    wait(1);
    Text& header = find<Text>("BrambleslideCanvas/TopBar/Header");
    EXPECT_EQ(header.text, "LEVEL 7");
    screens.Back();
    wait(1);
    EXPECT_EQ(header.text, "");
    screens.Home();
    wait(1);
    EXPECT_EQ(back.alpha, 0);
}

} // namespace
} // namespace tw::Vel::Brambleslide

namespace tw::Vel::Brambleslide {
namespace {

TEST(BlocksLevelListTest, OpensWithTheRowOfTheNextLevelSecondFromTheTop) {
    // A position of 1 is the top of the list and 0 the bottom. Content of 1243 in a view of 830
    // leaves 413 to scroll, so level 8, moved down by 169, gives 1 - 169/413. Level 24 ends at the
    // bottom, and content shorter than the view, 600 against 830, stays at the top.
    const struct {
        int level;
        float content, view, position;
    } cases[] = {
        {0, 1243, 830, 1}, {7, 1243, 830, 1}, {8, 1243, 830, 1 - 169.0f / 413}, {24, 1243, 830, 0}, {12, 600, 830, 1},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(LevelListScreen::ScrollPosition(c.level, c.content, c.view), c.position) << c.level;
}

} // namespace
} // namespace tw::Vel::Brambleslide
