/*
 * Checks the services reached through Sdk as they behave on the desktop: deferred calls,
 * analytics, attribution, social, reminders, the Android bridge and opening addresses. Several of
 * them have no effect to look at except a log line, so the fixture collects the log through a sink
 * and logged() searches it. Answers to callbacks come a frame after the request, which is why
 * tests run frames(1) before they look.
 */
#include "engine/core/Log.h"
#include "engine/scene/SceneFixture.h"
#include "engine/sdk/Analytics.h"
#include "engine/sdk/AndroidBridge.h"
#include "engine/sdk/Platform.h"
#include "engine/sdk/Reminders.h"
#include "engine/sdk/Sdk.h"
#include "engine/sdk/Social.h"

namespace tw {
namespace {

class ServicesTest : public testing::SceneTest {
protected:
    ServicesTest() {
        sink = log::addSink([this](LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    ~ServicesTest() override {
        // The sink writes into this fixture's lines, so it must be gone before they are.
        log::removeSink(sink);
        Sdk::reset();
    }
    // Searches everything logged since the fixture was built; nothing is cleared in between. A
    // check that some text is absent therefore has to come before the step that logs it.
    bool logged(std::string_view part) const {
        for (const auto& line : lines)
            if (line.find(part) != std::string::npos)
                return true;
        return false;
    }
    int sink = 0;
    std::vector<std::string> lines;
};

TEST_F(ServicesTest, DeferredCallsRunInTheNextFrameUnlessTheirOwnerIsGone) {
    Object& keeper = Object::create("Keeper");
    Object& goner = Object::create("Goner");
    const Handle<Component> gone = goner.add<Component>().handle();
    goner.destroy();
    // Lets the destruction take effect, so that the handle is stale when it is passed to defer().
    frames(1);
    std::vector<std::string> ran;
    Sdk::defer(keeper.add<Component>().handle(), [&] { ran.push_back("kept"); });
    Sdk::defer(gone, [&] { ran.push_back("gone"); });
    // An empty handle means that the call has no owner and runs, unlike a handle whose component
    // has gone.
    Sdk::defer({}, [&] { ran.push_back("unowned"); });
    EXPECT_TRUE(ran.empty());
    frames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"kept", "unowned"}));
}

TEST_F(ServicesTest, AnalyticsAndAttributionGoToTheLog) {
    Component& owner = Object::create("Owner").add<Component>();
    std::string status;
    Sdk::analytics().checkDependencies(owner.handle(), [&](std::string_view s) { status = s; });
    frames(1);
    EXPECT_EQ(status, "available");
    Sdk::analytics().logEvent("stage_clear", {{"stage_clear", std::int64_t{12}}, {"theme", std::string("default")}});
    // The event's name comes first, then its parameters as name=value in the order given. Here the
    // event and its first parameter share a name.
    EXPECT_TRUE(logged("Analytics: stage_clear stage_clear=12 theme=default"));

    auto& attribution = Sdk::attribution();
    attribution.initialise("secret-developer-key", "app");
    attribution.sendEvent("ad_reward", {{"ad_reward", "3"}});
    // initialise() alone does not start the service; events go out only after start().
    EXPECT_FALSE(logged("ad_reward")) << "a stopped service drops events";
    attribution.start();
    attribution.sendEvent("ad_reward", {{"ad_reward", "3"}});
    EXPECT_TRUE(logged("Attribution: ad_reward ad_reward=3"));
    EXPECT_FALSE(logged("secret-developer-key"));
}

TEST_F(ServicesTest, SocialRemindersAndTheAbsentAndroidRuntime) {
    Component& owner = Object::create("Owner").add<Component>();
    bool done = false;
    Sdk::social().initialise(owner.handle(), [&](bool ok) { done = ok; }, nullptr);
    EXPECT_FALSE(Sdk::social().initialised());
    frames(1);
    EXPECT_TRUE(done);
    EXPECT_TRUE(Sdk::social().initialised());

    // The cast to a reference throws if another kind of reminders is installed, so the test fails
    // here and not later through a null pointer.
    auto& reminders = dynamic_cast<DesktopReminders&>(Sdk::reminders());
    reminders.registerChannel({"CH1", "Default Channel", "Generic notifications", 4});
    reminders.schedule({"CH1",
                        "Tarrowick - Rescue her",
                        "Come back",
                        "app_icon_id",
                        "app_large_icon_id",
                        {2027, 1, 5, 10, 0, 0},
                        "{}"});
    EXPECT_EQ(reminders.scheduledCount(), 1);
    // The log pads the fields to two digits: month 1 and day 5 become 01 and 05.
    EXPECT_TRUE(logged("2027-01-05 10:00:00 on CH1"));
    reminders.cancelAll();
    EXPECT_EQ(reminders.scheduledCount(), 0);
    EXPECT_FALSE(reminders.openedFrom());

    AndroidBridge& android = Sdk::android();
    // Without an Android runtime the bridge stays usable: calls answer with false or an empty
    // result, so callers need no check of the platform first.
    EXPECT_FALSE(android.available());
    EXPECT_FALSE(android.currentActivity());
    EXPECT_FALSE(android.findClass("com.example.Plugin"));
    EXPECT_FALSE(android.shareText("s", "t", "c"));
}

TEST_F(ServicesTest, OnlyWebAddressesAreOpened) {
    for (std::string_view url : {"", "file:///etc/passwd", "javascript:alert(1)", "-x http://a", "mailto:a@b"})
        EXPECT_FALSE(Sdk::platform().openUrl(url)) << url;
    EXPECT_FALSE(logged("Opening"));
}

} // namespace
} // namespace tw
