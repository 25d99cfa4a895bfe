// The game's own figures, measured on the real game on a simulated clock, as the driver runs it: frames take only
// the time of their work, so that timed fades and delays cost nothing but their frames.

#include "GameBench.h"

#include "Driver.h"
#include "Lines.h"
#include "ShellLines.h"
#include "StageLines.h"

#include "app/ProgramOptions.h"
#include "app/Scenes.h"
#include "app/Session.h"
#include "engine/core/Json.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/host/Host.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Input.h"
#include "engine/scene/World.h"
#include "engine/storage/Resources.h"
#include "framework/vqDB.h"
#include "shell/Main.h"
#include "shell/Player.h"
#include "stage/Stage.h"
#include "stage/StageMng.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace tw::gamebench {
namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 1280;
constexpr double kFramePeriod = 1.0 / 60;
/// The screens of the tour, by the actions that open them, beside the home screen, the stages and the hotel.
constexpr std::string_view kTourScreens[] = {"skinshop", "goldshop", "MoneyShop", "GoldPass", "SpyPass",  "StarPass",
                                             "Roulette", "CheckIn",  "PlaceList", "lobby",    "Inventory"};
constexpr int kStageStarts = 1000;
constexpr int kGrowthFrom = 100;
constexpr double kTourScreenSeconds = 2;
constexpr double kHotelSeconds = 5;
/// One frame in this many of the heaviest stage is also drawn on software GL.
constexpr int kDrawEvery = 4;

double nowSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

/// A line of /proc/self/status in megabytes: "VmRSS" now, "VmHWM" the peak.
double statusMegabytes(std::string_view field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with(field) && line.size() > field.size() && line[field.size()] == ':')
            return std::strtod(line.c_str() + field.size() + 1, nullptr) / 1024;
    return 0;
}

double percentile(std::vector<double> values, double share) {
    if (values.empty())
        return 0;
    std::ranges::sort(values);
    const auto at = static_cast<std::size_t>(std::llround(share * static_cast<double>(values.size() - 1)));
    return values[std::min(at, values.size() - 1)];
}

double median(std::vector<double> values) {
    return percentile(std::move(values), 0.5);
}

void print(std::string_view name, double value, std::string_view unit) {
    fmt::print("{} {:.{}f} {}\n", name, value, value >= 100 ? 0 : value >= 10 ? 1 : 2, unit);
    std::fflush(stdout);
}

/// Opens the game on the data folder as the driver does; false, with the reason printed, when it cannot.
bool openGame(const std::filesystem::path& data, std::shared_ptr<ManualClock>& clock) {
    clock = std::make_shared<ManualClock>();
    Time::setClock(clock);
    Random::seed(1);
    ProgramOptions options;
    options.data = data;
    options.offline = true;
    registerScenes();
    std::string error;
    if (!Session::open(options, &error)) {
        fmt::print(stderr, "tarrowick-bench: {}\n", error);
        return false;
    }
    return true;
}

/// The game in an off-screen window, driven as the driver drives it.
struct WindowedGame {
    explicit WindowedGame(std::shared_ptr<ManualClock> givenClock)
        : clock(std::move(givenClock)), host(HostOptions{.size = Size{kWidth, kHeight}, .offscreen = true}),
          driver(host, world, *clock, renderer, std::cout, {}) {
        drive::addEngineLines(lines);
        drive::addShellLines(lines);
        drive::addStageLines(lines);
        Session::prepare(world);
        world.loadScene("Start");
    }
    ~WindowedGame() {
        driver.observeFrames({});
        if (!driver.finished())
            driver.quit(drive::kQuitPatienceSeconds);
        Session::close(&world);
    }
    /// Runs lines of a script; the first failure, or empty.
    std::string runLines(std::string_view text) {
        for (const drive::Line& line : drive::parseScript(text).lines)
            if (std::string failure = lines.run(driver, line); !failure.empty())
                return fmt::format("'{}': {}", line.text, failure);
        return {};
    }

    std::shared_ptr<ManualClock> clock;
    Host host;
    Renderer renderer;
    World world;
    drive::Driver driver;
    drive::LineTable lines;
};

bool homeShown() {
    return drive::isVisible("uiStart");
}

/// The popups that the home screen opens by itself for a returning player, one after the other.
constexpr std::string_view kAutoPopups[] = {"uiCheckIn", "uiGoldParade", "uiFreeGift", "uiGoldBag"};
/// How long the home screen may take to open the next of them.
constexpr double kAutoPopupSeconds = 2;

/// Closes the home screen's own popups as a player would, with the back key: the stages are entered from the home
/// screen itself, not from under a popup that would stay over them.
void closeAutoPopups(drive::Driver& driver) {
    const auto popupShown = [] {
        return std::ranges::any_of(kAutoPopups, [](std::string_view name) { return drive::isVisible(name); });
    };
    for (std::size_t closed = 0; closed <= std::size(kAutoPopups); ++closed) {
        if (!driver.runUntil(popupShown, kAutoPopupSeconds))
            return;
        Input::pushBack();
        driver.run(1);
    }
}

} // namespace

int prepare(const std::filesystem::path& data) {
    std::shared_ptr<ManualClock> clock;
    if (!openGame(data, clock))
        return 1;
    WindowedGame game(clock);
    if (const std::string failure = game.runLines("until BtnSkip 10\ntap BtnSkip\nuntil uiGame 10\nwait 1\n");
        !failure.empty()) {
        fmt::print(stderr, "tarrowick-bench: the opening did not play: {}\n", failure);
        return 1;
    }
    Player::DB->SetInt("Gold", 500000);
    Player::DB->SetInt("Money", 900000);
    Player::DB->SetInt("Theme_default", StageMng::inst ? StageMng::inst->GetThemeMaxStage("default") : 300);
    if (StageMng::inst)
        for (const std::string& theme : StageMng::inst->themes())
            if (theme != "default")
                Player::DB->SetInt(theme + "_UnLock", 1);
    if (const auto costumes = Resources::readJson("catalog/costumes.json"))
        for (const Json& row : (*costumes)["costumes"].items())
            Player::inst->BuySkinItem(row["id"].stringRef(), false);
    Player::inst->loadWallets();
    vqDBMng::Save(std::nullopt, true);
    return 0;
}

int start(const std::filesystem::path& data, long long since) {
    std::shared_ptr<ManualClock> clock;
    if (!openGame(data, clock))
        return 1;
    WindowedGame game(clock);
    if (!game.driver.runUntil(homeShown, 30)) {
        fmt::print(stderr, "tarrowick-bench: the home screen did not show\n");
        return 1;
    }
    game.driver.shot();
    // The work: the processor time of the process from its start, the drawing threads' included. The wall clock's
    // view of the same stretch, which waits on a busy machine, follows it.
    print("start_ms", processorSeconds(ProcessorClock::Process) * 1000, "ms");
    print("start_wall_ms", (nowSeconds() - static_cast<double>(since) / 1e9) * 1000, "ms");
    return 0;
}

int play(const std::filesystem::path& data, std::string_view only) {
    std::shared_ptr<ManualClock> clock;
    if (!openGame(data, clock))
        return 1;
    WindowedGame game(clock);
    drive::Driver& driver = game.driver;
    if (!driver.runUntil(homeShown, 30) || !Main::inst || !StageMng::inst) {
        fmt::print(stderr, "tarrowick-bench: the home screen did not show\n");
        return 1;
    }
    closeAutoPopups(driver);
    const auto playing = [] { return Stage::inst && Stage::inst->isPlaying(); };

    // Every stage once: the longest frame between asking for it and its play is the one that reads and builds it.
    std::string heaviestTheme;
    int heaviestStage = 0;
    double heaviest = 0;
    double longest = 0;
    driver.observeFrames([&](double seconds) { longest = std::max(longest, seconds); });
    for (const std::string& theme : StageMng::inst->themes())
        for (int stage = 1; stage <= StageMng::inst->GetThemeMaxStage(theme); ++stage) {
            if (!only.empty() && only != fmt::format("{}:{}", theme, stage))
                continue;
            longest = 0;
            Main::inst->GoStage(theme, stage);
            if (!driver.runUntil(playing, drive::kStagePlaySeconds))
                continue;
            if (longest > heaviest) {
                heaviest = longest;
                heaviestTheme = theme;
                heaviestStage = stage;
            }
        }
    if (heaviestStage == 0) {
        fmt::print(stderr, "tarrowick-bench: no stage started\n");
        return 1;
    }

    // The heaviest stage played by its solution: our work a frame (the world and the recording of its drawing, with
    // no GL), the physics library's part of it, and every fourth frame drawn on software GL.
    std::vector<double> ours, drawn, drawnCpu;
    double simulation = 0;
    int drawCalls = 0;
    // Where the most were drawn, for the record of what keeps the figure from its target.
    std::string drawCallsWhere = "stage";
    std::string here = "stage";
    const auto countCalls = [&](int calls) {
        if (calls > drawCalls) {
            drawCalls = calls;
            drawCallsWhere = here;
        }
    };
    int frames = 0;
    const auto observe = [&](double seconds) {
        const double before = processorSeconds();
        const RenderStats stats = Renderer::measure(kWidth, kHeight);
        ours.push_back(seconds + processorSeconds() - before);
        simulation += seconds;
        countCalls(stats.drawCalls);
        if (++frames % kDrawEvery == 0) {
            const double start = nowSeconds(), startCpu = processorSeconds(ProcessorClock::Process);
            game.renderer.screenshot(kWidth, kHeight);
            drawn.push_back(nowSeconds() - start);
            // The GL driver's threads are the process's: its processor time is the frame's whole work.
            drawnCpu.push_back(processorSeconds(ProcessorClock::Process) - startCpu);
        }
    };
    Main::inst->GoStage(heaviestTheme, heaviestStage);
    driver.runUntil(playing, drive::kStagePlaySeconds);
    const double libraryBefore = Physics::librarySeconds();
    const double stepsBefore = game.world.fixedStepSeconds();
    driver.observeFrames(observe);
    const Json root = drive::currentStageRoot();
    std::string failure = drive::playSteps(driver, root["solution"]);
    if (failure.empty())
        failure = drive::waitForVerdict(driver, true);
    driver.observeFrames({});
    // The figures hold for the frames played, won or not; a solution that fails here is told, not counted as a fault
    // of the benchmark.
    if (!failure.empty())
        fmt::print(stderr, "tarrowick-bench: the solution of {} {} did not win: {}\n", heaviestTheme, heaviestStage,
                   failure);
    const double library = Physics::librarySeconds() - libraryBefore;
    const double steps = game.world.fixedStepSeconds() - stepsBefore;

    // The full hotel, and the tour of the other screens for the draw calls.
    const std::size_t stageFrames = ours.size();
    Main::inst->onAction("start");
    driver.run(1);
    Main::inst->onAction("hotel");
    here = "hotel";
    driver.observeFrames([&](double seconds) {
        const double before = processorSeconds();
        const RenderStats stats = Renderer::measure(kWidth, kHeight);
        ours.push_back(seconds + processorSeconds() - before);
        countCalls(stats.drawCalls);
    });
    driver.run(kHotelSeconds);
    const double cpu = percentile(ours, 0.99);
    const double stageCpu = percentile({ours.begin(), ours.begin() + static_cast<std::ptrdiff_t>(stageFrames)}, 0.99);
    const double hotelCpu = percentile({ours.begin() + static_cast<std::ptrdiff_t>(stageFrames), ours.end()}, 0.99);
    driver.observeFrames([&](double) { countCalls(Renderer::measure(kWidth, kHeight).drawCalls); });
    for (const std::string_view screen : kTourScreens) {
        here = screen;
        Main::inst->onAction("start");
        driver.run(1);
        Main::inst->onAction(screen);
        driver.run(kTourScreenSeconds);
        Input::pushBack();
        driver.run(1);
    }
    driver.observeFrames({});

    print("stage_build_ms", heaviest * 1000, "ms");
    fmt::print("heaviest_stage {} {}\n", heaviestTheme, heaviestStage);
    // The simulation is the fixed steps: every component's fixed update, and the physics system around the library's
    // own step (joints, poses, contacts and their callbacks). The whole frame's work follows, for comparison.
    print("sim_vs_physics", library > 0 ? steps / library : 0, "x");
    print("frame_vs_physics", library > 0 ? simulation / library : 0, "x");
    print("frame_cpu_p99_ms", cpu * 1000, "ms");
    print("frame_cpu_p99_stage_ms", stageCpu * 1000, "ms");
    print("frame_cpu_p99_hotel_ms", hotelCpu * 1000, "ms");
    print("software_fps", drawn.empty() ? 0 : 1 / median(drawn), "fps");
    print("software_frame_cpu_ms", median(drawnCpu) * 1000, "ms");
    fmt::print("draw_calls {} calls\n", drawCalls);
    fmt::print("draw_calls_where {}\n", drawCallsWhere);
    return 0;
}

int memory(const std::filesystem::path& data) {
    std::shared_ptr<ManualClock> clock;
    if (!openGame(data, clock))
        return 1;
    // No window and no GL context: the world runs and lays out its frames, and nothing is drawn.
    Camera::setScreenSize({kWidth, kHeight});
    World world;
    Session::prepare(world);
    world.loadScene("Start");
    const auto run = [&](double seconds, const std::function<bool()>& until = {}) {
        for (double t = 0; t < seconds; t += kFramePeriod) {
            if (until && until())
                return true;
            clock->advance(kFramePeriod);
            world.frame(static_cast<float>(kFramePeriod));
        }
        return !until || until();
    };
    const auto playing = [] { return Stage::inst && Stage::inst->isPlaying(); };
    if (!run(30, homeShown) || !Main::inst || !StageMng::inst) {
        fmt::print(stderr, "tarrowick-bench: the home screen did not show\n");
        Session::close(&world);
        return 1;
    }
    // The tour: a stage of each theme, the hotel and the other screens.
    for (const std::string& theme : StageMng::inst->themes()) {
        Main::inst->GoStage(theme, StageMng::inst->GetThemeMaxStage(theme));
        run(drive::kStagePlaySeconds, playing);
        run(3);
    }
    Main::inst->onAction("start");
    run(1);
    Main::inst->onAction("hotel");
    run(kHotelSeconds);
    for (const std::string_view screen : kTourScreens) {
        Main::inst->onAction("start");
        run(1);
        Main::inst->onAction(screen);
        run(kTourScreenSeconds);
        Input::pushBack();
        run(1);
    }
    print("rss_mb", statusMegabytes("VmHWM"), "MB");

    // Stage starts one after the other through the main sequence, each played for a moment.
    const int last = StageMng::inst->GetThemeMaxStage("default");
    double at100 = 0;
    for (int start = 1; start <= kStageStarts; ++start) {
        Main::inst->GoStage("default", (start - 1) % last + 1);
        run(drive::kStagePlaySeconds, playing);
        run(0.5);
        if (start == kGrowthFrom)
            at100 = statusMegabytes("VmRSS");
    }
    print("rss_growth_mb", statusMegabytes("VmRSS") - at100, "MB");
    Session::close(&world);
    return 0;
}

int run(const std::filesystem::path& self) {
    char pattern[] = "/tmp/tarrowick-bench-XXXXXX";
    if (!::mkdtemp(pattern)) {
        fmt::print(stderr, "tarrowick-bench: cannot make a data folder\n");
        return 1;
    }
    const std::filesystem::path data = pattern;
    const auto part = [&](std::vector<std::string> words) {
        words.insert(words.begin(), {self.string(), "--data", data.string(), "--part"});
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        pid_t child = 0;
        if (::posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
            return false;
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    };
    bool ok = part({"prepare"});
    if (ok) {
        const auto since =
            std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
                .count();
        ok = part({"start", "--since", std::to_string(since)}) && part({"play"}) && part({"memory"});
    }
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
    return ok ? 0 : 1;
}

} // namespace tw::gamebench
