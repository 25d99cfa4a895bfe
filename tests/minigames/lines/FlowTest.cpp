/*
 * Runs the game flow from level start to result popup and checks stars, hint gifts, locks, saved
 * progress and screen changes. The fixture writes three level files into a temporary folder, and
 * wake() then assembles the managers, screens, popup and two packs in code. Completions are sent
 * as events with a chosen move count, so no board has to be drawn. What the flow decided is read
 * from three places: the manager's queries, the stored preferences and the data handed to the
 * result popup. Tests that need a changed file or an ads object prepare it before calling wake().
 */
#include "minigames/lines/GameManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Input.h"
#include "engine/scene/Templates.h"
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

namespace tw::WL::Wickerlace {
namespace {

/// A level of three lines on a 3 x 3 board.
constexpr const char* kLevel = R"({"rows":3,"cols":3,"cells":[[0,0,0],[0,0,0],[0,0,0]],)"
                               R"("line_coords":[[0,0,0,1,0,2],[1,0,1,1,1,2],[2,0,2,1,2,2]]})";

/// Keeps what the result popup was opened with.
class ResultPopup final : public PopupWickerlace {
public:
    std::vector<minigame::PopupData> shown;

protected:
    // Copies the data, so tests can look at it after the popup has closed. A popup opened without
    // data adds an empty entry, which keeps one entry per opening.
    void OnShowing(const minigame::PopupData* inData) override {
        shown.push_back(inData ? *inData : minigame::PopupData{});
    }
};

/// An interstitial that is ready but fails to show.
class FailingAds final : public vqAdsMediation {
public:
    bool IsInterstitialAdLoaded() override { return true; }
    // Ready but refusing is the case in which the flow has to go on by itself, since no
    // advertisement takes over the screen.
    bool ShowInterstitial() override { return false; }
};

class FlowTest : public ::testing::Test {
protected:
    FlowTest() {
        Time::setClock(clock);
        Time::reset();
        Input::reset();
        // Preferences and the search folder are shared by the whole process, so they are cleared
        // or set here before a world exists.
        Preferences::deleteAll();
        std::string error;
        DataFolder::open(data.path(), &error);
        Resources::setSearchFolders(levels.path());
        // The three files differ in their id line, L1 to L3, and share one board. The second ends
        // that line with a carriage return and a line feed, which the id must not keep.
        for (int i = 1; i <= 3; ++i)
            files::write(levels.path() / ("level_" + std::to_string(i) + ".txt"),
                         "L" + std::to_string(i) + (i == 2 ? "\r\n" : "\n") + kLevel);
    }
    ~FlowTest() override {
        // The world goes first, while the data folder and preferences its managers work with are
        // still there. The lines after it put the process-wide settings back for the next test.
        world.reset();
        Resources::setSearchFolders();
        DataFolder::close();
        Preferences::deleteAll();
        Input::reset();
    }

    /// The scene's objects in the order the scene makes them, the flow woken last with its catalogue.
    GameManagerWickerlace& wake() {
        Object& framework = Object::create("Framework");
        framework.add<GameEventManagerWickerlace>();
        framework.add<SaveManagerWickerlace>();
        framework.add<SoundManagerWickerlace>();
        Object& canvas = Object::create("Canvas");
        canvas.add<Canvas>();
        screens = &canvas.add<ScreenManagerWickerlace>();
        // The ids are the names by which the tests and the flow ask for a screen; the screens are
        // listed in the manager before the flow wakes.
        for (const char* id : {"main", "pack_levels", "game"}) {
            RectTransform& rect = RectTransform::create(id, &canvas);
            auto& screen = rect.object().add<ScreenWickerlace>();
            screen.id = id;
            screens->screens.push_back(&screen);
        }
        popups = &canvas.add<PopupManagerWickerlace>();
        result = &RectTransform::create("Result", &canvas).object().add<ResultPopup>();
        popups->popupInfos = {{"game_complete", result}};
        popups->InitializePopups();
        Object& flow = Object::create("Flow");
        // The object is inactive while the component is added and filled, so the packs and the
        // gift interval are in place when it wakes.
        flow.setActive(false);
        auto& manager = flow.add<GameManagerWickerlace>();
        auto bundle = std::make_unique<BundleInfoWickerlace>();
        // Both packs name the same three files, so they differ just in their id and their lock.
        for (const char* id : {"p1", "p2"}) {
            auto pack = std::make_unique<PackInfoWickerlace>();
            pack->packId = id;
            for (int i = 1; i <= 3; ++i)
                pack->levelFiles.push_back("level_" + std::to_string(i) + ".txt");
            bundle->packInfos.push_back(std::move(pack));
        }
        // The second pack opens at two stars, which the first pack's first two levels can supply.
        bundle->packInfos[1]->unlockType = PackUnlockType::Stars;
        bundle->packInfos[1]->unlockStarsAmount = 2;
        manager.bundleInfos.push_back(std::move(bundle));
        // With an interval of 2, completing level number 2 for the first time brings a gift.
        manager.numLevelsForGift = 2;
        flow.setActive(true);
        frame();
        return manager;
    }
    void frame() {
        clock->advance(0.02);
        world->frame(0.02f);
    }
    PackInfoWickerlace& pack(GameManagerWickerlace& manager, int index) {
        return *manager.bundleInfos.front()->packInfos[static_cast<std::size_t>(index)];
    }
    LevelDataWickerlace& level(GameManagerWickerlace& manager, int index) {
        return *pack(manager, 0).LevelDatas()[static_cast<std::size_t>(index)];
    }
    /// Starts the level and completes it in that many moves.
    void complete(GameManagerWickerlace& manager, int index, int moves) {
        // A failing ASSERT leaves this helper, not the calling test, so the test goes on after a
        // start that failed.
        ASSERT_TRUE(manager.StartLevel(pack(manager, 0), level(manager, index)));
        GameEventManagerWickerlace::Instance()->SendEvent(GameEventManagerWickerlace::kActiveLevelCompleted, {moves});
        frame();
        result->Hide(false);
        // Thirty frames of 0.02 make 0.6 seconds, time for the popup to finish closing before the
        // next level starts.
        for (int i = 0; i < 30; ++i)
            frame();
    }
    template <typename T>
    T element(std::size_t index) const {
        // Reads the latest opening. The type must match the stored one exactly: std::any_cast
        // throws when a bool is asked for as an int.
        return std::any_cast<T>(result->shown.back().at(index));
    }

    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    test::TempFolder data;
    test::TempFolder levels;
    std::unique_ptr<World> world = std::make_unique<World>();
    ScreenManagerWickerlace* screens = nullptr;
    PopupManagerWickerlace* popups = nullptr;
    ResultPopup* result = nullptr;
};

TEST_F(FlowTest, StarsGiftsAndLocksFollowTheCompletions) {
    GameManagerWickerlace& manager = wake();
    EXPECT_EQ(manager.HintAmountWickerlace(), 5) << "the first start's hints";
    EXPECT_FALSE(manager.IsLevelLocked(level(manager, 0)));
    EXPECT_TRUE(manager.IsLevelLocked(level(manager, 1)));
    EXPECT_TRUE(manager.IsPackLocked(pack(manager, 1)));

    // Three moves for three lines earn the star; the next completion, with four moves, does not.
    complete(manager, 0, 3);
    EXPECT_TRUE(manager.HasEarnedStar(level(manager, 0)));
    EXPECT_EQ(Preferences::getInt(GameManagerWickerlace::kStarsEarnedKey), 1);
    EXPECT_EQ(Preferences::getInt(GameManagerWickerlace::kLastCompletedKey), 1);
    // Last of pack, moves, lines, star, had it, new, gift, completed before, number, levels a gift.
    EXPECT_FALSE(element<bool>(0));
    EXPECT_EQ(element<int>(1), 3);
    EXPECT_EQ(element<int>(2), 3);
    EXPECT_TRUE(element<bool>(3));
    EXPECT_FALSE(element<bool>(4));
    EXPECT_TRUE(element<bool>(5));
    EXPECT_FALSE(element<bool>(6));
    EXPECT_EQ(element<int>(7), 0);
    EXPECT_EQ(element<int>(8), 1);
    EXPECT_EQ(element<int>(9), 2);
    EXPECT_FALSE(manager.IsLevelLocked(level(manager, 1)));
    EXPECT_TRUE(manager.IsLevelLocked(level(manager, 2)));

    complete(manager, 1, 4);
    EXPECT_TRUE(manager.IsLevelCompleted(level(manager, 1)));
    EXPECT_FALSE(manager.HasEarnedStar(level(manager, 1)));
    EXPECT_TRUE(element<bool>(6)) << "level 2 of two a gift gives a hint";
    EXPECT_EQ(manager.HintAmountWickerlace(), 6);
    // One star has been earned so far and the second pack asks for two.
    EXPECT_TRUE(manager.IsPackLocked(pack(manager, 1)));

    // A replay in two moves adds the star missing from the first try, but neither a new completion
    // nor a second gift.
    complete(manager, 1, 2);
    EXPECT_TRUE(manager.HasEarnedStar(level(manager, 1)));
    EXPECT_FALSE(element<bool>(5)) << "a replay is no new completion";
    EXPECT_FALSE(element<bool>(6));
    EXPECT_EQ(manager.HintAmountWickerlace(), 6);
    complete(manager, 1, 1);
    EXPECT_EQ(Preferences::getInt(GameManagerWickerlace::kStarsEarnedKey), 2) << "a star counts once";
    EXPECT_EQ(manager.StarAmountWickerlace(), 2);
    EXPECT_FALSE(manager.IsPackLocked(pack(manager, 1)));
    // The replays leave this value at 2, as it was after the second level's first completion.
    EXPECT_EQ(Preferences::getInt(GameManagerWickerlace::kLastCompletedKey), 2);
}

TEST_F(FlowTest, TheRecordKeepsProgressAndBoardsAndDropsWhatDoesNotFit) {
    {
        GameManagerWickerlace& manager = wake();
        complete(manager, 0, 3);
        complete(manager, 1, 9);
        ASSERT_TRUE(manager.StartLevel(pack(manager, 0), level(manager, 2)));
        const Json record = manager.Save();
        // The text is a run of pairs, level index then star: 0_1 is level 0 with its star, 1_0 is
        // level 1 completed without one, as nine moves are too many for three lines.
        EXPECT_EQ(minigame::utilities::ConvertToJsonString(record["level_statuses"]),
                  R"([{"pack_id":"p1","level_statuses":"0_1_1_0"}])");
        // This index counts from 0, so two completed levels give 1, while the preference for the
        // last completed level holds 2.
        EXPECT_EQ(minigame::utilities::ConvertToJsonString(record["last_completed"]),
                  R"([{"pack_id":"p1","last_completed_level":1}])");
        EXPECT_EQ(record["level_save_datas"][0]["id"].asString(), "L3");
    }
    // The file is edited between two worlds: the first is gone and cannot write over the edit, and
    // the second finds it when it starts.
    world.reset();
    // The saved boards: one of another size, one whose id repeats with blanks around it, one that fits.
    const auto file = *DataFolder::file(SaveManagerWickerlace::kFileName);
    auto saved = Json::parse(*files::read(file));
    ASSERT_TRUE(saved);
    Json& boards = (*saved)["wickerlace"]["level_save_datas"];
    // The line ends at 5_5, outside the 3 x 3 board of level L2.
    Json wrong = Json::parse(R"({"placed_line_segments":[[0,0,5,5]],"num_moves":1,"hints":[],"id":"L2"})").value();
    // In the raw string the \r stays a JSON escape, and parsing turns it into a carriage return.
    // Trimmed, the id equals L3. The count of 7 shows which record won: the first has 0.
    Json twin = Json::parse(R"({"placed_line_segments":[],"num_moves":7,"hints":[],"id":" L3\r"})").value();
    boards.push(wrong);
    boards.push(twin);
    files::write(file, minigame::utilities::ConvertToJsonString(*saved));

    world = std::make_unique<World>();
    GameManagerWickerlace& again = wake();
    EXPECT_TRUE(again.HasEarnedStar(level(again, 0)));
    EXPECT_TRUE(again.IsLevelCompleted(level(again, 1)));
    EXPECT_EQ(again.StarAmountWickerlace(), 1);
    ASSERT_NE(again.SaveRecordOf("L3"), nullptr);
    EXPECT_EQ(again.SaveRecordOf("L3")->numMoves, 0) << "the repeated id is dropped";
    EXPECT_EQ(again.SaveRecordOf("L2"), nullptr) << "a board that does not fit its level is dropped";
    EXPECT_EQ(level(again, 1).Id(), "L2") << "the id loses the carriage return of its line";
}

TEST_F(FlowTest, ResultClosedByTheBackKeyGoesBackToTheLevelList) {
    GameManagerWickerlace& manager = wake();
    screens->Show("pack_levels");
    ASSERT_TRUE(manager.StartLevel(pack(manager, 0), level(manager, 0)));
    EXPECT_EQ(screens->CurrentScreenId(), "game");
    // Calls the popup's close handler directly, with the first argument true and no data, as no
    // popup was opened here.
    manager.OnLevelCompletePopupClosed(true, nullptr);
    EXPECT_EQ(screens->CurrentScreenId(), "pack_levels");
}

TEST_F(FlowTest, AnInterstitialThatFailsToShowLiftsTheCoverAndShowsTheGame) {
    // The ads object exists before the flow wakes, so the flow has it from the first start on.
    Object& ads = Object::create("Ads");
    ads.add<FailingAds>();
    GameManagerWickerlace& manager = wake();
    Object& cover = Object::create("Cover");
    manager.blackScreen = &cover;
    // With the defaults an interstitial is tried at the fourth start of a visit.
    for (int i = 0; i < 4; ++i) {
        screens->Show("pack_levels");
        // The failed advertisement does not make the start fail: the fourth call must return true
        // like the three before it.
        ASSERT_TRUE(manager.StartLevel(pack(manager, 0), level(manager, 0)));
    }
    EXPECT_FALSE(cover.activeSelf());
    EXPECT_EQ(screens->CurrentScreenId(), "game");
}

TEST_F(FlowTest, ADamagedLevelCannotBeStarted) {
    // The JSON breaks off after the row count. The file is replaced before the flow wakes, so the
    // good version is never the one read.
    files::write(levels.path() / "level_3.txt", "L3\n{\"rows\":2");
    GameManagerWickerlace& manager = wake();
    EXPECT_FALSE(manager.StartLevel(pack(manager, 0), level(manager, 2)));
    // The refused start leaves no active level behind, and the next line shows that a sound level
    // of the same pack still starts.
    EXPECT_EQ(manager.ActiveLevelDataWickerlace(), nullptr);
    EXPECT_TRUE(manager.StartLevel(pack(manager, 0), level(manager, 0)));
}

} // namespace
} // namespace tw::WL::Wickerlace
