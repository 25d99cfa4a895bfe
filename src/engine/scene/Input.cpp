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
};

State& state() {
    static State instance;
    return instance;
}

template <typename Call>
void tell(const char* what, Call&& call) {
    if (!state().captures.empty()) {
        const Input::Listener capture = state().captures.back().second;
        guarded(what, [&] { call(capture); });
        return;
    }
    // A listener may add or remove listeners: tell a copy.
    const auto listeners = state().listeners;
    for (const auto& [id, listener] : listeners) {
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
    const auto events = std::exchange(state().queue, {});
    for (const Event& event : events) {
        if (const auto* pointer = std::get_if<PointerEvent>(&event)) {
            if (pointer->kind == PointerEvent::Kind::Up || pointer->kind == PointerEvent::Kind::Cancel)
                state().down.erase(pointer->id);
            else
                state().down[pointer->id] = *pointer;
            tell("pointer input", [&](const Listener& l) {
                if (l.pointer)
                    l.pointer(*pointer);
            });
        } else if (const auto* wheel = std::get_if<Wheel>(&event)) {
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

} // namespace tw
