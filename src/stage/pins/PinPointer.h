#pragma once

#include "engine/core/Math.h"

#include <vector>

namespace tw {

/// What the primary pointer did since the last frame, in stage coordinates, for an object that reads the pointer
/// itself. A press and its release in the same frame both arrive, in order.
class PinPointer {
public:
    enum class Kind { Down, Up };
    struct Event {
        Kind kind;
        Vec2 position;
    };

    PinPointer() = default;
    ~PinPointer() { stop(); }
    PinPointer(const PinPointer&) = delete;
    PinPointer& operator=(const PinPointer&) = delete;

    /// Starts listening; what came before is forgotten.
    void listen();
    void stop();
    /// Takes the events gathered since the last call.
    std::vector<Event> take();
    /// Where the pointer is now, in stage coordinates.
    static Vec2 position();

private:
    int m_listener = 0;
    std::vector<Event> m_events;
};

} // namespace tw
