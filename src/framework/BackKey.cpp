/*
 * A back key press is just noted when the input listener hears it, and acted on in the next
 * `update`. That call asks the top window's components to answer, or quits when the stack is
 * empty. The stack, the quit function and the listener's id share one static state, and before
 * `init` there is no stack: pushes are ignored and `update` does nothing.
 */
#include "framework/BackKey.h"

#include "engine/core/Log.h"
#include "engine/host/Application.h"
#include "engine/scene/Component.h"
#include "engine/scene/Input.h"
#include "engine/scene/Object.h"

#include <algorithm>
#include <optional>

namespace tw {
namespace {

struct State {
    std::optional<std::vector<Handle<Object>>> windows;
    std::function<void()> quit;
    int listener = -1;
    bool pressed = false;
};

State& state() {
    static State s;
    return s;
}

// Windows destroyed without a `pop` leave empty handles behind; dropping them before the stack is
// read keeps the last entry a live window.
void prune() {
    auto& windows = state().windows;
    if (windows)
        std::erase_if(*windows, [](const Handle<Object>& w) { return !w; });
}

} // namespace

void BackKey::init() {
    State& s = state();
    s.windows.emplace();
    s.pressed = false;
    // Calling `init` again empties the stack but keeps the listener already registered, so there
    // is never a second one.
    if (s.listener < 0)
        s.listener = Input::addListener({.back = [] { state().pressed = true; }});
}

void BackKey::push(Object& window) {
    if (auto& windows = state().windows)
        windows->push_back(&window);
}

void BackKey::pop(Object& window) {
    auto& windows = state().windows;
    if (!windows || windows->empty())
        return;
    prune();
    const auto found = std::find(windows->begin(), windows->end(), Handle<Object>(&window));
    // With A, B and C on the stack, popping B leaves A. For a window that is not on it, `found` is
    // the end and nothing is erased.
    windows->erase(found, windows->end());
}

void BackKey::update() {
    State& s = state();
    if (!s.windows)
        return;
    // The press is used up before anything answers it, and several presses between two calls count
    // as one.
    const bool pressed = std::exchange(s.pressed, false);
    if (!pressed)
        return;
    prune();
    if (s.windows->empty()) {
        if (s.quit)
            s.quit();
        else
            Application::quit();
        return;
    }
    Object* window = s.windows->back().get();
    bool heard = false;
    // Copied: an answer may close the window and change its components.
    std::vector<BackKeyListener*> listeners;
    for (const auto& component : window->components())
        if (auto* listener = dynamic_cast<BackKeyListener*>(component.get()))
            listeners.push_back(listener);
    for (BackKeyListener* listener : listeners) {
        heard = true;
        listener->onBackKeyClicked();
    }
    if (!heard)
        log::debug("{} does not answer the back key", window->name());
}

void BackKey::discard() {
    state().pressed = false;
}

void BackKey::setQuit(std::function<void()> quit) {
    state().quit = std::move(quit);
}

const std::vector<Handle<Object>>* BackKey::list() {
    prune();
    return state().windows ? &*state().windows : nullptr;
}

Object* BackKey::top() {
    prune();
    const auto& windows = state().windows;
    return windows && !windows->empty() ? windows->back().get() : nullptr;
}

void BackKey::reset() {
    State& s = state();
    // The listener must go first, since resetting the state loses the id needed to remove it.
    if (s.listener >= 0)
        Input::removeListener(s.listener);
    s = State{};
}

} // namespace tw
