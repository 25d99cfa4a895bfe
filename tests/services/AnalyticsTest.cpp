/*
 * Checks what the analytics, attribution and reminder managers pass on to their services. Three
 * fakes write text lines into one shared Journal, so a test compares the content and the order of
 * calls across services. The fixture installs the fakes before it adds the managers and then runs
 * one frame. Tests compare the whole list, so an extra call fails them too.
 */
#include "services/vqAnalytics.h"

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/sdk/Analytics.h"
#include "engine/sdk/Reminders.h"
#include "engine/sdk/Sdk.h"
#include "engine/storage/Settings.h"

#include <gtest/gtest.h>

#include <memory>

namespace tw {
namespace {

struct Journal {
    std::vector<std::string> lines;
    // Kept instead of called, which lets a test decide when the analytics service becomes usable.
    // It is empty until the manager has asked.
    std::function<void(std::string_view)> dependenciesDone;
};

class FakeAnalytics final : public AnalyticsProvider {
public:
    explicit FakeAnalytics(Journal& journal) : m_journal(journal) {}
    void checkDependencies(Handle<Component>, std::function<void(std::string_view)> done) override {
        m_journal.dependenciesDone = std::move(done);
    }
    // Text is quoted and integers are bare, so stage='12' and stage=12 tell a string from a
    // number. A value of another kind leaves nothing after the equals sign.
    void logEvent(std::string_view name, const EventParameters& parameters) override {
        std::string line = "analytics " + std::string(name);
        for (const EventParameter& p : parameters) {
            line += " " + p.name + "=";
            if (const auto* text = std::get_if<std::string>(&p.value))
                line += "'" + *text + "'";
            else if (const auto* n = std::get_if<std::int64_t>(&p.value))
                line += std::to_string(*n);
        }
        m_journal.lines.push_back(line);
    }

private:
    Journal& m_journal;
};

class FakeAttribution final : public AttributionProvider {
public:
    explicit FakeAttribution(Journal& journal) : m_journal(journal) {}
    void setDebug(bool) override {}
    void initialise(std::string_view, std::string_view) override {}
    void start() override { m_started = true; }
    // Stopped until start() has been called, so the fake starts out in the state of a service not
    // yet running.
    bool isStopped() const override { return !m_started; }
    void sendEvent(std::string_view name, const std::vector<std::pair<std::string, std::string>>& values) override {
        std::string line = "attribution " + std::string(name);
        for (const auto& [key, value] : values)
            line += " " + key + "='" + value + "'";
        m_journal.lines.push_back(line);
    }

private:
    Journal& m_journal;
    bool m_started = false;
};

class FakeReminders final : public ReminderProvider {
public:
    explicit FakeReminders(Journal& journal) : m_journal(journal) {}
    void registerChannel(const ReminderChannel& c) override {
        m_journal.lines.push_back("channel " + c.id + " " + c.name + " / " + c.description + " " +
                                  std::to_string(c.importance));
    }
    // The time of the reminder is not written down, so these tests say nothing about when it
    // fires.
    void schedule(const Reminder& r) override {
        m_journal.lines.push_back("remind " + r.title + " / " + r.text + " " + r.smallIcon + " " + r.largeIcon + " " +
                                  r.intentData);
    }
    void cancelAll() override { m_journal.lines.push_back("cancel"); }
    std::optional<std::string> openedFrom() override { return std::nullopt; }

private:
    Journal& m_journal;
};

class AnalyticsTest : public ::testing::Test {
protected:
    AnalyticsTest() {
        Settings::set(Json::object());
        Sdk::install(std::make_unique<FakeAnalytics>(journal));
        Sdk::install(std::make_unique<FakeAttribution>(journal));
        Sdk::install(std::make_unique<FakeReminders>(journal));
        Object& services = Object::create("Services");
        services.add<vqAttributionMng>();
        analytics = &services.add<vqAnalyticsMng>();
        reminders = &services.add<vqLocalNotiMng>();
        // The tests rely on the managers having begun their work by now, with dependenciesDone
        // already filled in.
        world->frame(0.02f);
    }
    // The managers go before the services, and the services before `journal`, which the fakes hold
    // by reference.
    ~AnalyticsTest() override {
        world.reset();
        Sdk::reset();
    }

    Journal journal;
    std::unique_ptr<World> world = std::make_unique<World>();
    vqAnalyticsMng* analytics = nullptr;
    vqLocalNotiMng* reminders = nullptr;
};

TEST_F(AnalyticsTest, AnalyticsStaysSilentUntilItsServiceCanRun) {
    // Sent before the dependency answer: attribution records it at once, while analytics drops it.
    // The list below has a single analytics line for Like, so the early event is not kept for
    // later.
    EventLog::Send("Like", "stage", 12);
    ASSERT_TRUE(journal.dependenciesDone);
    journal.dependenciesDone("available");
    EventLog::Send("Like", "stage", 12);
    EventLog::Send("Free_gift_push", "claim");
    analytics->Log("succ", 5);
    // The two services get different forms. Attribution receives the number as text, and '1' for
    // an event without a value; analytics receives an integer, and empty text. Log() reaches
    // analytics only and uses the event's name for the parameter too.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{
                                 "attribution Like stage='12'",
                                 "attribution Like stage='12'",
                                 "analytics Like stage=12",
                                 "attribution Free_gift_push claim='1'",
                                 "analytics Free_gift_push claim=''",
                                 "analytics succ succ=5",
                             }));
}

TEST_F(AnalyticsTest, EveryReminderRegistersItsChannelAgain) {
    // Both calls use the same channel id, and the list below still has a channel line before each
    // reminder.
    reminders->SendPush("CH1", "Tarrowick - The spy is waiting", "Come back", {2027, 1, 5, 10, 0, 0});
    reminders->SendPush("CH1", "Tarrowick - The spy is waiting", "Again", {2027, 1, 6, 10, 0, 0});
    reminders->CancelAllNotifications();
    const std::string channel = "channel CH1 Default Channel / Generic notifications 4";
    // Both reminders carry this same text, "Notification 1" included: neither their own title nor
    // a running count changes it.
    const std::string intent = R"(app_icon_id app_large_icon_id {"title": "Notification 1", "data": "200"})";
    EXPECT_EQ(journal.lines, (std::vector<std::string>{
                                 channel,
                                 "remind Tarrowick - The spy is waiting / Come back " + intent,
                                 channel,
                                 "remind Tarrowick - The spy is waiting / Again " + intent,
                                 "cancel",
                             }));
}

} // namespace
} // namespace tw
