// Opens a real window on a virtual display, clicks it as a player would and reads back what it shows.

#include "HostFixture.h"

#include "engine/scene/Camera.h"

#include <GLES3/gl3.h>

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>

extern char** environ;

namespace tw::testing {
namespace {

constexpr auto kPatience = std::chrono::seconds(20);

std::optional<std::string> findProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string_view rest = path ? path : "/usr/bin:/bin";
    while (!rest.empty()) {
        const auto colon = rest.find(':');
        const std::filesystem::path candidate = std::filesystem::path(rest.substr(0, colon)) / name;
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate.string();
        rest = colon == std::string_view::npos ? "" : rest.substr(colon + 1);
    }
    return std::nullopt;
}

pid_t spawn(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    return pid;
}

/// A virtual display of its own, whose number it picks itself, so that tests may run side by side.
class VirtualDisplay {
public:
    explicit VirtualDisplay(const std::string& program) {
        std::array<int, 2> pipe{};
        if (::pipe(pipe.data()) != 0)
            return;
        m_pid =
            spawn({program, "-displayfd", std::to_string(pipe[1]), "-screen", "0", "800x800x24", "-nolisten", "tcp"});
        ::close(pipe[1]);
        std::string number;
        pollfd ready{pipe[0], POLLIN, 0};
        char c = 0;
        while (m_pid > 0 && ::poll(&ready, 1, 10000) == 1 && ::read(pipe[0], &c, 1) == 1 && c != '\n')
            number += c;
        ::close(pipe[0]);
        if (!number.empty())
            name = ":" + number;
    }
    ~VirtualDisplay() {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    std::string name;

private:
    pid_t m_pid = -1;
};

/// Sets a variable of the environment for as long as it lives, so that later tests see the one they started with.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value) : m_name(name) {
        if (const char* old = std::getenv(name))
            m_old = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable() {
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
        else
            ::unsetenv(m_name);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

/// A button in design pixels from the top left; a press on it changes its colour.
class ColourButton : public Component {
public:
    static constexpr Rect kDesignRect{60, 100, 240, 200};
    static constexpr Color kIdle{0.2f, 0.4f, 1.0f, 1};
    static constexpr Color kPressed{1.0f, 0.6f, 0.0f, 1};

    Color colour = kIdle;
    int presses = 0;

    /// In screen pixels from the bottom left.
    Rect screenRect() const {
        const Vec2 screen = Camera::screenSize();
        const float scale = screen.x / 720;
        return {kDesignRect.x * scale, screen.y - (kDesignRect.y + kDesignRect.height) * scale,
                kDesignRect.width * scale, kDesignRect.height * scale};
    }

protected:
    void awake() override {
        Input::Listener listener;
        listener.pointer = [this](const PointerEvent& event) {
            const Rect rect = screenRect();
            if (event.kind == PointerEvent::Kind::Down && event.position.x >= rect.x &&
                event.position.x < rect.x + rect.width && event.position.y >= rect.y &&
                event.position.y < rect.y + rect.height) {
                ++presses;
                colour = kPressed;
            }
        };
        m_listener = Input::addListener(std::move(listener));
    }
    void destroyed() override { Input::removeListener(m_listener); }

private:
    int m_listener = 0;
};

void clear(int x, int y, int width, int height, Color colour) {
    glScissor(x, y, width, height);
    glClearColor(colour.r, colour.g, colour.b, colour.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

TEST_F(HostTest, AClickOnTheWindowChangesTheButtonsColour) {
    const auto xvfb = findProgram("Xvfb");
    const auto xdotool = findProgram("xdotool");
    if (!xvfb || !xdotool)
        FAIL() << "needs Xvfb and xdotool, which tools/setup/install brings";
    VirtualDisplay display(*xvfb);
    ASSERT_FALSE(display.name.empty()) << "Xvfb did not start";
    const ScopedVariable displayVariable("DISPLAY", display.name);
    const ScopedVariable driverVariable("SDL_VIDEODRIVER", "x11");

    // 600 x 640: the design at half size, with bars of 120 at the sides.
    const std::string title = "Tarrowick window test";
    Host host{HostOptions{.title = title, .size = Size{600, 640}}};
    ASSERT_EQ(host.viewport().x, 120);
    ColourButton& button = Object::create("Button").add<ColourButton>();

    std::array<std::uint8_t, 4> shown{};
    host.setDrawer([&](const Viewport& viewport) {
        const Size drawable = host.drawableSize();
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, drawable.width, drawable.height);
        glEnable(GL_SCISSOR_TEST);
        clear(0, 0, drawable.width, drawable.height, {0, 0, 0, 1});
        clear(viewport.x, viewport.y, viewport.width, viewport.height, {0.5f, 0.5f, 0.5f, 1});
        const Rect rect = button.screenRect();
        clear(viewport.x + static_cast<int>(rect.x), viewport.y + static_cast<int>(rect.y),
              static_cast<int>(rect.width), static_cast<int>(rect.height), button.colour);
        glDisable(GL_SCISSOR_TEST);
        // The middle of the button, as the window shows it.
        glReadPixels(viewport.x + static_cast<int>(rect.x + rect.width / 2),
                     viewport.y + static_cast<int>(rect.y + rect.height / 2), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                     shown.data());
    });

    // First in the bar, where nothing is; then on the button, whose middle is (180, 200) in design pixels.
    const pid_t clicker = spawn({*xdotool,   "search",   "--sync", "--name", title,   "mousemove", "--sync",
                                 "--window", "%1",       "30",     "320",    "click", "1",         "mousemove",
                                 "--sync",   "--window", "%1",     "210",    "100",   "click",     "1"});
    ASSERT_GT(clicker, 0);
    int status = -1;
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (std::chrono::steady_clock::now() < deadline && ::waitpid(clicker, &status, WNOHANG) == 0)
        ASSERT_TRUE(host.step(*world));
    for (int frame = 0; frame < 5; ++frame)
        ASSERT_TRUE(host.step(*world));

    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "xdotool failed";
    EXPECT_EQ(button.presses, 1);
    EXPECT_EQ(shown, (std::array<std::uint8_t, 4>{255, 153, 0, 255})) << "the window shows the pressed colour";
}

} // namespace
} // namespace tw::testing
