// Opens a real window on a virtual display, clicks it as a player would and reads back what it shows.

#include "HostFixture.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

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

/// Where the button stands, in design pixels from the top left, and its colours before and after a click.
constexpr Rect kButtonRect{60, 100, 240, 200};
constexpr Color kIdle{0.2f, 0.4f, 1.0f, 1};
constexpr Color kClicked{1.0f, 0.6f, 0.0f, 1};
constexpr Color kBackground{0.5f, 0.5f, 0.5f, 1};

/// A pixel of the window's frame, in window pixels from the top left.
std::array<std::uint8_t, 4> framePixel(const Host& host, Vec2 window) {
    const Size drawable = host.drawableSize();
    std::array<std::uint8_t, 4> shown{};
    glReadPixels(static_cast<int>(window.x), drawable.height - 1 - static_cast<int>(window.y), 1, 1, GL_RGBA,
                 GL_UNSIGNED_BYTE, shown.data());
    return shown;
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
    Renderer renderer;

    // The interface as the game makes it: a camera, a canvas, and a button with an image on it.
    Object& eye = Object::create("MainCamera");
    eye.setTag("MainCamera");
    Camera& camera = eye.add<Camera>();
    camera.clearsColor = true;
    camera.backgroundColor = kBackground;
    Canvas& canvas = Object::create("Canvas").add<Canvas>();
    canvas.camera = &camera;
    RectTransform& rect = RectTransform::create("Button", &canvas.object());
    rect.setAnchors({0, 1}, {0, 1});
    rect.setPivot({0, 1});
    rect.setSizeDelta(kButtonRect.size());
    rect.setAnchoredPosition({kButtonRect.x, -kButtonRect.y});
    Image& image = rect.object().add<Image>();
    image.color = kIdle;
    Button& button = rect.object().add<Button>();
    button.transition = Transition::None;
    int clicks = 0;
    button.onClick.add([&] {
        ++clicks;
        image.color = kClicked;
    });

    // In window pixels: the middle of the button, (180, 200) in design pixels, and a point on the bar.
    const Vec2 middle{120 + 90, 100};
    const Vec2 bar{30, 320};
    std::array<std::uint8_t, 4> shownOnButton{};
    std::array<std::uint8_t, 4> shownOnBar{};
    host.setDrawer([&](const Viewport& viewport) {
        renderer.draw(viewport);
        shownOnButton = framePixel(host, middle);
        shownOnBar = framePixel(host, bar);
    });
    for (int frame = 0; frame < 3; ++frame)
        ASSERT_TRUE(host.step(*world));
    EXPECT_EQ(shownOnButton, (std::array<std::uint8_t, 4>{51, 102, 255, 255})) << "the button before the click";

    // First in the bar, where nothing is; then on the button.
    const auto number = [](float value) { return std::to_string(static_cast<int>(value)); };
    const pid_t clicker =
        spawn({*xdotool, "search",         "--sync",         "--name", title, "mousemove", "--sync", "--window",
               "%1",     number(bar.x),    number(bar.y),    "click",  "1",   "mousemove", "--sync", "--window",
               "%1",     number(middle.x), number(middle.y), "click",  "1"});
    ASSERT_GT(clicker, 0);
    int status = -1;
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (std::chrono::steady_clock::now() < deadline && ::waitpid(clicker, &status, WNOHANG) == 0)
        ASSERT_TRUE(host.step(*world));
    for (int frame = 0; frame < 5; ++frame)
        ASSERT_TRUE(host.step(*world));

    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "xdotool failed";
    EXPECT_EQ(clicks, 1) << "the click on the bar reached nothing";
    EXPECT_EQ(shownOnButton, (std::array<std::uint8_t, 4>{255, 153, 0, 255})) << "the window shows the clicked colour";
    EXPECT_EQ(shownOnBar, (std::array<std::uint8_t, 4>{0, 0, 0, 255})) << "the bars are black";
}

} // namespace
} // namespace tw::testing
