/*
 * Queues what the host pushes and, at each `dispatch`, plays it to the listeners in order while
 * recording what can be polled. `tell` picks the audience: the newest capture alone, or otherwise
 * the listeners by rising id. The pointers that are down carry over from one dispatch to the next;
 * presses, releases, wheel steps and the back flag are cleared at its start and so last until the
 * following one.
 */
#include "engine/scene/Input.h"

#include "engine/core/Log.h"

#include <map>
#include <variant>

namespace tw {
namespace {

struct Wheel {
    Vec2 position;
    float steps;
};
struct Text {
    std::string text;
};
struct Back {};
using Event = std::variant<PointerEvent, Wheel, Text, Back>;

struct State {
    std::vector<Event> queue;
    std::map<int, Input::Listener> listeners;
    /// Captures, oldest first; they share the ids of the listeners.
    std::vector<std::pair<int, Input::Listener>> captures;
    int nextListener = 1;
    std::map<int, PointerEvent> down;
    /// The last dispatch's input, by pointer id.
    std::map<int, Vec2> pressed;
    std::map<int, Vec2> released;
    float wheel = 0;
    bool back = false;
};

State& state() {
    static State instance;
    return instance;
}

template <typename Call>
void tell(const char* what, Call&& call) {
    // An event that the capture has no callback for is swallowed, not passed on to the listeners.
    if (!state().captures.empty()) {
        // A copy, as the capture may remove itself while it runs, which would destroy the function
        // being called.
        const Input::Listener capture = state().captures.back().second;
        guarded(what, [&] { call(capture); });
        return;
    }
    // A listener may add or remove listeners: tell a copy.
    const auto listeners = state().listeners;
    for (const auto& [id, listener] : listeners) {
        // An earlier listener may have removed this one. One added meanwhile is not in the copy
        // and first hears the next event.
        if (!state().listeners.contains(id))
            continue;
        guarded(what, [&] { call(listener); });
    }
}

} // namespace

void Input::pushPointer(PointerEvent event) {
    state().queue.emplace_back(event);
}
void Input::pushWheel(Vec2 position, float steps) {
    state().queue.emplace_back(Wheel{position, steps});
}
void Input::pushText(std::string text) {
    state().queue.emplace_back(Text{std::move(text)});
}
void Input::pushBack() {
    state().queue.emplace_back(Back{});
}

void Input::dispatch() {
    State& s = state();
    s.pressed.clear();
    s.released.clear();
    s.wheel = 0;
    s.back = false;
    // Empties the queue first: what a listener pushes during the loop waits for the next dispatch.
    const auto events = std::exchange(s.queue, {});
    for (const Event& event : events) {
        // A listener may capture the input or let it go: ask at each event.
        const bool heard = s.captures.empty();
        if (const auto* pointer = std::get_if<PointerEvent>(&event)) {
            const bool ends = pointer->kind == PointerEvent::Kind::Up || pointer->kind == PointerEvent::Kind::Cancel;
            // Kept up to date during a capture too, so that a finger lifted then does not count as
            // down afterwards.
            if (ends)
                s.down.erase(pointer->id);
            else
                s.down[pointer->id] = *pointer;
            // The last release wins, while `try_emplace` keeps the first press: two taps at A and
            // then B in one frame leave pressed A and released B.
            if (heard && ends)
                s.released[pointer->id] = pointer->position;
            else if (heard && pointer->kind == PointerEvent::Kind::Down)
                s.pressed.try_emplace(pointer->id, pointer->position);
            // A listener may leave callbacks empty, and calling an empty `std::function` throws.
            tell("pointer input", [&](const Listener& l) {
                if (l.pointer)
                    l.pointer(*pointer);
            });
        } else if (const auto* wheel = std::get_if<Wheel>(&event)) {
            if (heard)
                s.wheel += wheel->steps;
            tell("wheel input", [&](const Listener& l) {
                if (l.wheel)
                    l.wheel(wheel->position, wheel->steps);
            });
        } else if (const auto* text = std::get_if<Text>(&event)) {
            tell("text input", [&](const Listener& l) {
                if (l.text)
                    l.text(text->text);
            });
        } else {
            s.back = s.back || heard;
            tell("back key", [&](const Listener& l) {
                if (l.back)
                    l.back();
            });
        }
    }
}

void Input::reset() {
    state() = State{};
}

int Input::addListener(Listener listener) {
    const int id = state().nextListener++;
    state().listeners.emplace(id, std::move(listener));
    return id;
}

int Input::capture(Listener listener) {
    const int id = state().nextListener++;
    state().captures.emplace_back(id, std::move(listener));
    return id;
}

void Input::removeListener(int id) {
    state().listeners.erase(id);
    // Ending an older capture leaves the newest in charge; ending the newest hands input to the
    // one below it, or to the listeners.
    std::erase_if(state().captures, [&](const auto& capture) { return capture.first == id; });
}

std::vector<PointerEvent> Input::pointersDown() {
    std::vector<PointerEvent> all;
    for (const auto& [id, event] : state().down)
        all.push_back(event);
    return all;
}

bool Input::isPointerDown(int id) {
    return state().down.contains(id);
}

std::optional<Vec2> Input::pressedThisFrame(int id) {
    const auto found = state().pressed.find(id);
    return found == state().pressed.end() ? std::nullopt : std::optional(found->second);
}

std::optional<Vec2> Input::releasedThisFrame(int id) {
    const auto found = state().released.find(id);
    return found == state().released.end() ? std::nullopt : std::optional(found->second);
}

float Input::wheelThisFrame() {
    return state().wheel;
}

bool Input::backThisFrame() {
    return state().back;
}

} // namespace tw
