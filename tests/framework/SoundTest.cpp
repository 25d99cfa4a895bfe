/*
 * Checks the sound facade with three backends: a recorder, the engine's own manager and the
 * Android plug-in behind a fake runtime. GameSnd keeps the on and off switches and the current
 * track, and passes on to the backend only what should be heard. The backend, the clock, the
 * preferences and the SDK are global, so each test sets up what it uses. A play that makes no
 * sound answers -1.
 */
#include "framework/GameSnd.h"

#include "engine/core/Time.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/sdk/AndroidBridge.h"
#include "engine/sdk/Sdk.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Settings.h"

#include <gtest/gtest.h>

#include <memory>

namespace tw {
namespace {

/// A backend that writes down what the facade asks of it.
class Recorder final : public zSoundMng {
public:
    explicit Recorder(std::vector<std::string>& journal) : m_journal(journal) {}
    int play(std::string_view name, float, float) override {
        m_journal.push_back("play " + std::string(name));
        return 1;
    }
    zSndSrc* load(std::string_view name) override {
        m_journal.push_back("load " + std::string(name));
        return nullptr;
    }
    int playMusic(std::string_view name, bool) override {
        m_journal.push_back("music " + std::string(name));
        return 0;
    }
    void stopMusic() override { m_journal.push_back("stop"); }
    void pauseMusic() override { m_journal.push_back("pause"); }
    void resumeMusic() override { m_journal.push_back("resume"); }

private:
    std::vector<std::string>& m_journal;
};

class SoundTest : public ::testing::Test {
protected:
    SoundTest() {
        Preferences::deleteAll();
        // GameSnd owns the recorder, and the test follows it through the shared journal. The
        // preferences are cleared first so that saved switches from another test do not count.
        GameSnd::setBackend(std::make_unique<Recorder>(journal));
    }
    ~SoundTest() override { Preferences::deleteAll(); }
    std::vector<std::string> journal;
};

TEST_F(SoundTest, MusicFollowsTheSwitchAndTheCurrentTrack) {
    GameSnd::SetMusic(0);
    GameSnd::PlayMusic("Music.mp3");
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(GameSnd::musicFile(), "Music.mp3");
    // Switched on, the track that was chosen while off starts from the beginning.
    GameSnd::SetMusic(1);
    // Switching on and resuming together give a single start of the track, not two.
    GameSnd::ResumeMusic();
    EXPECT_EQ(journal, (std::vector<std::string>{"music Music.mp3"}));
    GameSnd::PauseMusic();
    // The track is already the current one and merely paused, so playing it again does not restart
    // it, and the resume below still continues it.
    GameSnd::PlayMusic("Music.mp3");
    GameSnd::ResumeMusic();
    EXPECT_EQ(journal, (std::vector<std::string>{"music Music.mp3", "pause", "resume"}));
    GameSnd::StopMusic();
    GameSnd::StopMusic();
    GameSnd::ResumeMusic();
    EXPECT_EQ(journal.back(), "stop");
    // The second stop and the resume after it reach no backend: the four entries are music, pause,
    // resume and stop.
    EXPECT_EQ(journal.size(), 4u);
    EXPECT_EQ(Preferences::getInt("_Music", -1), 1);
}

TEST_F(SoundTest, EffectsOffPlaysAndLoadsNothing) {
    GameSnd::SetSound(0);
    EXPECT_EQ(GameSnd::Play("click"), -1);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(GameSnd::IsSound());
    // The default of -1 tells a stored 0 from a missing entry.
    EXPECT_EQ(Preferences::getInt("_Sound", -1), 0);
}

TEST(SoundEngine, AnEffectDoesNotPlayAgainWithinItsDelay) {
    auto clock = std::make_shared<ManualClock>();
    clock->advance(10);
    Time::setClock(clock);
    Preferences::deleteAll();
    Settings::set(Json::object());
    World world;
    Object& holder = Object::create("Sound");
    // The holder stays inactive while the manager is added, so that streaming is off before the
    // manager comes up. Switching the holder on then makes it the backend.
    holder.setActive(false);
    auto& manager = holder.add<vqSoundMng>();
    manager.IsStreamingAssets = false;
    holder.setActive(true);
    ASSERT_NE(GameSnd::backend(), nullptr);
    EXPECT_GE(GameSnd::Play("click"), 0);
    EXPECT_EQ(GameSnd::Play("click"), -1);
    // 31 ms are just enough to get past the default delay.
    clock->advance(0.031);
    EXPECT_GE(GameSnd::Play("click"), 0);
    EXPECT_EQ(GameSnd::Play("click", 1, 0.5f), -1);
    clock->advance(0.1);
    // The delay passed to a play holds back the plays after it, not itself. This one goes through
    // 0.1 s after the last, which had the short default delay; it then blocks the click another
    // 0.1 s later, since 0.1 is less than its 0.5.
    EXPECT_GE(GameSnd::Play("click", 1, 0.5f), 0);
    clock->advance(0.1);
    EXPECT_EQ(GameSnd::Play("click"), -1);
    // A sound that is not there plays nothing and is tried again next time.
    EXPECT_EQ(GameSnd::Play("no_such_sound"), -1);
    EXPECT_EQ(GameSnd::Play("no_such_sound"), -1);
    // The clock is global, so the real one is put back for the tests that follow.
    Time::setClock(std::make_shared<SystemClock>());
}

TEST(SoundEngine, StreamedEffectsSoundOnceTheyArrive) {
    auto clock = std::make_shared<ManualClock>();
    Time::setClock(clock);
    Preferences::deleteAll();
    World world;
    Object::create("Sound").add<vqSoundMng>();
    // The sound has not arrived yet, so this play is lost rather than kept for later.
    EXPECT_EQ(GameSnd::Play("click"), -1);
    world.frame(0.02f);
    // A whole second rules out the repeat delay as a reason for silence, so the next play depends
    // on the sound having arrived.
    clock->advance(1);
    EXPECT_GE(GameSnd::Play("click"), 0);
    Time::setClock(std::make_shared<SystemClock>());
}

/// The Android runtime as far as the native sound plug-in goes: it writes down every call.
class FakeRuntime final : public AndroidBridge {
public:
    // Records the method and its text arguments; other kinds, such as numbers and objects, are
    // left out of the line. Every call answers 7, which therefore turns up both as the id of a
    // loaded effect and as the result of a play.
    struct Plugin final : JavaObject {
        std::vector<std::string>& journal;
        explicit Plugin(std::vector<std::string>& j) : journal(j) {}
        JavaValue call(std::string_view method, std::span<const JavaValue> arguments) override {
            std::string line(method);
            for (const JavaValue& argument : arguments)
                if (const auto* text = std::get_if<std::string>(&argument))
                    line += " " + *text;
            journal.push_back(line);
            return 7;
        }
        JavaValue field(std::string_view) override { return {}; }
    };
    // Hands out the shared plug-in when asked for "instance" and an empty value for any other
    // method.
    struct PluginClass final : JavaObject {
        std::shared_ptr<Plugin> instance;
        JavaValue call(std::string_view method, std::span<const JavaValue>) override {
            return method == "instance" ? JavaValue(std::shared_ptr<JavaObject>(instance)) : JavaValue();
        }
        JavaValue field(std::string_view) override { return {}; }
    };

    explicit FakeRuntime(std::vector<std::string>& journal) : m_plugin(std::make_shared<Plugin>(journal)) {}
    bool available() const override { return true; }
    std::shared_ptr<JavaObject> findClass(std::string_view name) override {
        if (name != "com.tarrowick.sound.Native")
            return nullptr;
        // Each lookup makes a new class object, but they all lead to the same plug-in and so to
        // one journal.
        auto found = std::make_shared<PluginClass>();
        found->instance = m_plugin;
        return found;
    }
    std::shared_ptr<JavaObject> construct(std::string_view, std::span<const JavaValue>) override { return nullptr; }
    std::shared_ptr<JavaObject> currentActivity() override { return m_plugin; }
    bool shareText(std::string_view, std::string_view, std::string_view) override { return false; }

private:
    std::shared_ptr<Plugin> m_plugin;
};

TEST(SoundAndroid, GoesThroughTheNativePlugIn) {
    std::vector<std::string> journal;
    Sdk::install(std::make_unique<FakeRuntime>(journal));
    Preferences::deleteAll();
    auto backend = std::make_unique<zSoundAndroid>("com.tarrowick.sound.Native");
    // Sets the folder put before each name and the shortest gap between two plays of the same
    // effect. Effects also get ".wav", so "click" becomes "Sounds/click.wav", while the music
    // keeps its own extension.
    backend->init("Sounds", 0.03f);
    // The reference is taken before the move, which leaves the pointer empty; the object lives on
    // in GameSnd.
    zSoundAndroid& android = *backend;
    GameSnd::setBackend(std::move(backend));
    EXPECT_EQ(android.load("click")->id, 7);
    EXPECT_EQ(GameSnd::Play("click"), 7);
    // This falls within the 0.03 s gap and never reaches the plug-in, so the journal holds a
    // single playEffect. There is one preload as well, because the play uses the effect loaded
    // above.
    EXPECT_EQ(GameSnd::Play("click"), -1);
    GameSnd::PlayMusic("Music.mp3");
    GameSnd::OnEnterBackgroundMusic();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"setContext", "preloadEffect Sounds/click.wav", "playEffect Sounds/click.wav",
                                        "playMusic Sounds/Music.mp3", "onEnterBackgroundMusic"}));
    // The backend and the runtime both lead to the local journal, so they are let go before it
    // disappears.
    GameSnd::setBackend(nullptr);
    Sdk::reset();
}

} // namespace
} // namespace tw
