/*
 * Opens a window with an OpenGL ES 3 context through SDL and drives the game's world in it, frame
 * by frame. A step handles signals and events, answers a pending quit request, advances the world
 * by the elapsed time, draws, and sleeps off the rest of the frame. Pointer positions are mapped
 * from the window to the letterboxed viewport before they reach Input. Closing the window,
 * SDL_QUIT and signals meet in close, which pauses the game and raises a request that the quit
 * hook may refuse. While in the background, a step waits for events and runs no frame.
 */
#include "engine/host/Host.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/host/Application.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Input.h"
#include "engine/scene/World.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <map>
#include <string_view>

namespace tw {
namespace {

/// How much of the desktop the window takes at most when no size is given.
constexpr float kDesktopShare = 0.9f;
constexpr int kStencilBits = 8;
constexpr int kGlMajorVersion = 3;
/// How long the loop waits for an event while in the background, in milliseconds: it still hears signals.
constexpr int kBackgroundWaitMs = 100;
/// The smallest window, in screen coordinates.
constexpr Size kMinimumWindow{90, 160};
/// The second signal ends the program without asking the game.
constexpr int kSignalsToForceQuit = 2;

// Counts over the whole process and is never set back; each host subtracts the value it found at
// opening.
std::atomic<int> s_signals{0};
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler may only touch lock-free atomics");

extern "C" void onSignal(int) {
    s_signals.fetch_add(1);
}

// The one open host. The constructor sets it after the last step that can throw a HostError, so a
// failed opening leaves it null.
Host* s_host = nullptr;

bool isFallbackDriver(std::string_view driver) {
    return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

} // namespace

// What one host owns. The constructor fills it step by step, and the flags and null pointers tell
// the destructor how far it came, so a throw halfway still releases what was opened.
struct Host::Internals {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool videoStarted = false;
    struct sigaction previousInt{};
    struct sigaction previousTerm{};
    bool signalsInstalled = false;

    Drawer drawer;
    Size window_;
    Size drawable;
    Viewport viewport;

    bool finished = false;
    /// Signals since the host opened, and those already acted on.
    int signalBase = 0;
    int signalsSeen = 0;
    /// The background came from closing the window: a refused quit brings the game back.
    bool backgroundFromClose = false;
    // Clock reading at the start of the last frame. Negative means there is none, and the next
    // frame then gets 0 elapsed seconds.
    double lastFrame = -1;
    // -1 equals neither 0 nor 1, so the first draw sets the swap interval.
    int appliedVSync = -1;

    // -1 while no accepted left press is held. The mouse and the fingers draw their ids from one
    // common range.
    int mouseId = -1;
    std::map<SDL_FingerID, int> fingers;

    // The context goes before its window, and both before the video subsystem they live in. The
    // previous signal handlers come back last.
    ~Internals() {
        if (context)
            SDL_GL_DeleteContext(context);
        if (window)
            SDL_DestroyWindow(window);
        if (videoStarted)
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        if (signalsInstalled) {
            sigaction(SIGINT, &previousInt, nullptr);
            sigaction(SIGTERM, &previousTerm, nullptr);
        }
    }

    // Has to run after a size change: pointer mapping, viewport and camera all rest on these
    // sizes. The window is measured in screen coordinates and the drawable in pixels, which differ
    // on high-density displays.
    void updateSizes() {
        SDL_GetWindowSize(window, &window_.width, &window_.height);
        SDL_GL_GetDrawableSize(window, &drawable.width, &drawable.height);
        viewport = letterbox::fit(drawable);
        Camera::setScreenSize({static_cast<float>(viewport.width), static_cast<float>(viewport.height)});
    }

    std::optional<Vec2> toScreen(Vec2 windowPoint) const {
        return letterbox::windowToScreen(windowPoint, window_, drawable, viewport);
    }

    // The lowest id that no held pointer uses: with the mouse on 0 and a finger on 1 it gives 2,
    // and 0 again once the mouse is released.
    int freeId() const {
        for (int id = 0;; ++id) {
            bool used = id == mouseId;
            for (const auto& [finger, fingerId] : fingers)
                used = used || fingerId == id;
            if (!used)
                return id;
        }
    }

    /// A press counts only on the design area; its moves and release count wherever they are.
    void press(Vec2 windowPoint, int& idSlot) const {
        const auto screen = toScreen(windowPoint);
        if (!screen || !letterbox::onScreen(*screen, viewport))
            return;
        // Reached only by an accepted press. Otherwise the slot keeps its -1, and the callers drop
        // the moves and the release that follow.
        idSlot = freeId();
        Input::pushPointer({PointerEvent::Kind::Down, idSlot, *screen});
    }
    void follow(PointerEvent::Kind kind, Vec2 windowPoint, int id) const {
        if (const auto screen = toScreen(windowPoint))
            Input::pushPointer({kind, id, *screen});
    }

    void cancelPointers() {
        std::vector<int> held;
        if (mouseId >= 0)
            held.push_back(mouseId);
        for (const auto& [finger, id] : fingers)
            held.push_back(id);
        // The map is ordered by SDL's finger ids; sorting sends the cancels in the order of the
        // game's own ids.
        std::ranges::sort(held);
        for (const int id : held)
            Input::pushPointer({PointerEvent::Kind::Cancel, id, Vec2{-1, -1}});
        // With the ids forgotten, a release that arrives later finds no pointer and sends nothing.
        mouseId = -1;
        fingers.clear();
    }

    // SDL gives touch positions as fractions of the window: x 0.5 in a window 400 wide is 200.
    Vec2 fingerPoint(const SDL_TouchFingerEvent& finger) const {
        return {finger.x * static_cast<float>(window_.width), finger.y * static_cast<float>(window_.height)};
    }
};

Host::Host(const HostOptions& options) : m(std::make_unique<Internals>()) {
    if (s_host)
        throw HostError("a window is open already");
    // The platform must not turn taps into clicks or clicks into taps: each reaches the game once.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // SDL would otherwise turn SIGINT and SIGTERM into SDL_QUIT by handlers of its own; here
    // onSignal counts them. Like the other hints, it is set before the video subsystem starts.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The hint outlives the host: a window after an offscreen one must follow the environment again.
    if (options.offscreen)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    else
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw HostError(fmt::format("no display to open a window on ({})", SDL_GetError()));
    m->videoStarted = true;

    // Without a display the platform falls back on a driver that shows nothing: only ask for one on purpose.
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // A fallback driver named in the environment passes: with SDL_VIDEODRIVER=offscreen the driver
    // equals the name asked for.
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (!options.offscreen && isFallbackDriver(driver) && !(asked && driver == asked))
        throw HostError("no display to open a window on (DISPLAY is not set; SDL_VIDEODRIVER=offscreen runs "
                        "without one)");

    // These attributes apply when the window and the context are created, so they have to come
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kGlMajorVersion);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, kStencilBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    // A given size wins. An offscreen window keeps the design size, and so does one whose display
    // reports no usable area.
    Size size = letterbox::kDesignSize;
    if (options.size) {
        size = *options.size;
    } else if (!options.offscreen) {
        SDL_Rect usable{};
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0)
            size = letterbox::fitWindow({usable.w, usable.h}, kDesktopShare);
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.offscreen)
        flags |= SDL_WINDOW_HIDDEN;
    m->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                 size.height, flags);
    if (!m->window)
        throw HostError(fmt::format("cannot open a window ({})", SDL_GetError()));
    SDL_SetWindowMinimumSize(m->window, kMinimumWindow.width, kMinimumWindow.height);

    m->context = SDL_GL_CreateContext(m->window);
    if (!m->context)
        throw HostError(fmt::format("no OpenGL ES 3 with an 8-bit stencil buffer ({})", SDL_GetError()));
    // The attributes are only a request, so the context is asked what it really has. A null
    // version string becomes an empty text, which fails the test below.
    int stencil = 0;
    SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &stencil);
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const std::string_view versionText = version ? version : "";
    if (stencil < kStencilBits || !versionText.starts_with("OpenGL ES 3"))
        throw HostError(fmt::format("no OpenGL ES 3 with an 8-bit stencil buffer (got {}, {} stencil bits)",
                                    versionText.empty() ? "no version" : versionText, stencil));

    // Text input is on for the whole run: the game has no keyboard of its own to call up.
    SDL_StartTextInput();
    m->updateSizes();

    struct sigaction action{};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // Read before the handlers go in, so a signal right after that already counts for this host.
    m->signalBase = s_signals.load();
    sigaction(SIGINT, &action, &m->previousInt);
    sigaction(SIGTERM, &action, &m->previousTerm);
    m->signalsInstalled = true;

    s_host = this;
    log::info("Window {}x{} ({}x{} pixels) on {}, {}", m->window_.width, m->window_.height, m->drawable.width,
              m->drawable.height, driver, versionText);
}

Host::~Host() {
    if (s_host == this)
        s_host = nullptr;
    // The flag lives in Application and outlasts the host; left on, it would make the next host
    // begin by waiting in the background.
    Application::setInBackground(false);
}

void Host::setDrawer(Drawer drawer) {
    m->drawer = std::move(drawer);
}

void Host::run(World& world) {
    while (step(world)) {
    }
}

// False once the host has finished, which ends run. A quit granted before the frame skips it; one
// granted after world.frame skips the drawing.
bool Host::step(World& world) {
    handleEvents(world);
    handleQuitRequest(world);
    if (m->finished)
        return false;
    if (Application::inBackground()) {
        // With a null event the wait leaves what arrives in the queue, for the next handleEvents
        // to poll.
        SDL_WaitEventTimeout(nullptr, kBackgroundWaitMs);
        return true;
    }

    Clock& clock = Time::clock();
    const double frameStart = clock.seconds();
    const double elapsed = m->lastFrame < 0 ? 0.0 : frameStart - m->lastFrame;
    m->lastFrame = frameStart;
    world.frame(static_cast<float>(elapsed));
    handleQuitRequest(world);
    if (m->finished)
        return false;
    draw();

    // At rate 50 the period is 0.02 s: a frame that took 0.005 s sleeps 0.015 s, and one over the
    // period does not sleep. On a ManualClock the sleep moves the clock on, so the pace holds
    // without waiting.
    if (const int rate = Application::targetFrameRate(); rate > 0) {
        const double period = 1.0 / rate;
        const double spent = clock.seconds() - frameStart;
        if (spent < period)
            clock.sleep(period - spent);
    }
    return true;
}

void Host::handleEvents(World& world) {
    // signalsSeen makes a new count act once. With a base of 3, a count of 4 asks the game through
    // close; a count of 5 ends the program, even if the first request was refused long before.
    if (const int signals = s_signals.load() - m->signalBase; signals > m->signalsSeen && !m->finished) {
        m->signalsSeen = signals;
        close(world);
        if (signals >= kSignalsToForceQuit) {
            world.applicationQuit();
            m->finished = true;
        }
    }

    SDL_Event event;
    while (!m->finished && SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT: close(world); break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST:
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN: goToBackground(world); break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
            case SDL_WINDOWEVENT_RESTORED: returnToForeground(world); break;
            case SDL_WINDOWEVENT_SIZE_CHANGED: m->updateSizes(); break;
            case SDL_WINDOWEVENT_CLOSE: close(world); break;
            default: break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Mouse events that SDL derives from touches carry SDL_TOUCH_MOUSEID and are skipped,
            // as the finger events report them. A second left press is ignored while one is held.
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID && m->mouseId < 0)
                m->press({static_cast<float>(event.button.x), static_cast<float>(event.button.y)}, m->mouseId);
            break;
        case SDL_MOUSEMOTION:
            if (m->mouseId >= 0 && event.motion.which != SDL_TOUCH_MOUSEID)
                m->follow(PointerEvent::Kind::Move,
                          {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}, m->mouseId);
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && m->mouseId >= 0 && event.button.which != SDL_TOUCH_MOUSEID) {
                m->follow(PointerEvent::Kind::Up,
                          {static_cast<float>(event.button.x), static_cast<float>(event.button.y)}, m->mouseId);
                m->mouseId = -1;
            }
            break;
        case SDL_FINGERDOWN: {
            // press writes to a local id, so a touch off the design area adds no entry to the map.
            int id = -1;
            m->press(m->fingerPoint(event.tfinger), id);
            if (id >= 0)
                m->fingers[event.tfinger.fingerId] = id;
            break;
        }
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const auto found = m->fingers.find(event.tfinger.fingerId);
            if (found == m->fingers.end())
                break;
            const bool up = event.type == SDL_FINGERUP;
            m->follow(up ? PointerEvent::Kind::Up : PointerEvent::Kind::Move, m->fingerPoint(event.tfinger),
                      found->second);
            if (up)
                m->fingers.erase(found);
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID)
                break;
            // May be a fraction. A flipped direction reverses the sign, so -1.5 becomes 1.5;
            // purely sideways scrolling gives 0 and is dropped.
            float steps = event.wheel.preciseY;
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
                steps = -steps;
            const auto screen =
                m->toScreen({static_cast<float>(event.wheel.mouseX), static_cast<float>(event.wheel.mouseY)});
            if (screen && letterbox::onScreen(*screen, m->viewport) && steps != 0)
                Input::pushWheel(*screen, steps);
            break;
        }
        case SDL_TEXTINPUT: Input::pushText(event.text.text); break;
        case SDL_KEYDOWN:
            if (!event.key.repeat && (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK))
                Input::pushBack();
            // The typed text holds no edits: a held Backspace deletes on, and Return ends a line.
            else if (event.key.keysym.sym == SDLK_BACKSPACE)
                Input::pushText("\b");
            else if (!event.key.repeat &&
                     (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER))
                Input::pushText("\n");
            break;
        default: break;
        }
    }
}

// A refusal uses the request up, so the hook is not asked again until the next quit. It brings the
// game back only from a background that close caused; a window that had lost its focus before
// stays there.
void Host::handleQuitRequest(World& world) {
    if (m->finished || !Application::takeQuitRequest())
        return;
    if (Application::mayQuit()) {
        world.applicationQuit();
        m->finished = true;
        return;
    }
    if (std::exchange(m->backgroundFromClose, false))
        returnToForeground(world);
}

void Host::draw() {
    if (const int vSync = Application::vSync() ? 1 : 0; vSync != m->appliedVSync) {
        // Stored before the call, so a display that refuses is logged once for each change and not
        // on every frame.
        m->appliedVSync = vSync;
        if (SDL_GL_SetSwapInterval(vSync) != 0)
            log::debug("The display cannot change its swap interval: {}", SDL_GetError());
    }
    if (m->drawer) {
        guarded("drawing a frame", [&] { m->drawer(m->viewport); });
    } else {
        // Without a drawer the whole drawable is cleared to black, not just the viewport.
        glViewport(0, 0, m->drawable.width, m->drawable.height);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    SDL_GL_SwapWindow(m->window);
}

// Losing the focus, minimizing and hiding can follow one another; the check tells the world once.
// Held pointers are cancelled before the world hears of the pause.
void Host::goToBackground(World& world) {
    if (Application::inBackground())
        return;
    m->cancelPointers();
    Application::setInBackground(true);
    world.applicationFocus(false);
    world.applicationPause(true);
}

// Undoes goToBackground in reverse order: the pause ends before the focus returns. Without a
// background it does nothing, so a repeated event does not restart the frame timing.
void Host::returnToForeground(World& world) {
    if (!Application::inBackground())
        return;
    Application::setInBackground(false);
    m->backgroundFromClose = false;
    // The time away is not a frame: the next one starts afresh.
    m->lastFrame = -1;
    world.applicationPause(false);
    world.applicationFocus(true);
}

// A window's close event and SDL_QUIT can both arrive for one click. The second finds the
// background already set and just raises the same flag again.
void Host::close(World& world) {
    if (!Application::inBackground()) {
        goToBackground(world);
        m->backgroundFromClose = true;
    }
    Application::quit();
}

bool Host::finished() const {
    return m->finished;
}

// In screen coordinates, while drawableSize is in pixels; both date from the last updateSizes.
Size Host::windowSize() const {
    return m->window_;
}

Size Host::drawableSize() const {
    return m->drawable;
}

Viewport Host::viewport() const {
    return m->viewport;
}

} // namespace tw
