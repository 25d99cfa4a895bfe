#pragma once

#include "engine/core/Time.h"
#include "engine/net/WebClient.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Settings.h"
#include "engine/support/LoopbackServer.h"
#include "engine/support/TempFolder.h"
#include "framework/vqBase64.h"

#include <gtest/gtest.h>

#include <memory>

namespace tw::testing {

/// A world on a manual clock, a data folder of its own, a loopback server and the scramble key.
class ServiceTest : public ::testing::Test {
protected:
    static constexpr std::string_view kScrambleKey =
        "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ+-;";

    ServiceTest() {
        Time::setClock(clock);
        Time::reset();
        Preferences::deleteAll();
        std::string error;
        DataFolder::open(data.path(), &error);
        vqBase64::ekey = std::string(kScrambleKey);
        WebClient::setOffline(false);
    }
    ~ServiceTest() override {
        world.reset();
        server.stop();
        DataFolder::close();
        Preferences::deleteAll();
        Settings::set(Json::object());
    }

    /// Frames until every request has been answered, or `seconds` of real time pass.
    void settle(double seconds = 5) {
        WebClient& web = world->system<WebClient>();
        for (int i = 0; i < 1000 && web.hasPending(); ++i) {
            web.waitForProgress(seconds / 100);
            frame();
        }
        frame();
    }
    void frame(float seconds = 0.02f) {
        clock->advance(seconds);
        world->frame(seconds);
    }

    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    test::TempFolder data;
    test::LoopbackServer server;
    std::unique_ptr<World> world = std::make_unique<World>();
};

} // namespace tw::testing
