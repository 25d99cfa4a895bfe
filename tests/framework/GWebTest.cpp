/*
 * Fetches three addresses through G::GetHTTP, two of them from a loopback server, and checks what
 * reaches the callbacks. The world has to run frames while the requests are pending, since the
 * test drives both the web client and the scene by hand. Each callback appends to its own vector,
 * so the sizes show that it ran exactly once.
 */
#include "framework/G.h"

#include "engine/core/Time.h"
#include "engine/net/WebClient.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

namespace tw {
namespace {

TEST(GWeb, GetHTTPHandsOnTheTrimmedBodyOrNothingOnce) {
    test::LoopbackServer server;
    server.server.Get("/stages", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("\n  LV_LIST 1,2,3 \r\n", "text/plain");
    });
    server.server.Get("/missing", [](const httplib::Request&, httplib::Response& response) {
        response.status = 404;
        response.set_content("not here", "text/plain");
    });
    server.start();
    auto clock = std::make_shared<ManualClock>();
    Time::setClock(clock);
    Time::reset();
    WebClient::setOffline(false);
    auto world = std::make_unique<World>();
    Component& owner = Object::create("Main").add<Component>();

    std::vector<std::optional<std::string>> stages, missing, refused;
    G::GetHTTP(owner, server.url("/stages"), [&](auto body) { stages.push_back(body); });
    G::GetHTTP(owner, server.url("/missing"), [&](auto body) { missing.push_back(body); });
    G::GetHTTP(owner, "file:///etc/passwd", [&](auto body) { refused.push_back(body); });
    WebClient& web = world->system<WebClient>();
    // The limit of 500 rounds turns a request that never ends into a failed size check instead of
    // a hang. One more frame follows the loop, for a callback still due when nothing is pending
    // any more.
    for (int i = 0; i < 500 && web.hasPending(); ++i) {
        web.waitForProgress(0.05);
        world->frame(0.02f);
    }
    world->frame(0.02f);
    ASSERT_EQ(stages.size(), 1u);
    EXPECT_EQ(stages[0], "LV_LIST 1,2,3");
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_FALSE(missing[0]);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_FALSE(refused[0]);
    world.reset();
    server.stop();
}

} // namespace
} // namespace tw
