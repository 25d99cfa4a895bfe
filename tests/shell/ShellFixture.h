/*
 * Sets up a small running game for the shell tests: a world on a manual clock, emptied storage,
 * and services that record calls instead of reaching the outside. The constructor prepares the
 * global state but makes no game objects, so a derived fixture or test calls startGame() when it
 * is ready. Time moves only through frame() and run(), which step the clock and the world
 * together. The destructor takes everything down in the reverse sense, world first, so that no
 * global state leaks into the next test.
 */
#pragma once

#include "engine/core/Time.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/sdk/Ads.h"
#include "engine/sdk/Analytics.h"
#include "engine/sdk/Reminders.h"
#include "engine/sdk/Sdk.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Settings.h"
#include "framework/vqBase64.h"
#include "framework/vqDB.h"
#include "services/vqAdsBase.h"
#include "services/vqAnalytics.h"
#include "services/vqStageLogMng.h"
#include "shell/Main.h"
#include "shell/Player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace tw::testing {

/// What the outside services were told, one line each: "attribution NAME key='value'", "remind BODY", "cancel".
struct Journal {
    // The services share this one list, so it keeps the order of calls across them. A test may
    // clear it to look only at what follows.
    std::vector<std::string> lines;
    /// The lines that begin with the word.
    std::vector<std::string> starting(std::string_view word) const {
        std::vector<std::string> found;
        for (const std::string& line : lines)
            if (line.starts_with(word))
                found.push_back(line);
        return found;
    }
};

// Turns each event into one line of text, its pairs in the order given, so that tests can compare
// whole events: name a_mission_001 with value 2 becomes "attribution a_mission_001
// a_mission_001='2'".
class JournalAttribution final : public AttributionProvider {
public:
    explicit JournalAttribution(Journal& journal) : m_journal(journal) {}
    void setDebug(bool) override {}
    void initialise(std::string_view, std::string_view) override {}
    void start() override {}
    bool isStopped() const override { return false; }
    void sendEvent(std::string_view name, const std::vector<std::pair<std::string, std::string>>& values) override {
        std::string line = "attribution " + std::string(name);
        for (const auto& [key, value] : values)
            line += " " + key + "='" + value + "'";
        m_journal.lines.push_back(line);
    }

private:
    // Refers to the fixture's journal, which must outlive the provider. Sdk::reset() in the
    // fixture's destructor runs before the members are destroyed.
    Journal& m_journal;
};

// Keeps just the text of a reminder, not its time or channel, and answers that the game was not
// opened from one.
class JournalReminders final : public ReminderProvider {
public:
    explicit JournalReminders(Journal& journal) : m_journal(journal) {}
    void registerChannel(const ReminderChannel&) override {}
    void schedule(const Reminder& r) override { m_journal.lines.push_back("remind " + r.text); }
    void cancelAll() override { m_journal.lines.push_back("cancel"); }
    std::optional<std::string> openedFrom() override { return std::nullopt; }

private:
    Journal& m_journal;
};

/// An interstitial service that is always initialised and shows what the test makes ready.
class ReadyAds final : public AdProvider {
public:
    void initialise(std::string_view, std::string_view, bool) override {}
    bool initialised() const override { return true; }
    // Runs the call before returning, as the service counts as initialised from the start. Callers
    // must have their state ready by then.
    void onInitialised(Handle<Component>, std::function<void()> call) override { call(); }
    void setUserId(std::string_view) override {}
    void setConsent(bool, bool) override {}
    void showMediationDebugger() override {}
    void createBanner(AdKind, std::string_view, AdPosition) override {}
    void showBanner(AdKind, std::string_view) override {}
    void hideBanner(AdKind, std::string_view) override {}
    void destroyBanner(AdKind, std::string_view) override {}
    void load(AdKind, std::string_view) override {}
    // Readiness goes by kind and the unit is ignored, so a test need not know which unit the game
    // asks for.
    bool isReady(AdKind kind, std::string_view) const override { return std::ranges::count(ready, kind) > 0; }
    // Uses up every ready entry of the kind, so the next isReady() is false until the test adds
    // one. No event follows by itself; a test that needs one calls send().
    void show(AdKind kind, std::string_view) override {
        ++shown;
        std::erase(ready, kind);
    }
    // The id is the position plus one: the first listener gets 1. Entries are not erased, so
    // earlier ids stay valid.
    int subscribe(Handle<Component> owner, Listener listener) override {
        m_listeners.emplace_back(owner, std::move(listener));
        return static_cast<int>(m_listeners.size());
    }
    // Clears the owner but keeps the slot, which makes send() skip the entry without shifting the
    // others. The id must be one that subscribe() returned.
    void unsubscribe(int id) override { m_listeners[static_cast<std::size_t>(id - 1)].first.reset(); }
    void send(AdKind kind, AdEventType type, std::string unit) {
        const AdEvent event{kind, type, std::move(unit), {}};
        for (auto& [owner, listener] : m_listeners)
            if (owner)
                listener(event);
    }

    std::vector<AdKind> ready;
    int shown = 0;

private:
    std::vector<std::pair<Handle<Component>, Listener>> m_listeners;
};

/// A world on a manual clock with the controller and the profile of a fresh player, and journals of the services.
class ShellTest : public ::testing::Test {
protected:
    // The three keys go to Configure in this order each time the database is reset. A test that
    // reopens saved data needs the same ones again.
    static constexpr std::string_view kBlobKey = "Tarrowick-test-key-32-bytes-long";
    static constexpr std::string_view kIv = "vector-16-bytes!";
    static constexpr std::string_view kEntryKey = "an-entry-key-of-thirty-two-bytes";
    // Fifty frames make one second, which is how frame counts in the tests turn into time.
    static constexpr float kFrame = 0.02f;

    ShellTest() {
        Time::setClock(clock);
        Time::reset();
        vqBase64::ekey = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ+-;";
        Preferences::deleteAll();
        vqDBMng::reset();
        EXPECT_EQ(vqDBMng::Configure({std::string(kBlobKey), std::string(kIv), std::string(kEntryKey)}), "");
        // The settings are in place before any component exists, so services that read them on
        // waking find the test unit.
        Json settings = Json::object();
        settings["ads"]["test"] = true;
        settings["ads"]["testIds"]["interstitial"] = "full-unit";
        Settings::set(settings);
        auto adProvider = std::make_unique<ReadyAds>();
        // The plain pointer is taken before the move, because Sdk owns the provider afterwards. It
        // is valid until Sdk::reset().
        ads = adProvider.get();
        Sdk::install(std::move(adProvider));
        Sdk::install(std::make_unique<JournalAttribution>(journal));
        Sdk::install(std::make_unique<JournalReminders>(journal));
    }
    ~ShellTest() override {
        // Components may still use the services and the database while they are destroyed, so the
        // world goes before both.
        world.reset();
        Sdk::reset();
        vqDBMng::reset();
        Preferences::deleteAll();
        Settings::set(Json::object());
    }

    /// The services, the controller and the profile, as the main scene makes them.
    void startGame() {
        Object::create("vqAdsMng").add<vqAdsMng>();
        Object::create("vqAttributionMng").add<vqAttributionMng>();
        Object::create("vqLocalNotiMng").add<vqLocalNotiMng>();
        main = &Object::create("Main").add<Main>();
        player = &Object::create("Player").add<Player>();
        // The link is made before the first frame, so the controller already has its profile when
        // the frame runs.
        main->i_Player = player;
        frame();
    }
    void frame() {
        // The clock moves first, so components see the new time during the frame it belongs to.
        clock->advance(kFrame);
        world->frame(kFrame);
    }
    void run(double seconds) {
        // The margin absorbs rounding: five steps of 0.02f add up to slightly less than 0.1, and
        // without it run(0.1) would take a sixth frame. Zero or less runs none.
        for (double t = 0; t < seconds - 1e-6; t += kFrame)
            frame();
    }

    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    // Built before the constructor body runs, so objects can be created as soon as the body ends.
    std::unique_ptr<World> world = std::make_unique<World>();
    Journal journal;
    ReadyAds* ads = nullptr;
    Main* main = nullptr;
    Player* player = nullptr;
};

} // namespace tw::testing
