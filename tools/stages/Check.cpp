#include "Check.h"

#include "Driver.h"
#include "StageLines.h"

#include "app/ProgramOptions.h"
#include "app/Scenes.h"
#include "app/Session.h"
#include "engine/core/Json.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/host/Host.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "shell/Main.h"
#include "stage/StageMng.h"

#include <fmt/format.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <stdlib.h>

namespace tw::stages {
namespace {

constexpr int kStartHour = 10;
/// The game gets this long to reach its first screen before the stages are asked for.
constexpr double kStartSeconds = 3;

/// A data folder of its own, removed at the end, so that a check never touches a player's progress.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tarrowick-stages-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            m_path = pattern;
    }
    explicit operator bool() const { return !m_path.empty(); }
    ~ScratchFolder() {
        std::error_code ignored;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ignored);
    }
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

/// Why the stage failed its check, or empty.
std::string checkOne(drive::Driver& driver, const std::string& theme, int number) {
    for (bool winning : {true, false}) {
        Main::inst->GoStage(theme, number);
        if (std::string error = drive::waitForPlay(driver); !error.empty())
            return error;
        const Json root = drive::currentStageRoot();
        const char* section = winning ? "solution" : "lose";
        if (std::string error = drive::playSteps(driver, root[section]); !error.empty())
            return fmt::format("{}: {}", section, error);
        if (std::string error = drive::waitForVerdict(driver, winning); !error.empty())
            return fmt::format("{}: {}", section, error);
    }
    return {};
}

} // namespace

int check(const std::optional<std::string>& theme, const std::optional<int>& stage, const std::string& assets) {
    registerScenes();
    ScratchFolder data;
    if (!data) {
        fmt::print(stderr, "tarrowick-stages: cannot make a data folder to play in\n");
        return 1;
    }
    ProgramOptions options;
    options.data = data.path();
    options.assets = assets;
    options.offline = true;
    options.scene = "Tarrowick";

    auto clock = std::make_shared<ManualClock>(LocalDateTime{2027, 1, 4, kStartHour, 0, 0});
    Time::setClock(clock);
    Random::seed(1);
    std::string error;
    if (!Session::open(options, &error)) {
        fmt::print(stderr, "tarrowick-stages: {}\n", error);
        return 1;
    }
    int failures = 0;
    {
        Host host{HostOptions{.size = letterbox::kDesignSize, .offscreen = true}};
        Renderer renderer;
        World world;
        Session::prepare(world);
        world.loadScene(options.scene);
        std::ostringstream quiet;
        drive::Driver driver(host, world, *clock, renderer, quiet, {});
        driver.run(kStartSeconds);
        if (!Main::inst || !StageMng::inst) {
            fmt::print(stderr, "tarrowick-stages: the game has no stages to play\n");
            Session::close(&world);
            return 1;
        }
        std::vector<std::string> themes = StageMng::inst->themes();
        if (theme) {
            if (!StageMng::inst->HasTheme(*theme)) {
                fmt::print(stderr, "tarrowick-stages: there is no theme \"{}\"\n", *theme);
                Session::close(&world);
                return 2;
            }
            themes = {*theme};
        }
        if (stage && !StageMng::inst->GetThemeStageList(themes.front())->m_dicStageList.contains(*stage)) {
            fmt::print(stderr, "tarrowick-stages: there is no stage {} of \"{}\"\n", *stage, themes.front());
            Session::close(&world);
            return 2;
        }
        for (const std::string& name : themes) {
            for (const StageInfo& row : StageMng::inst->GetThemeStageList(name)->rows()) {
                if (stage && row.nStage != *stage)
                    continue;
                const std::string fault = checkOne(driver, name, row.nStage);
                fmt::print("{} {}: {}\n", name, row.nStage, fault.empty() ? "won and lost" : fault);
                failures += !fault.empty();
            }
        }
        Session::close(&world);
    }
    return failures == 0 ? 0 : 1;
}

} // namespace tw::stages
