#pragma once

#include "engine/core/Math.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tw {

/// One event of a pointer: the mouse, or a finger. Positions are screen pixels from the bottom left.
struct PointerEvent {
    enum class Kind { Down, Move, Up, Cancel };
    Kind kind = Kind::Down;
    /// 0 for the mouse and the first finger; each further finger down at once takes the next free id.
    int id = 0;
    Vec2 position;
};

/// What the host hears from the player, queued by the host and handed out at the start of the next frame, so that
/// input reaches the game between frames and in order. The interface toolkit subscribes to it; a game object can
/// too, or poll the state of the pointers.
class Input {
public:
    // The host's side.
    static void pushPointer(PointerEvent event);
    /// Wheel steps: positive up, at a screen position.
    static void pushWheel(Vec2 position, float steps);
    static void pushText(std::string text);
    /// The back key: Escape, or the phone's back button.
    static void pushBack();

    /// Hands out the queued input to the listeners; the world calls it at the start of each frame.
    static void dispatch();
    /// Forgets queued input, listeners and pointer state; for tests.
    static void reset();

    struct Listener {
        std::function<void(const PointerEvent&)> pointer;
        std::function<void(Vec2 position, float steps)> wheel;
        std::function<void(const std::string&)> text;
        std::function<void()> back;
    };
    /// Listeners are told in the order they were added; returns an id for `removeListener`.
    static int addListener(Listener listener);
    /// A listener that alone hears all input while it is the newest capture: a full-screen ad covering the game.
    /// `removeListener` ends it.
    static int capture(Listener listener);
    static void removeListener(int id);

    /// Pointers that are down now, after the last dispatch.
    static std::vector<PointerEvent> pointersDown();
    static bool isPointerDown(int id = 0);

    // What the last dispatch handed out, for objects that read the input in their update. A press and its release
    // in one frame are both seen. Input that a capture held is not.
    /// Where the pointer went down this frame (its first press), if it did.
    static std::optional<Vec2> pressedThisFrame(int id = 0);
    /// Where it went up or was cancelled this frame (its last release), if it did.
    static std::optional<Vec2> releasedThisFrame(int id = 0);
    /// The wheel's steps of this frame, added up: positive up.
    static float wheelThisFrame();
    static bool backThisFrame();
};

} // namespace tw
