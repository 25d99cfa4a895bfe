/*
 * Gives the host tests a fresh world on a clock they control, and two recorders that turn
 * callbacks into lines of text. The watcher component writes application callbacks into the
 * fixture's journal, while an input log registers itself as a listener and formats each event.
 * Tests then compare whole lists of lines, which checks the order as well as the content.
 */
#pragma once

#include "engine/core/Time.h"
#include "engine/host/Application.h"
#include "engine/host/Host.h"
#include "engine/scene/Component.h"
#include "engine/scene/Input.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tw::testing {

/// Writes down the application callbacks it gets.
class AppWatcher : public Component {
public:
    // Keeps a reference, so the journal must outlive the component.
    explicit AppWatcher(std::vector<std::string>& journal) : m_journal(journal) {}

protected:
    void applicationPause(bool paused) override { m_journal.push_back(paused ? "pause" : "resume"); }
    void applicationFocus(bool focused) override { m_journal.push_back(focused ? "focus" : "blur"); }
    void applicationQuit() override { m_journal.push_back("quit"); }

private:
    std::vector<std::string>& m_journal;
};

/// Writes down the input the game hears, one line an event.
struct InputLog {
    InputLog() {
        Input::Listener listener;
        // The callbacks capture this, so the log must stay at one address until its destructor
        // removes the listener.
        listener.pointer = [this](const PointerEvent& e) {
            // Indexed by the value of the event's kind, so the names must keep the order of that
            // enumeration.
            static const char* kinds[] = {"down", "move", "up", "cancel"};
            lines.push_back(
                fmt::format("{} {} {},{}", kinds[static_cast<int>(e.kind)], e.id, e.position.x, e.position.y));
        };
        listener.wheel = [this](Vec2 at, float steps) {
            lines.push_back(fmt::format("wheel {} {},{}", steps, at.x, at.y));
        };
        listener.text = [this](const std::string& text) { lines.push_back("text " + text); };
        listener.back = [this] { lines.push_back("back"); };
        id = Input::addListener(std::move(listener));
    }
    ~InputLog() { Input::removeListener(id); }
    std::vector<std::string> lines;
    int id = 0;
};

/// A world on a manual clock, with an object that watches the application's callbacks.
class HostTest : public ::testing::Test {
protected:
    HostTest() {
        // The clock and the shared application and input state are set up before the world, so
        // nothing from an earlier test reaches its first frame.
        Time::setClock(clock);
        Time::reset();
        Input::reset();
        Application::reset();
        world = std::make_unique<World>();
        Object::create("Watcher").add<AppWatcher>(journal);
        world->frame(0);
    }
    ~HostTest() override {
        // The world goes before the resets rather than with the other members, which are destroyed
        // only after this body.
        world.reset();
        Application::reset();
        Input::reset();
    }

    // Time is given this same clock, so a test can read how far the frames have moved it.
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::vector<std::string> journal;
    std::unique_ptr<World> world;
};

} // namespace tw::testing
