#pragma once

#include "engine/core/Time.h"
#include "engine/scene/Component.h"
#include "engine/scene/Input.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tw::testing {

/// A fresh world on a manual clock, for one test.
class SceneTest : public ::testing::Test {
protected:
    SceneTest() {
        Time::setClock(clock);
        Time::reset();
        Input::reset();
        world = std::make_unique<World>();
    }
    ~SceneTest() override {
        world.reset();
        Time::setScale(1);
    }

    /// Runs frames of `seconds` each.
    void frames(int count, float seconds = 1.0f / 60) {
        for (int i = 0; i < count; ++i) {
            clock->advance(seconds);
            world->frame(seconds);
        }
    }

    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    /// What `Recorder`s write; it outlives the world, whose end they record too.
    std::vector<std::string> journal;
    std::unique_ptr<World> world;
};

/// Writes each callback it gets, with its name, into a shared journal.
class Recorder : public Component {
public:
    Recorder(std::vector<std::string>& journal, std::string label) : m_journal(journal), m_label(std::move(label)) {}

    int updates = 0;
    int fixedUpdates = 0;

protected:
    void awake() override { note("awake"); }
    void enabled() override { note("enabled"); }
    void disabled() override { note("disabled"); }
    void start() override { note("start"); }
    void update() override {
        if (updates++ == 0)
            note("update");
    }
    void fixedUpdate() override { ++fixedUpdates; }
    void lateUpdate() override {
        if (updates == 1)
            note("lateUpdate");
    }
    void destroyed() override { note("destroyed"); }

private:
    void note(const char* what) { m_journal.push_back(m_label + "." + what); }
    std::vector<std::string>& m_journal;
    std::string m_label;
};

} // namespace tw::testing
