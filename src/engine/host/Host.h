#pragma once

#include "engine/host/Letterbox.h"
#include "engine/render/Renderer.h"

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace tw {

class World;

/// The host cannot run: no display, no GL, or a GL without what the renderer needs. The message is one line.
class HostError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct HostOptions {
    std::string title = "Tarrowick";
    /// The window in screen coordinates; by default the design as large as most of the desktop allows.
    std::optional<Size> size;
    /// A GL context that draws off the screen and needs no display: for tests and the driver.
    bool offscreen = false;
};

/// The window, its OpenGL ES 3 context (with an 8-bit stencil buffer) and the frame loop. The system's events
/// become the game's: pointers, the wheel and text go to `Input` in screen pixels (see Letterbox.h), Escape is the
/// back key, and losing the focus or being hidden sends the world to the background. Closing the window, SIGINT
/// and SIGTERM send it to the background and then ask to quit; a second of them ends the program at once.
/// There is one host at a time.
class Host {
public:
    /// Opens the window and makes its context current. Throws `HostError`.
    explicit Host(const HostOptions& options);
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    /// Draws a frame into the design area; the host shows it. Without one, frames are only cleared.
    using Drawer = std::function<void(const Viewport&)>;
    void setDrawer(Drawer drawer);

    /// Runs frames until the program should end.
    void run(World& world);
    /// One pass of the loop: events, a frame of the world, drawing, and the frame limiter's sleep through
    /// `Time::clock()`. In the background it only waits for events. False once the program should end.
    bool step(World& world);

    /// Turns the pending events into the game's, and acts on signals.
    void handleEvents(World& world);
    /// Grants or refuses the game's quit request, if there is one.
    void handleQuitRequest(World& world);
    /// Draws a frame with the drawer and shows it.
    void draw();

    void goToBackground(World& world);
    void returnToForeground(World& world);
    /// What closing the window does.
    void close(World& world);
    bool finished() const;

    Size windowSize() const;
    Size drawableSize() const;
    /// The design area, in drawable pixels from the bottom left.
    Viewport viewport() const;

private:
    struct Internals;
    std::unique_ptr<Internals> m;
};

} // namespace tw
