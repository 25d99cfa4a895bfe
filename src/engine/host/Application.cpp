/*
 * Holds the settings and requests that pass between the game and its host in one static state.
 * quit only raises a flag; the host takes it with takeQuitRequest, which clears it, and then asks
 * mayQuit for the hook's answer. The setters just store, so a change counts when the host next
 * reads it.
 */
#include "engine/host/Application.h"

#include "engine/core/Log.h"

#include <optional>

namespace tw {
namespace {

constexpr int kDefaultFrameRate = 60; // frames a second

struct State {
    bool quitRequested = false;
    std::function<bool()> quitHook;
    int targetFrameRate = kDefaultFrameRate;
    bool vSync = true;
    bool background = false;
    std::optional<Locale> locale;
    std::string version;
};

State& state() {
    static State instance;
    return instance;
}

} // namespace

void Application::quit() {
    state().quitRequested = true;
}

void Application::setQuitHook(std::function<bool()> hook) {
    state().quitHook = std::move(hook);
}

void Application::setTargetFrameRate(int framesPerSecond) {
    state().targetFrameRate = framesPerSecond;
}

int Application::targetFrameRate() {
    return state().targetFrameRate;
}

void Application::setVSync(bool on) {
    state().vSync = on;
}

bool Application::vSync() {
    return state().vSync;
}

bool Application::inBackground() {
    return state().background;
}

// Read from the environment on the first call, unless one was set, and then kept. The reference
// holds until reset; setLocale changes the object behind it.
const Locale& Application::locale() {
    auto& locale = state().locale;
    if (!locale)
        locale = Locale::fromEnvironment();
    return *locale;
}

void Application::setLocale(Locale locale) {
    state().locale = std::move(locale);
}

const std::string& Application::version() {
    return state().version;
}

void Application::setVersion(std::string version) {
    state().version = std::move(version);
}

bool Application::takeQuitRequest() {
    return std::exchange(state().quitRequested, false);
}

bool Application::mayQuit() {
    // A copy: the hook may replace itself.
    const auto hook = state().quitHook;
    if (!hook)
        return true;
    // Stays true if the hook throws, as the assignment is then never reached.
    bool allowed = true;
    guarded("quit hook", [&] { allowed = hook(); });
    return allowed;
}

void Application::setInBackground(bool background) {
    state().background = background;
}

void Application::reset() {
    state() = State{};
}

} // namespace tw
