/*
 * Tests saving through real files in a temporary data folder. Saveables register with the
 * SaveManager, which asks each for its Json and writes it to a file named after its id, on request
 * or at an interval. The fixture opens the folder before a test and steps time by hand, and the
 * checks read the files back from disk.
 */
#include "minigames/common/Vel.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/host/Application.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"
#include "engine/support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace tw::Vel {
namespace {

// Throws from Save, to show that one saveable's failure does not keep the others from being
// written.
class Failing final : public ISaveable {
public:
    std::string SaveId() const override { return "broken"; }
    Json Save() override { throw std::runtime_error("no node"); }
};

class Progress final : public SaveableObject {
public:
    int level = 0;
    std::string SaveId() const override { return "progress"; }
    int SaveVersion() const override { return 1; }
    Json Save() override {
        Json node = Json::object();
        node["level"] = level;
        return node;
    }
};

class VelTest : public ::testing::Test {
protected:
    VelTest() {
        Time::setClock(clock);
        Time::reset();
        std::string error;
        DataFolder::open(data.path(), &error);
    }
    ~VelTest() override {
        // The world goes first, while the data folder is still open, so that anything its objects
        // do on their way out still finds it. As a plain member it would outlast the close.
        world.reset();
        DataFolder::close();
    }
    files::Path file(const char* id) const { return data.path() / "SaveFiles" / (std::string(id) + ".json"); }
    void frame(float seconds = 0.1f) {
        clock->advance(seconds);
        world->frame(seconds);
    }

    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    test::TempFolder data;
    std::unique_ptr<World> world = std::make_unique<World>();
};

TEST_F(VelTest, EachSaveableHasItsFileAndAFailingOneIsSkipped) {
    Object& framework = Object::create("Framework");
    auto& saves = framework.add<SaveManager>();
    // The test never registers this one, yet its file is written by the save below.
    auto& sounds = framework.add<SoundManager>();
    EXPECT_TRUE(sounds.IsMusicOn && sounds.IsSoundEffectsOn) << "without a file both switches start on";
    Failing broken;
    saves.Register(broken);
    sounds.IsMusicOn = false;
    saves.Save();
    EXPECT_EQ(files::read(file("sound_manager")), R"({"is_music_on":false,"is_sound_effects_on":true})");
    EXPECT_FALSE(files::exists(file("broken")));

    saves.enableEncryption = true;
    saves.Save();
    const auto scrambled = files::read(file("sound_manager"));
    ASSERT_TRUE(scrambled);
    EXPECT_EQ(scrambled->find("is_music_on"), std::string::npos);
    // The text on disk no longer shows the key, but loading through the manager gives back the
    // value saved.
    EXPECT_EQ(saves.LoadSave(sounds)["is_music_on"], Json(false));
    // The manager lives until the fixture ends, longer than this local, and would otherwise be
    // left with a reference to a dead object.
    saves.Unregister(broken);
}

TEST_F(VelTest, APositiveIntervalSavesPeriodically) {
    Object& framework = Object::create("Framework");
    auto& saves = framework.add<SaveManager>();
    saves.saveInterval = 1;
    framework.add<SoundManager>();
    frame();
    EXPECT_FALSE(files::exists(file("sound_manager")));
    // Twelve frames of 0.1 make 1.2 seconds, past the interval of 1 with some room for rounding;
    // the first frame alone is too early.
    for (int i = 0; i < 11; ++i)
        frame();
    EXPECT_TRUE(files::exists(file("sound_manager")));
}

TEST_F(VelTest, APlainSaveableLeavesWithItsLastFileAndSaveDataCanBeDeleted) {
    Object& framework = Object::create("Framework");
    auto& saves = framework.add<SaveManager>();
    Progress progress;
    progress.Register();
    progress.level = 4;
    // Writes level 4 and then unregisters, so the later change to 5 never reaches the file.
    progress.Destroy();
    EXPECT_EQ(files::read(file("progress")), R"({"level":4})") << "leaving writes the file one last time";
    progress.level = 5;
    saves.Save();
    EXPECT_EQ(files::read(file("progress")), R"({"level":4})") << "and then it is no longer saved";

    progress.Register();
    saves.Save();
    saves.DeleteSaveData();
    EXPECT_FALSE(files::exists(data.path() / "SaveFiles"));
    EXPECT_FALSE(Application::takeQuitRequest());
    // The whole folder was deleted, so this save has to create it again.
    saves.Save();
    EXPECT_TRUE(files::exists(file("progress"))) << "the saveables stay registered";

    Application::reset();
    // Passing true also asks the application to quit and holds back later saves, so the deleted
    // data does not return while it is closing.
    saves.DeleteSaveData(true);
    EXPECT_TRUE(Application::takeQuitRequest());
    saves.Save();
    EXPECT_FALSE(files::exists(data.path() / "SaveFiles")) << "nothing writes its file again before the end";
    // The application state is static and would carry over into the next test.
    Application::reset();
}

} // namespace
} // namespace tw::Vel
