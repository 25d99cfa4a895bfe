/*
 * Steps the world one frame at a time on a manual clock and feeds it pointer and wheel input. Time
 * moves in frame(), which handles host events and quit requests, advances the clock and then gives
 * the world its frame; passTime() alone jumps the clock without one. run(), runUntil() and the
 * gestures are built on frame(). Input is queued first and needs a frame to follow: press(),
 * move() and release() leave that frame to the caller, while tap(), swipe(), pinch() and wheel()
 * run their own.
 */
#include "Driver.h"

#include "engine/core/Time.h"
#include "engine/host/Application.h"
#include "engine/host/Host.h"
#include "engine/net/WebClient.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"

#include <cmath>
#include <thread>

namespace tw::drive {
namespace {

/// Real seconds a frame waits at most for a web reply; the request's own time-out ends one that never comes.
constexpr double kWebWaitSeconds = 0.5;

} // namespace

// Sets the wall-clock start back by the time already on the clock: with the clock at 12 s, time 0
// lies 12 s ago, so the first real-time frame does not sleep through those 12 s.
Driver::Driver(Host& host, World& world, ManualClock& clock, Renderer& renderer, std::ostream& out, Settings settings)
    : m_host(host), m_world(world), m_clock(clock), m_renderer(renderer), m_out(out), m_settings(settings),
      m_random(settings.seed),
      m_wallStart(std::chrono::steady_clock::now() - std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                         std::chrono::duration<double>(clock.seconds()))) {}

void Driver::frame() {
    if (finished())
        return;
    m_host.handleEvents(m_world);
    m_host.handleQuitRequest(m_world);
    if (finished())
        return;
    if (auto* web = m_world.findSystem<WebClient>(); web && web->pendingCount() > 0)
        web->waitForProgress(kWebWaitSeconds);
    const double period = framePeriod();
    m_clock.advance(period);
    // Sleeps until an absolute moment, so a slow frame is made up by shorter sleeps and delays do
    // not add up; a moment already past means no sleep.
    if (m_settings.realTime)
        std::this_thread::sleep_until(m_wallStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                        std::chrono::duration<double>(m_clock.seconds())));
    // Comes after the clock has moved, so time still passes in the background, while the world,
    // the observer and afterFrame are left out.
    if (Application::inBackground())
        return;
    if (m_observer) {
        const double started = processorSeconds();
        m_world.frame(static_cast<float>(period));
        m_observer(processorSeconds() - started);
    } else {
        m_world.frame(static_cast<float>(period));
    }
    m_host.handleQuitRequest(m_world);
    if (afterFrame)
        afterFrame();
}

void Driver::run(double seconds) {
    // Rounds to whole frames: at 60 frames a second 0.2 s is 12 frames, and less than half a frame
    // is none.
    const auto frames = static_cast<long long>(std::llround(seconds * m_settings.framesPerSecond));
    for (long long i = 0; i < frames && !finished(); ++i)
        frame();
}

void Driver::passTime(double seconds) {
    m_clock.advance(seconds);
    // Moves time 0 back by the same amount; otherwise the next real-time frame would sleep through
    // the whole jump.
    m_wallStart -=
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
}

bool Driver::runUntil(const std::function<bool()>& condition, double seconds) {
    const auto frames = static_cast<long long>(std::llround(seconds * m_settings.framesPerSecond));
    // With N frames allowed the condition is checked up to N + 1 times, so 0 seconds still checks
    // once, and a game that quits during a frame gets one more check, which quit() relies on.
    for (long long i = 0; i <= frames; ++i) {
        if (condition())
            return true;
        if (i == frames || finished())
            break;
        frame();
    }
    return false;
}

Vec2 Driver::toScreen(Vec2 design) const {
    // The interface's own mapping, so that a tap lands on the design pixel that the interface lays out there.
    return Canvas::designToScreen(design);
}

void Driver::press(Vec2 design) {
    Input::pushPointer({PointerEvent::Kind::Down, 0, toScreen(design)});
}

void Driver::move(Vec2 design) {
    Input::pushPointer({PointerEvent::Kind::Move, 0, toScreen(design)});
}

void Driver::release(Vec2 design) {
    Input::pushPointer({PointerEvent::Kind::Up, 0, toScreen(design)});
}

void Driver::tap(Vec2 design) {
    press(design);
    frame();
    release(design);
    frame();
}

void Driver::swipe(Vec2 from, Vec2 to) {
    press(from);
    frame();
    for (int step = 1; step <= kSwipeFrames; ++step) {
        const float t = static_cast<float>(step) / kSwipeFrames;
        move({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        frame();
    }
    release(to);
    frame();
}

void Driver::pinch(Vec2 centre, float from, float to) {
    auto finger = [&](PointerEvent::Kind kind, int id, float apart) {
        // Finger 0 is the left one: 100 apart around x 300 puts them at 250 and 350.
        const float side = id == 0 ? -0.5f : 0.5f;
        Input::pushPointer({kind, id, toScreen({centre.x + side * apart, centre.y})});
    };
    finger(PointerEvent::Kind::Down, 0, from);
    frame();
    finger(PointerEvent::Kind::Down, 1, from);
    frame();
    for (int step = 1; step <= kSwipeFrames; ++step) {
        const float apart = from + (to - from) * static_cast<float>(step) / kSwipeFrames;
        finger(PointerEvent::Kind::Move, 0, apart);
        finger(PointerEvent::Kind::Move, 1, apart);
        frame();
    }
    finger(PointerEvent::Kind::Up, 1, to);
    frame();
    finger(PointerEvent::Kind::Up, 0, to);
    frame();
}

void Driver::wheel(Vec2 design, float steps) {
    Input::pushWheel(toScreen(design), steps);
    frame();
}

bool Driver::quit(double patienceSeconds) {
    if (!finished())
        m_host.close(m_world);
    return runUntil([this] { return finished(); }, patienceSeconds);
}

bool Driver::finished() const {
    return m_host.finished();
}

Bitmap Driver::shot() {
    const Vec2 screen = Camera::screenSize();
    return m_renderer.screenshot(static_cast<int>(screen.x), static_cast<int>(screen.y));
}

} // namespace tw::drive
