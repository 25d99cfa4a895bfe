/*
 * Loads the mini-game's scene over a running world, starts a level and unloads it again, twenty
 * times in one world. Error lines from the framework and reported exceptions are gathered
 * throughout, and the list must be empty at the end. The save file has to be there after the world
 * is gone, while the manager's instance must vanish at each unload.
 */
#include "minigames/lines/Scene.h"
#include "minigames/lines/GameManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Input.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"
#include "engine/storage/Preferences.h"
#include "engine/support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace tw::WL::Wickerlace {
namespace {

/// The scene laid over another and taken away again, as the main game enters and leaves the mini-game: a level is
/// started each time, and nothing the scene made outlives it but its save.
TEST(LinesSceneTest, EntersAndLeavesTwentyTimesCleanly) {
    auto clock = std::make_shared<ManualClock>();
    Time::setClock(clock);
    Time::reset();
    Input::reset();
    Preferences::deleteAll();
    test::TempFolder data;
    std::string error;
    ASSERT_TRUE(DataFolder::open(data.path(), &error)) << error;
    std::vector<std::string> faults;
    const int sink = log::addSink([&](LogLevel level, std::string_view line) {
        // The framework's own complaints start with their class in brackets.
        if (level == LogLevel::Error && line.starts_with("["))
            faults.emplace_back(line);
    });
    // An exception that reaches the hook counts as a fault whatever its text, unlike log lines,
    // which are filtered by level and bracket.
    const int hook = log::addExceptionHook([&](std::string_view where, std::string_view what) {
        faults.push_back(std::string(where) + ": " + std::string(what));
    });
    addLinesScene();
    {
        // The world lives in this inner block, so the sink and the hook are still listening while
        // it is torn down.
        World world;
        const auto frame = [&] {
            clock->advance(0.02);
            world.frame(0.02f);
        };
        for (int visit = 0; visit < 20; ++visit) {
            const auto load = world.loadSceneAsync(kSceneName, true);
            // Loading runs over several frames; the limit of 200 turns a load that never ends into
            // a failure instead of a hang.
            for (int i = 0; i < 200 && !load->done; ++i)
                frame();
            ASSERT_TRUE(load->done);
            for (int i = 0; i < 10; ++i)
                frame();
            GameManagerWickerlace* game = GameManagerWickerlace::Instance();
            ASSERT_NE(game, nullptr);
            PackInfoWickerlace& pack = *game->BundleInfosWickerlace().front()->packInfos.front();
            // Visits alternate between the first two levels, so a visit also finds the save of a
            // different level than its own.
            ASSERT_TRUE(game->StartLevel(pack, *pack.LevelDatas()[static_cast<std::size_t>(visit % 2)]));
            frame();
            world.unloadScene(kSceneName);
            // The instance is checked one frame after the unload, which gives the scene's objects
            // time to be destroyed.
            frame();
            EXPECT_FALSE(GameManagerWickerlace::Exists());
        }
    }
    log::removeSink(sink);
    log::removeExceptionHook(hook);
    EXPECT_TRUE(faults.empty()) << (faults.empty() ? "" : faults.front());
    // The path is asked for before the data folder is closed, since it is looked up through that
    // folder.
    EXPECT_TRUE(files::exists(*DataFolder::file(SaveManagerWickerlace::kFileName)));
    DataFolder::close();
    Preferences::deleteAll();
}

} // namespace
} // namespace tw::WL::Wickerlace
