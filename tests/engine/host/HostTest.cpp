/*
 * Drives the host with synthetic SDL events and process signals, and checks what reaches the game.
 * Events are pushed to SDL's queue, the host takes them from there, and the results show up in an
 * input log, in the journal of application callbacks or in the return value of a step. Most cases
 * use an offscreen host wider than the design, so coordinates must be shifted by the bar and
 * turned upside down. The last two cases cover a host that cannot be created.
 */
#include "HostFixture.h"

#include "engine/scene/Camera.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <csignal>
#include <cstdlib>

namespace tw::testing {
namespace {

using Lines = std::vector<std::string>;

class OffscreenHostTest : public HostTest {
protected:
    /// 1000 x 1280: the design with a bar of 140 pixels at each side.
    Host host{HostOptions{.title = "test", .size = Size{1000, 1280}, .offscreen = true}};

    // The assertion returns from this helper only; a failed push marks the test as failed but does
    // not stop it.
    void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    void mouse(Uint32 type, int x, int y) {
        SDL_Event event{};
        event.type = type;
        // SDL_Event is a union, so the coordinates must go into the member that belongs to the
        // type.
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = x;
            event.motion.y = y;
        } else {
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = x;
            event.button.y = y;
        }
        push(event);
    }
    // SDL gives finger positions as fractions of the window, from 0 to 1, not as pixels.
    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = id;
        event.tfinger.x = x;
        event.tfinger.y = y;
        push(event);
    }
    void windowEvent(SDL_WindowEventID what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        push(event);
    }
    // The host first turns SDL events into game input, then dispatch hands that input to the
    // listeners. Taking the lines out leaves the log empty, so each call returns only what is new.
    Lines heard(InputLog& log) {
        host.handleEvents(*world);
        Input::dispatch();
        return std::exchange(log.lines, {});
    }
};

TEST_F(OffscreenHostTest, OpensAnEs3ContextWithStencilAndLetterboxesTheDesign) {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    ASSERT_NE(version, nullptr);
    EXPECT_TRUE(std::string_view(version).starts_with("OpenGL ES 3")) << version;
    GLint stencil = 0;
    glGetIntegerv(GL_STENCIL_BITS, &stencil);
    EXPECT_GE(stencil, 8);

    const Viewport viewport = host.viewport();
    // The window is 1000 wide and the design 720, so 280 pixels remain, 140 on each side.
    EXPECT_EQ(viewport.x, 140);
    EXPECT_EQ(viewport.width, 720);
    EXPECT_EQ(viewport.height, 1280);
    // The camera's screen is the letterboxed area, without the bars.
    EXPECT_EQ(Camera::screenSize(), (Vec2{720, 1280}));
}

TEST_F(OffscreenHostTest, PointersReachTheGameInScreenPixels) {
    InputLog log;
    // Window y runs down and screen y runs up: x is 212 - 140 = 72 and y is 1280 - 128 = 1152.
    mouse(SDL_MOUSEBUTTONDOWN, 140 + 72, 128);
    mouse(SDL_MOUSEMOTION, 140 + 100, 1280);
    mouse(SDL_MOUSEBUTTONUP, 40, 1280); // released over the bar: still the same pointer's end
    EXPECT_EQ(heard(log), (Lines{"down 0 72,1152", "move 0 100,0", "up 0 -100,0"}));

    mouse(SDL_MOUSEBUTTONDOWN, 20, 500); // on the bar: nobody hears it, nor its moves and release
    mouse(SDL_MOUSEMOTION, 300, 500);
    mouse(SDL_MOUSEBUTTONUP, 300, 500);
    mouse(SDL_MOUSEMOTION, 300, 400); // hovering is no pointer
    EXPECT_EQ(heard(log), Lines{});

    // Fingers in fractions of the window; a second finger down at once takes the next id, a later one the free one.
    finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f);
    // In pixels this is 750 across and 320 down, so the game hears 750 - 140 = 610 and 1280 - 320
    // = 960. Finger 11 later takes id 0, which finger 7 has given back, while finger 9 keeps id 1.
    finger(SDL_FINGERDOWN, 9, 0.75f, 0.25f);
    finger(SDL_FINGERUP, 7, 0.5f, 0.5f);
    finger(SDL_FINGERDOWN, 11, 0.5f, 0.75f);
    finger(SDL_FINGERMOTION, 9, 0.75f, 0.5f);
    EXPECT_EQ(heard(log),
              (Lines{"down 0 360,640", "down 1 610,960", "up 0 360,640", "down 0 360,320", "move 1 610,640"}));

    // Losing the focus cancels what is held.
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    // Fingers 11 and 9 are still down here, as ids 0 and 1. A cancel has no place on the screen
    // and carries -1,-1.
    EXPECT_EQ(heard(log), (Lines{"cancel 0 -1,-1", "cancel 1 -1,-1"}));
    EXPECT_FALSE(Input::isPointerDown(0));
}

TEST_F(OffscreenHostTest, KeysTextAndTheWheel) {
    InputLog log;
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    push(key);
    key.key.repeat = 1; // a held key is one back press
    push(key);
    key.key.repeat = 0;
    key.key.keysym.sym = SDLK_a;
    // A letter's key press alone gives no line; typed text comes from the text event below.
    push(key);

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "é!", sizeof text.text.text);
    push(text);
    // The keys that edit what is typed: Backspace deletes as long as it is held, Return ends the line once.
    key.key.keysym.sym = SDLK_BACKSPACE;
    push(key);
    key.key.repeat = 1;
    push(key);
    key.key.keysym.sym = SDLK_RETURN;
    push(key);
    key.key.repeat = 0;
    push(key);

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    // Only the precise field is set, so the fraction must come from there; the whole-step field
    // stays 0.
    wheel.wheel.preciseY = -1.5f;
    wheel.wheel.mouseX = 500;
    wheel.wheel.mouseY = 280;
    push(wheel);
    // A flipped wheel reports the opposite sign, so -1.5 is heard as 1.5. The place is 500 - 140 =
    // 360 and 1280 - 280 = 1000.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    push(wheel);
    wheel.wheel.mouseX = 10; // over the bar
    push(wheel);

    EXPECT_EQ(heard(log),
              (Lines{"back", "text é!", "text \b", "text \b", "text \n", "wheel -1.5 360,1000", "wheel 1.5 360,1000"}));
}

TEST_F(OffscreenHostTest, LosingTheFocusIsTheBackground) {
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    windowEvent(SDL_WINDOWEVENT_MINIMIZED); // already there: told once
    host.handleEvents(*world);
    EXPECT_TRUE(Application::inBackground());
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    host.handleEvents(*world);
    EXPECT_FALSE(Application::inBackground());
    // Coming back mirrors going away: the pause ends before the focus returns.
    EXPECT_EQ(journal, (Lines{"blur", "pause", "resume", "focus"}));
}

TEST_F(OffscreenHostTest, ClosingGoesToTheBackgroundThenAsksTheGameToQuit) {
    int asked = 0;
    // Refuses the first time and agrees the second.
    Application::setQuitHook([&] { return ++asked > 1; });
    windowEvent(SDL_WINDOWEVENT_CLOSE);
    EXPECT_TRUE(host.step(*world)) << "the game refused";
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(Application::inBackground()) << "a refused close brings the game back";

    Application::quit(); // the game asks again itself
    // The game's own request asks the hook again but makes no trip to the background, so the
    // journal gains only "quit".
    EXPECT_FALSE(host.step(*world));
    EXPECT_TRUE(host.finished());
    EXPECT_EQ(journal, (Lines{"blur", "pause", "resume", "focus", "quit"}));
}

TEST_F(OffscreenHostTest, SignalsQuitAndASecondOneDoesNotAsk) {
    Application::setQuitHook([] { return false; });
    // raise returns after the handler has run, and the host acts on the signal in its next step.
    // Without the host's handler the default action would end the test process.
    std::raise(SIGTERM);
    EXPECT_TRUE(host.step(*world));
    EXPECT_FALSE(host.finished());
    // A different signal still counts as the second. The hook would refuse again, yet the step
    // ends the run, and no "resume" follows the last "pause".
    std::raise(SIGINT);
    EXPECT_FALSE(host.step(*world));
    EXPECT_EQ(journal, (Lines{"blur", "pause", "resume", "focus", "blur", "pause", "quit"}));
}

TEST_F(OffscreenHostTest, TheFrameLimiterSleepsThroughTheClock) {
    Application::setTargetFrameRate(50);
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(host.step(*world));
    // At 50 frames a second each step sleeps 0.02 seconds, and ten steps move the manual clock by
    // 0.2 without real waiting.
    EXPECT_NEAR(clock->seconds(), 10 * 0.02, 1e-9);
    EXPECT_NEAR(Time::unscaledDelta(), 0.02, 1e-6) << "a frame lasts what the last one slept";

    Application::setTargetFrameRate(0);
    const double before = clock->seconds();
    ASSERT_TRUE(host.step(*world));
    // A rate of 0 means no limit, so the step must not sleep at all and the times are compared
    // exactly.
    EXPECT_EQ(clock->seconds(), before);

    // In the background no frames run.
    const auto frames = Time::frameCount();
    host.goToBackground(*world);
    // The step still returns true: being in the background is not the end of the run.
    ASSERT_TRUE(host.step(*world));
    EXPECT_EQ(Time::frameCount(), frames);
}

TEST(HostErrorTest, WithoutADisplayItSaysSoInOneLine) {
    // SDL finds its display and driver through these variables, so the test must clear them to
    // fail in the same way on a desktop.
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
        ::unsetenv(variable);
    try {
        Host host{HostOptions{}};
        FAIL() << "a window opened with no display";
    } catch (const HostError& error) {
        const std::string_view message = error.what();
        EXPECT_TRUE(message.starts_with("no display")) << message;
        EXPECT_EQ(message.find('\n'), std::string_view::npos) << message;
    }
}

TEST(HostErrorTest, OnlyOneHostAtATime) {
    Host first{HostOptions{.offscreen = true}};
    // The first host is still alive here. Once it is destroyed another may be made, as the fixture
    // does for each test.
    EXPECT_THROW(Host{HostOptions{.offscreen = true}}, HostError);
}

} // namespace
} // namespace tw::testing
