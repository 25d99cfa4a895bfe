#pragma once

#include "engine/core/Math.h"
#include "engine/render/Bitmap.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <random>
#include <string>

namespace tw {
class Host;
class ManualClock;
class Renderer;
class World;
} // namespace tw

namespace tw::drive {

/// Runs the game on the simulated clock, one frame of `1 / framesPerSecond` at a time, and gives it real input.
/// What lines do is built from these.
class Driver {
public:
    struct Settings {
        int framesPerSecond = 60;
        /// Seeds the driver's own choices (the monkey's), apart from the game's random source.
        std::uint64_t seed = 1;
        /// Keeps the simulated clock to the wall clock, as a game in a window is kept, instead of running ahead.
        bool realTime = false;
    };
    Driver(Host& host, World& world, ManualClock& clock, Renderer& renderer, std::ostream& out, Settings settings);

    Host& host() { return m_host; }
    World& world() { return m_world; }
    /// Where lines print what they are asked for.
    std::ostream& out() { return m_out; }
    std::mt19937_64& random() { return m_random; }
    double framePeriod() const { return 1.0 / m_settings.framesPerSecond; }

    /// One frame. It waits first, in real time, for web replies that are due, so that the simulated clock does not
    /// run ahead of them. In the background only the clock runs, as the game is then not given frames.
    void frame();
    /// Hears the processor seconds that each frame of the world took on this thread, from now on; an empty function
    /// stops it.
    void observeFrames(std::function<void(double seconds)> observer) { m_observer = std::move(observer); }
    /// Frames for that many seconds of simulated time, or until the game has quit.
    void run(double seconds);
    /// Called after every frame the game is given, whoever asks for it; none when empty.
    std::function<void()> afterFrame;
    /// Time passes without frames, as it does for a game left in the background: the clock moves on by that much.
    void passTime(double seconds);
    /// Frames until the condition holds (it is checked before each), for at most that many seconds; true when it held.
    bool runUntil(const std::function<bool()>& condition, double seconds);

    /// Input in design pixels from the top left. Each is handed to the game with the next frame.
    void press(Vec2 design);
    void move(Vec2 design);
    void release(Vec2 design);
    /// A press and a release one frame apart.
    void tap(Vec2 design);
    /// A press, moves over `kSwipeFrames` frames, and a release.
    void swipe(Vec2 from, Vec2 to);
    static constexpr int kSwipeFrames = 12;
    /// Two fingers down `from` apart across `centre`, level with each other, moved over `kSwipeFrames` frames until
    /// they are `to` apart, and lifted, the second first.
    void pinch(Vec2 centre, float from, float to);
    /// Wheel steps at a point, positive up.
    void wheel(Vec2 design, float steps);

    /// Closing the window: the game goes to the background and is asked to quit. True once it has, within
    /// `patienceSeconds` of simulated time.
    bool quit(double patienceSeconds);
    bool finished() const;

    /// A frame drawn at the screen's size.
    Bitmap shot();

private:
    Vec2 toScreen(Vec2 design) const;

    Host& m_host;
    World& m_world;
    ManualClock& m_clock;
    Renderer& m_renderer;
    std::ostream& m_out;
    Settings m_settings;
    std::mt19937_64 m_random;
    /// With `realTime`: the wall-clock moment that the simulated clock's time 0 stands for.
    std::chrono::steady_clock::time_point m_wallStart;
    std::function<void(double)> m_observer;
};

} // namespace tw::drive
