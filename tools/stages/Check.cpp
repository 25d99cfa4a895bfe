#include "Check.h"

#include "Driver.h"
#include "Likeness.h"
#include "Offscreen.h"
#include "SheetPicture.h"
#include "StageLines.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/host/Host.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"
#include "engine/storage/Files.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Inspect.h"
#include "framework/vqDB.h"
#include "shell/Main.h"
#include "shell/Player.h"
#include "stage/Stage.h"
#include "stage/StageLayers.h"
#include "stage/StageMng.h"
#include "stage/pins/Pin1.h"
#include "stage/tutorial/uiHelp.h"
#include "stage/ui/uiGame.h"
#include "stage/ui/uiGameMission.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace tw::stages {
namespace {

/// The game gets this long to reach its first screen before the stages are asked for.
constexpr double kStartSeconds = 3;
/// A stage left alone this long neither wins nor loses.
constexpr double kIdleSeconds = 10;
/// Stages before this one may teach without a way to lose.
constexpr int kFirstLosingStage = 4;
/// What a person takes between two moves, on top of the solution's own waits.
constexpr double kPersonPauseSeconds = 1.5;
/// How far outside its frame a body may be before it has leaked, stage pixels: pins stick out of the walls.
constexpr float kLeakMargin = 80;
/// A pin's head must lie at least this far inside the screen, design pixels.
constexpr float kHeadMargin = 20;

/// The hint's hand stands on the first move: within this of the pin it names (and nearer to it than to any other
/// pin), or of the line it cuts, world units.
constexpr float kHintReach = 0.6f;
constexpr float kHintSearchStep = 0.02f;

/// Contact sheets: a stage's shot after it settled, made this many times smaller, in pages of columns and rows.
constexpr double kSheetSettleSeconds = 1.5;
constexpr int kSheetShrink = 4;
constexpr int kSheetColumns = 6;
constexpr int kSheetRows = 5;
constexpr std::size_t kSheetPage = std::size_t{kSheetColumns} * kSheetRows;
constexpr int kSheetGap = 8;
constexpr std::uint8_t kSheetBackground[4] = {40, 44, 62, 255};

/// What a player taps to close a window that stands in the way, most wanted first.
constexpr std::array<std::string_view, 8> kClosingButtons = {"BtnOk", "BtnOK",   "BtnTake", "BtnClose",
                                                             "BtnNo", "BtnStay", "BtnBack", "BtnGet"};
constexpr double kClosingSeconds = 0.8;
/// Windows closed one after another before a stage is started.
constexpr int kMostWindows = 8;
/// How long the way on may take: the result's show, a reward's flight, the next stage's banner.
constexpr double kWayOnSeconds = 20;

/// Taps the first closing button that a touch reaches; its name, or empty when there is none.
std::string closeWhatStandsInTheWay(drive::Driver& driver) {
    const std::vector<inspect::VisibleObject> seen = inspect::visibleObjects();
    for (std::string_view name : kClosingButtons)
        for (const inspect::VisibleObject& one : seen)
            if (one.interface && one.object->name() == name &&
                inspect::touchReaches(*one.object, inspect::centreOf(one))) {
                driver.tap(inspect::centreOf(one));
                // The window takes a moment to go: it is not tapped again meanwhile.
                driver.run(kClosingSeconds);
                return one.path + (one.text.empty() ? "" : " \"" + one.text + "\"");
            }
    return {};
}

/// Whether a tap on the visible object of that name would reach it.
std::optional<Vec2> reachable(std::string_view name) {
    for (const inspect::VisibleObject& one : inspect::visibleObjects())
        if (one.interface && one.object->name() == name && inspect::touchReaches(*one.object, inspect::centreOf(one)))
            return inspect::centreOf(one);
    return std::nullopt;
}

struct StageKey {
    std::string theme;
    int number = 0;
    auto operator<=>(const StageKey&) const = default;
};

/// The game that one process plays its stages in.
class Game {
public:
    Game(Host& host, World& world, ManualClock& clock, Renderer& renderer)
        : m_host(host), m_world(world), m_clock(clock), m_renderer(renderer) {}

    /// What the check of one stage came to.
    struct Verdict {
        /// Why the stage failed, or empty.
        std::string fault;
        /// What a stage that passed may tell as well: under how many runs it won, when they are counted.
        std::string note;
    };

    Verdict check(const StageKey& key, const std::vector<PlayRun>& runs, bool countRuns) {
        m_shot.reset();
        // A blank body or a silent effect fails the first stage that asks for it.
        const std::size_t missingBefore = log::missingContent().size();
        Verdict verdict = countRuns ? counted(key, runs) : Verdict{.fault = plays(key, runs)};
        const std::vector<std::string> missing = log::missingContent();
        if (verdict.fault.empty() && missing.size() > missingBefore)
            verdict.fault = fmt::format(
                "it asks for content that the build lacks: {}",
                fmt::join(missing.begin() + static_cast<std::ptrdiff_t>(missingBefore), missing.end(), ", "));
        // Each part of the check stops where it fails, so that the screen still shows that moment; a count of runs
        // has taken its shot at its first failure, before the next run.
        if (!verdict.fault.empty())
            takeShot();
        return verdict;
    }

    /// The stage as it stands once it is being played, for a fault found without playing it.
    void shootStart(const StageKey& key) {
        m_shot.reset();
        drive::Driver driver = this->driver(60);
        if (start(driver, key, 1).empty())
            takeShot();
    }

    /// The screen at the moment that the stage last checked failed; none when it passed.
    const std::optional<Bitmap>& shot() const { return m_shot; }

private:
    static std::string runText(const PlayRun& run) {
        return fmt::format("seed {}{} at {} fps", run.seed, run.seedInPlay ? " in play" : "", run.framesPerSecond);
    }

    std::string plays(const StageKey& key, const std::vector<PlayRun>& runs) {
        if (std::string fault = idle(key); !fault.empty())
            return fault;
        if (std::string fault = hint(key); !fault.empty())
            return fault;
        for (const PlayRun& run : runs)
            if (std::string fault = play(key, run, "solution", 0); !fault.empty())
                return fmt::format("{}: {}", runText(run), fault);
        const PlayRun& first = runs.front();
        if (std::string fault = play(key, first, "solution", kPersonPauseSeconds); !fault.empty())
            return fmt::format("with a person's pauses: {}", fault);
        if (key.number >= kFirstLosingStage || currentStageHas(key, "lose"))
            if (std::string fault = play(key, first, "lose", 0); !fault.empty())
                return fault;
        return {};
    }

    /// How often a line came out as it should over a list of runs, and the runs under which it did not.
    struct Tally {
        int good = 0;
        std::vector<unsigned> badSeeds;
        /// What went wrong under the first of those.
        std::string firstFault;
    };

    Tally tally(const StageKey& key, const std::vector<PlayRun>& runs, const char* section) {
        Tally counts;
        for (const PlayRun& run : runs) {
            std::string fault = play(key, run, section, 0);
            if (fault.empty()) {
                ++counts.good;
                continue;
            }
            counts.badSeeds.push_back(run.seed);
            if (counts.firstFault.empty()) {
                counts.firstFault = fmt::format("{}: {}", runText(run), fault);
                takeShot();
            }
        }
        return counts;
    }

    /// The plain check, but with the solution and the losing line each played under every run: the stage fails
    /// unless each came out as it should under all of them, and its line names those under which one did not.
    Verdict counted(const StageKey& key, const std::vector<PlayRun>& runs) {
        if (std::string fault = idle(key); !fault.empty())
            return {.fault = fault};
        if (std::string fault = hint(key); !fault.empty())
            return {.fault = fault};
        const bool losing = key.number >= kFirstLosingStage || currentStageHas(key, "lose");
        const Tally won = tally(key, runs, "solution");
        const Tally lost = losing ? tally(key, runs, "lose") : Tally{};
        const int all = static_cast<int>(runs.size());
        const auto shown = [all](const Tally& counts, const char* what) {
            return fmt::format("{} under {} of {} seeds (not under {}; {})", what, counts.good, all,
                               fmt::join(counts.badSeeds, ", "), counts.firstFault);
        };
        std::vector<std::string> faults;
        if (won.good < all)
            faults.push_back(shown(won, "won"));
        if (losing && lost.good < all)
            faults.push_back(shown(lost, "its losing line lost"));
        if (!faults.empty())
            return {.fault = fmt::format("{}", fmt::join(faults, "; "))};
        if (std::string fault = play(key, runs.front(), "solution", kPersonPauseSeconds); !fault.empty())
            return {.fault = fmt::format("with a person's pauses: {}", fault)};
        return {.note = fmt::format("won under {} of {} seeds{}", won.good, all,
                                    losing ? fmt::format(", its losing line lost under {}", lost.good) : "")};
    }

    drive::Driver driver(int framesPerSecond) {
        return drive::Driver(m_host, m_world, m_clock, m_renderer, m_quiet, {.framesPerSecond = framesPerSecond});
    }

    std::string start(drive::Driver& driver, const StageKey& key, unsigned seed) {
        // A player closes what the last play left open, such as a theme's reward, before the next stage.
        for (int window = 0; window < kMostWindows && !closeWhatStandsInTheWay(driver).empty(); ++window) {
        }
        Random::seed(seed);
        Main::inst->GoStage(key.theme, key.number);
        return drive::waitForPlay(driver);
    }

    bool currentStageHas(const StageKey& key, const char* section) {
        const Json entry = StageMng::inst->LoadStage(key.theme, key.number);
        const Json root = StageMng::decodeRoot(entry["data"], "stage");
        return root.contains(section) && !root[section].items().empty();
    }

    std::string idle(const StageKey& key) {
        drive::Driver driver = this->driver(60);
        if (std::string error = start(driver, key, 1); !error.empty())
            return error;
        if (std::string fault = pinsInReach(); !fault.empty())
            return fault;
        const std::map<Mission, int> before = missionCounts();
        driver.run(kIdleSeconds);
        if (Stage::inst->state() != Stage::StageType::Start)
            return fmt::format("left alone for {} s, it was {}", kIdleSeconds,
                               Stage::inst->state() == Stage::StageType::Success ? "won" : "lost");
        // Nothing counts toward the mission before a move: no foe falls to another, no jewel rolls to the hero.
        const std::map<Mission, int> after = missionCounts();
        for (const auto& [mission, count] : before)
            if (const auto now = after.find(mission); now != after.end() && now->second != count)
                return fmt::format("left alone for {} s, its {} counter went from {} to {}", kIdleSeconds,
                                   uiGameMission::iconName(mission, Stage::inst->mTheme), count, now->second);
        return leak();
    }

    /// What each of the overlay's mission counters has still to reach.
    static std::map<Mission, int> missionCounts() {
        std::map<Mission, int> counts;
        if (Stage::inst && Stage::inst->mGameUI)
            for (const auto& [mission, counter] : Stage::inst->mGameUI->missions())
                if (counter)
                    counts[mission] = counter->count();
        return counts;
    }

    /// Every pull pin's head shows on the screen, clear of its edges, and a finger put on it finds that pin: no
    /// button of the overlay and no other pin lies over it.
    static std::string pinsInReach() {
        const Vec2 screen = Camera::screenSize();
        const Vec2 low = Canvas::screenToDesign({0, screen.y});
        const Vec2 high = Canvas::screenToDesign({screen.x, 0});
        for (Object* object : World::current().allObjects()) {
            const Pin1* pin = object->get<Pin1>();
            if (!pin || !object->activeInHierarchy() || pin->IsDie() || !pin->PinSprite)
                continue;
            const CircleCollider* head = pin->PinSprite->get<CircleCollider>();
            if (!head)
                continue;
            const Vec2 world = head->transform().transformPoint(head->offset());
            const std::optional<Vec2> shown = drive::toDesign(world);
            if (!shown)
                return "there is no stage camera";
            const Vec2 at = *shown;
            if (at.x < low.x + kHeadMargin || at.x > high.x - kHeadMargin || at.y < low.y + kHeadMargin ||
                at.y > high.y - kHeadMargin)
                return fmt::format("the head of {} lies at ({:.0f}, {:.0f}), at or past the screen's edge",
                                   object->name(), at.x, at.y);
            if (!inspect::touchReaches(*object, at)) {
                const EventSystem::Hit hit = EventSystem::current().raycast(Canvas::designToScreen(at));
                // A tutorial shades all but the move that it shows.
                if (hit && hit.graphic->object().getInParent<uiHelp>())
                    continue;
                return fmt::format("the head of {} lies under {}", object->name(),
                                   hit ? hit.graphic->object().name() : std::string("the overlay"));
            }
            const RaycastHit touched = Physics::raycast(world, {}, 1, Layers::bit(StageLayer::Pin));
            if (touched && touched.object().name() != object->name())
                return fmt::format("the head of {} lies under {}", object->name(), touched.object().name());
        }
        return {};
    }

    /// The stage's row in its theme's list and its hint's hand agree with its solution's first move.
    std::string hint(const StageKey& key) {
        drive::Driver driver = this->driver(60);
        if (std::string error = start(driver, key, 1); !error.empty())
            return error;
        const Json root = drive::currentStageRoot();
        const StageInfo row = StageMng::inst->GetThemeStageList(key.theme)->GetStageInfo(key.number);
        if (row.nMission != root["mission"].asInt())
            return fmt::format("the stage list gives mission {} and the stage {}", row.nMission,
                               root["mission"].asInt());
        const Object* hand = Stage::inst->hintHand();
        if (!hand)
            return "it has no hint";
        const Vec2 at = hand->transform().position();
        for (const Json& step : root["solution"].items()) {
            const std::string action = step[0].asString();
            if (action == "wait" || action == "next" || action == "choose")
                continue;
            if (action == "pull" || action == "slide")
                return hintOnPin(at, step[1].asString());
            if (action == "cut")
                return hintOnCut(at, step);
            return {};
        }
        return "its solution makes no move";
    }

    /// The pin nearest the hand is the one named.
    static std::string hintOnPin(Vec2 at, const std::string& name) {
        const std::uint32_t mask = 1u << Layers::byName("Pin");
        for (float radius = kHintSearchStep; radius <= kHintReach; radius += kHintSearchStep) {
            const std::vector<Collider*> near = Physics::overlapCircleAll(at, radius, mask);
            if (near.empty())
                continue;
            for (const Collider* collider : near)
                for (const Object* up = &collider->object(); up; up = up->parent())
                    if (up->name() == name)
                        return {};
            return fmt::format("its hint points at {}, not at {}", near.front()->object().name(), name);
        }
        return fmt::format("its hint points at no pin (the first move is on {})", name);
    }

    static std::string hintOnCut(Vec2 at, const Json& step) {
        const auto number = [&](int index) { return static_cast<float>(std::stod(step[index].asString())); };
        const Vec2 from = Stage::inst->stageToWorld({number(1), number(2)});
        const Vec2 to = Stage::inst->stageToWorld({number(3), number(4)});
        const Vec2 along = to - from;
        const float length = along.dot(along);
        const float t = length > 0 ? std::clamp((at - from).dot(along) / length, 0.0f, 1.0f) : 0.0f;
        const float off = (at - (from + along * t)).length();
        if (off > kHintReach)
            return fmt::format("its hint stands {:.2f} away from the first cut", off);
        return {};
    }

    /// A body outside the stage's frame has got through a wall or a pin.
    std::string leak() {
        const Json root = drive::currentStageRoot();
        const Json lib = StageMng::decodeRoot(StageMng::inst->LoadLib(root["map"]["lib"].asString()), "lib");
        float by = 0;
        const Json frame = Stage::mergeFrame(root, lib, by);
        const auto number = [&](const char* key) { return static_cast<float>(frame[key].asFloat()); };
        const Vec2 low = Stage::inst->stageToWorld({number("x") - kLeakMargin, number("y") - kLeakMargin});
        const Vec2 high = Stage::inst->stageToWorld(
            {number("x") + number("w") + kLeakMargin, number("y") + number("h") + kLeakMargin});
        for (Object* object : m_world.allObjects()) {
            const Rigidbody* body = object->get<Rigidbody>();
            if (!body || body->kind() != BodyKind::Dynamic || !object->activeInHierarchy() || !body->isSimulated())
                continue;
            const Vec2 at = body->position();
            if (at.x < low.x || at.x > high.x || at.y < low.y || at.y > high.y)
                return fmt::format("left alone, {} got out of the frame", object->name());
        }
        return {};
    }

    std::string play(const StageKey& key, const PlayRun& run, const char* section, double pause) {
        drive::Driver driver = this->driver(run.framesPerSecond);
        if (std::string error = start(driver, key, run.seed); !error.empty())
            return error;
        if (run.seedInPlay)
            Random::seed(run.seed);
        const Json root = drive::currentStageRoot();
        for (const Json& step : root[section].items()) {
            Json one = Json::array();
            one.push(step);
            if (std::string error = drive::playSteps(driver, one); !error.empty())
                return fmt::format("{}: {}", section, error);
            if (pause > 0 && step[0].asString() != "wait")
                driver.run(pause);
        }
        const bool winning = std::string_view(section) == "solution";
        if (std::string error = drive::waitForVerdict(driver, winning); !error.empty())
            return fmt::format("{}: {}", section, error);
        return {};
    }

    /// A shot of the screen now, unless one was taken at an earlier failure of the same stage.
    void takeShot() {
        if (m_shot)
            return;
        const Vec2 screen = Camera::screenSize();
        m_shot = m_renderer.screenshot(static_cast<int>(screen.x), static_cast<int>(screen.y));
    }

    Host& m_host;
    World& m_world;
    ManualClock& m_clock;
    Renderer& m_renderer;
    std::ostringstream m_quiet;
    std::optional<Bitmap> m_shot;
};

/// A game with no window, in a data folder of its own, started up to its first screen.
class Playground {
public:
    /// Offline, the game makes no web request; online, it counts the network as there, as a player's does.
    explicit Playground(const std::string& assets, bool offline = true)
        : m_game({.assets = assets,
                  .offline = offline,
                  .settleSeconds = kStartSeconds,
                  .folderPrefix = "tarrowick-stages-"}),
          m_error(m_game.error()) {
        if (m_error.empty() && (!Main::inst || !StageMng::inst))
            m_error = "the game has no stages to play";
    }

    /// Why the game could not be started, or empty.
    const std::string& error() const { return m_error; }
    Host& host() { return m_game.host(); }
    World& world() { return m_game.world(); }
    ManualClock& clock() { return m_game.clock(); }
    Renderer& renderer() { return m_game.renderer(); }

    /// The stages asked for, in the order of the stage lists; empty with `error` set when there is no such stage.
    std::vector<StageKey> stages(const std::optional<std::string>& theme, const std::optional<int>& stage) {
        std::vector<std::string> themes = StageMng::inst->themes();
        if (theme) {
            if (!StageMng::inst->HasTheme(*theme)) {
                m_error = fmt::format("there is no theme \"{}\"", *theme);
                return {};
            }
            themes = {*theme};
        }
        if (stage && !StageMng::inst->GetThemeStageList(themes.front())->m_dicStageList.contains(*stage)) {
            m_error = fmt::format("there is no stage {} of \"{}\"", *stage, themes.front());
            return {};
        }
        std::vector<StageKey> keys;
        for (const std::string& name : themes)
            for (const StageInfo& row : StageMng::inst->GetThemeStageList(name)->rows())
                if (!stage || row.nStage == *stage)
                    keys.push_back({name, row.nStage});
        return keys;
    }

private:
    /// In a data folder of its own, so that a check never touches a player's progress.
    drive::OffscreenGame m_game;
    std::string m_error;
};

/// Every stage of every theme that the game ships, in the order of the stage lists.
Likeness shippedLayouts() {
    Likeness likeness;
    for (const std::string& theme : StageMng::inst->themes())
        for (const StageInfo& row : StageMng::inst->GetThemeStageList(theme)->rows()) {
            const Json entry = StageMng::inst->LoadStage(theme, row.nStage);
            likeness.add(theme, row.nStage, StageMng::decodeRoot(entry["data"], "stage"));
        }
    return likeness;
}

/// Writes the shot of a stage that failed into the folder and tells where it went, to be added to its fault; takes an
/// old one away when the stage passed.
std::string keepShot(const std::filesystem::path& folder, const StageKey& key, const std::optional<Bitmap>& shot) {
    const std::filesystem::path file = folder / fmt::format("{}_{:03}.png", key.theme, key.number);
    std::error_code ignored;
    if (!shot) {
        std::filesystem::remove(file, ignored);
        return {};
    }
    std::filesystem::create_directories(folder, ignored);
    std::string error;
    if (!files::write(file, shot->encodePng(), &error))
        return fmt::format(" (no shot: {})", error);
    return fmt::format(" (shot {})", file.string());
}

/// Plays the stages whose place in the list, modulo `jobs`, is `share`; writes "theme number fault<tab>note" lines,
/// and a line "! why" when it cannot play.
int playShare(const CheckOptions& options, int share, std::FILE* out) {
    Playground session(options.assets);
    if (!session.error().empty()) {
        fmt::print(out, "! {}\n", session.error());
        return 1;
    }
    const std::vector<StageKey> keys = session.stages(options.theme, options.stage);
    if (keys.empty()) {
        fmt::print(out, "! {}\n", session.error());
        return 2;
    }
    const Likeness likeness = shippedLayouts();
    Game game(session.host(), session.world(), session.clock(), session.renderer());
    for (std::size_t place = 0; place < keys.size(); ++place) {
        if (static_cast<int>(place % static_cast<std::size_t>(options.jobs)) != share)
            continue;
        const StageKey& key = keys[place];
        Game::Verdict verdict{.fault = likeness.repeats(key.theme, key.number)};
        if (verdict.fault.empty())
            verdict = game.check(key, options.runs, options.countRuns);
        else if (!options.shots.empty())
            game.shootStart(key);
        if (!options.shots.empty())
            verdict.fault += keepShot(options.shots, key, verdict.fault.empty() ? std::nullopt : game.shot());
        for (std::string* text : {&verdict.fault, &verdict.note})
            std::replace_if(text->begin(), text->end(), [](char c) { return c == '\n' || c == '\t'; }, ' ');
        fmt::print(out, "{} {} {}\t{}\n", key.theme, key.number, verdict.fault, verdict.note);
        std::fflush(out);
    }
    return 0;
}

/// A shot made smaller by `factor` in each direction, each pixel the mean of the ones it covers.
Bitmap shrink(const Bitmap& shot, int factor) {
    Bitmap small = Bitmap::blank(shot.width / factor, shot.height / factor);
    for (int y = 0; y < small.height; ++y)
        for (int x = 0; x < small.width; ++x) {
            int sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < factor; ++dy)
                for (int dx = 0; dx < factor; ++dx) {
                    const std::uint8_t* pixel = shot.at(x * factor + dx, y * factor + dy);
                    for (int c = 0; c < 4; ++c)
                        sum[c] += pixel[c];
                }
            for (int c = 0; c < 4; ++c)
                small.at(x, y)[c] = static_cast<std::uint8_t>(sum[c] / (factor * factor));
        }
    return small;
}

void paste(Bitmap& sheet, const Bitmap& picture, int left, int top) {
    for (int y = 0; y < picture.height; ++y)
        std::copy_n(picture.at(0, y), picture.width * 4, sheet.at(left, top + y));
}

struct Worker {
    pid_t pid = -1;
    int pipe = -1;
    std::string pending;
};

} // namespace

int sheet(const SheetOptions& options) {
    Playground session(options.assets);
    if (!session.error().empty()) {
        fmt::print(stderr, "tarrowick-stages: {}\n", session.error());
        return 1;
    }
    const std::vector<StageKey> keys = session.stages(options.theme, std::nullopt);
    if (keys.empty()) {
        fmt::print(stderr, "tarrowick-stages: {}\n", session.error());
        return 2;
    }
    std::error_code error;
    std::filesystem::create_directories(options.out, error);
    std::ostringstream quiet;
    drive::Driver driver(session.host(), session.world(), session.clock(), session.renderer(), quiet, {});
    std::map<std::string, std::vector<std::pair<int, Bitmap>>> shots;
    for (const StageKey& key : keys) {
        Random::seed(1);
        Main::inst->GoStage(key.theme, key.number);
        if (std::string fault = drive::waitForPlay(driver); !fault.empty()) {
            fmt::print(stderr, "tarrowick-stages: {} {}: {}\n", key.theme, key.number, fault);
            return 1;
        }
        driver.run(kSheetSettleSeconds);
        shots[key.theme].emplace_back(key.number, shrink(sheetPicture([&] { return driver.shot(); }), kSheetShrink));
    }
    int written = 0;
    for (const auto& [theme, pictures] : shots) {
        for (std::size_t first = 0; first < pictures.size(); first += kSheetPage) {
            const std::size_t count = std::min(pictures.size() - first, kSheetPage);
            const int cellW = pictures[first].second.width + kSheetGap;
            const int cellH = pictures[first].second.height + kSheetGap;
            const int rows = static_cast<int>((count + kSheetColumns - 1) / kSheetColumns);
            Bitmap page = Bitmap::blank(kSheetColumns * cellW + kSheetGap, rows * cellH + kSheetGap);
            for (std::size_t i = 0; i < page.pixels.size(); i += 4)
                std::copy_n(kSheetBackground, 4, page.pixels.data() + i);
            for (std::size_t i = 0; i < count; ++i)
                paste(page, pictures[first + i].second, kSheetGap + static_cast<int>(i % kSheetColumns) * cellW,
                      kSheetGap + static_cast<int>(i / kSheetColumns) * cellH);
            const auto path = options.out / fmt::format("{}_{:03}-{:03}.png", theme, pictures[first].first,
                                                        pictures[first + count - 1].first);
            std::ofstream file(path, std::ios::binary);
            file << page.encodePng();
            if (!file) {
                fmt::print(stderr, "tarrowick-stages: cannot write {}\n", path.string());
                return 1;
            }
            fmt::print("{}\n", path.string());
            ++written;
        }
    }
    return written > 0 ? 0 : 1;
}

int through(const ThroughOptions& options) {
    // "Next" wants the network, as the game does.
    Playground session(options.assets, false);
    if (!session.error().empty()) {
        fmt::print(stderr, "tarrowick-stages: {}\n", session.error());
        return 1;
    }
    const std::vector<StageKey> keys = session.stages(std::string("default"), std::nullopt);
    std::ostringstream quiet;
    drive::Driver driver(session.host(), session.world(), session.clock(), session.renderer(), quiet, {});
    int cleared = 0;
    std::string fault;
    for (const StageKey& key : keys) {
        // A new profile goes into stage 1 by itself; each later stage comes by "Next".
        const bool arrived = driver.runUntil(
            [&] {
                if (Stage::inst && Stage::inst->state() == Stage::StageType::Start &&
                    Stage::inst->getStageNo() == key.number && Stage::inst->mTheme == "default")
                    return true;
                const std::string closed = closeWhatStandsInTheWay(driver);
                if (!closed.empty())
                    fmt::print("  closed {}\n", closed);
                else if (const auto play = reachable("BtnQuickStart")) {
                    // A rescue's "Next" leads home: its big button goes on.
                    fmt::print("  home: tapped the next mission\n");
                    driver.tap(*play);
                    driver.run(kClosingSeconds);
                }
                return false;
            },
            kWayOnSeconds);
        if (!arrived) {
            fault = fmt::format("stage {} did not come", key.number);
            break;
        }
        const Json root = drive::currentStageRoot();
        if (std::string error = drive::playSteps(driver, root["solution"]); !error.empty()) {
            fault = fmt::format("stage {}: {}", key.number, error);
            break;
        }
        if (std::string error = drive::waitForVerdict(driver, true); !error.empty()) {
            fault = fmt::format("stage {}: {}", key.number, error);
            break;
        }
        ++cleared;
        fmt::print("{} {}: cleared\n", key.theme, key.number);
        std::fflush(stdout);
        if (&key == &keys.back())
            break;
        std::optional<Vec2> next;
        const bool offered = driver.runUntil(
            [&] {
                next = reachable("BtnNext");
                if (next)
                    return true;
                const std::string closed = closeWhatStandsInTheWay(driver);
                if (!closed.empty())
                    fmt::print("  closed {}\n", closed);
                return false;
            },
            kWayOnSeconds);
        if (!offered) {
            fault = fmt::format("after stage {}, \"Next\" cannot be tapped", key.number);
            break;
        }
        driver.tap(*next);
    }
    if (!fault.empty() && !options.failureShot.empty()) {
        std::ofstream file(options.failureShot, std::ios::binary);
        file << driver.shot().encodePng();
    }
    fmt::print("{} of {} stages cleared{}\n", cleared, keys.size(), fault.empty() ? "" : ": " + fault);
    return fault.empty() && cleared == static_cast<int>(keys.size()) ? 0 : 1;
}

std::vector<PlayRun> plainRuns() {
    return {{1, 60}, {2, 30}, {3, 120}};
}

std::vector<PlayRun> seedRuns(int count) {
    std::vector<PlayRun> runs;
    for (int seed = 1; seed <= count; ++seed)
        runs.push_back({.seed = static_cast<unsigned>(seed), .framesPerSecond = 60, .seedInPlay = true});
    return runs;
}

std::vector<PlayRun> thoroughRuns() {
    std::vector<PlayRun> runs;
    for (unsigned seed = 1; seed <= 5; ++seed)
        for (int rate : {60, 30, 120})
            runs.push_back({seed, rate});
    return runs;
}

int check(const CheckOptions& given) {
    CheckOptions options = given;
    if (options.runs.empty())
        options.runs = plainRuns();
    options.jobs = std::max(1, options.jobs);
    // Each share plays in a process of its own: the game's singletons are one a process.
    std::fflush(stdout);
    std::vector<Worker> workers;
    for (int share = 0; share < options.jobs; ++share) {
        int ends[2];
        if (::pipe(ends) != 0) {
            fmt::print(stderr, "tarrowick-stages: cannot start a player\n");
            return 1;
        }
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(ends[0]);
            // What the game prints as it plays is not the check's to show, unless a single player may show it.
            if (const int nowhere = ::open("/dev/null", O_WRONLY); nowhere >= 0) {
                ::dup2(nowhere, STDOUT_FILENO);
                if (options.jobs > 1)
                    ::dup2(nowhere, STDERR_FILENO);
            }
            std::FILE* out = ::fdopen(ends[1], "w");
            const int status = playShare(options, share, out);
            std::fclose(out);
            std::fflush(stderr);
            ::_exit(status);
        }
        ::close(ends[1]);
        if (pid < 0) {
            ::close(ends[0]);
            fmt::print(stderr, "tarrowick-stages: cannot start a player\n");
            return 1;
        }
        workers.push_back({pid, ends[0], {}});
    }

    std::map<StageKey, std::string> results;
    std::set<std::string> problems;
    auto take = [&](Worker& worker) {
        for (std::size_t end; (end = worker.pending.find('\n')) != std::string::npos;) {
            const std::string text = worker.pending.substr(0, end);
            worker.pending.erase(0, end + 1);
            if (text.starts_with("! ")) {
                problems.insert(text.substr(2));
                continue;
            }
            std::istringstream line(text);
            StageKey key;
            line >> key.theme >> key.number;
            std::string fault, note;
            // One space parts the number from the fault, which is empty when the stage passed.
            line.ignore(1);
            std::getline(line, fault, '\t');
            std::getline(line, note);
            results[key] = fault;
            if (!fault.empty())
                fmt::print("{} {}: {}\n", key.theme, key.number, fault);
            else
                fmt::print("{} {}: passed{}\n", key.theme, key.number, note.empty() ? "" : ", " + note);
            std::fflush(stdout);
        }
    };
    std::size_t open = workers.size();
    while (open > 0) {
        std::vector<pollfd> polls;
        for (const Worker& worker : workers)
            if (worker.pipe >= 0)
                polls.push_back({worker.pipe, POLLIN, 0});
        if (::poll(polls.data(), polls.size(), -1) < 0)
            continue;
        for (const pollfd& polled : polls) {
            if (!polled.revents)
                continue;
            Worker& worker =
                *std::find_if(workers.begin(), workers.end(), [&](const Worker& w) { return w.pipe == polled.fd; });
            char buffer[4096];
            const ssize_t got = ::read(worker.pipe, buffer, sizeof buffer);
            if (got > 0) {
                worker.pending.append(buffer, static_cast<std::size_t>(got));
                take(worker);
            } else {
                ::close(worker.pipe);
                worker.pipe = -1;
                --open;
            }
        }
    }
    int exitCode = 0;
    for (Worker& worker : workers) {
        int status = 0;
        ::waitpid(worker.pid, &status, 0);
        const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 1;
        if (code != 0) {
            if (!WIFEXITED(status))
                fmt::print(stderr, "tarrowick-stages: a player stopped with signal {}\n", WTERMSIG(status));
            exitCode = std::max(exitCode, code);
        }
    }
    for (const std::string& problem : problems)
        fmt::print(stderr, "tarrowick-stages: {}\n", problem);
    if (!problems.empty() && results.empty())
        return exitCode != 0 ? exitCode : 1;
    const auto failed =
        std::count_if(results.begin(), results.end(), [](const auto& row) { return !row.second.empty(); });
    fmt::print("{} passed, {} failed\n", results.size() - static_cast<std::size_t>(failed), failed);
    if (exitCode != 0)
        return exitCode;
    return failed == 0 ? 0 : 1;
}

namespace {

/// What one play of a stage came to: its verdict, the frame of play on which it came and where the hero stood
/// then. The same stage played the same way in the same game comes to the same outcome, to the last digit.
struct Outcome {
    std::string verdict = "undecided";
    long long frame = 0;
    std::optional<Vec2> hero;
    /// Why the stage could not be played, instead of an outcome.
    std::string fault;

    std::string text() const {
        if (!fault.empty())
            return fault;
        std::string shown = fmt::format("{} on frame {}", verdict, frame);
        if (hero)
            shown += fmt::format(", the hero at ({:.4f}, {:.4f})", hero->x, hero->y);
        return shown;
    }
};

/// Plays the steps from the first frame of play, watching every frame for the verdict, and waits for it after them.
/// The verdict is the one that stands when the result comes: a win can still be overturned by a loss before then, and
/// its frame is the one on which the standing verdict was reached.
Outcome playOut(drive::Driver& driver, const Json& steps) {
    Outcome outcome;
    long long frames = 0;
    bool decided = false;
    driver.afterFrame = [&] {
        ++frames;
        if (decided || !Stage::inst || Stage::inst->state() < Stage::StageType::Success)
            return;
        const char* verdict = Stage::inst->state() == Stage::StageType::Success ? "won" : "lost";
        if (outcome.verdict != verdict) {
            outcome.verdict = verdict;
            outcome.frame = frames;
            outcome.hero.reset();
            if (const Object* hero = World::current().findWithTag("Spy"))
                outcome.hero = hero->transform().position();
        }
        decided = Stage::inst->resultOk();
    };
    if (std::string error = drive::playSteps(driver, steps); !error.empty())
        outcome.fault = error;
    else
        driver.runUntil([&] { return decided; }, drive::kVerdictSeconds + drive::kResultSeconds);
    driver.afterFrame = {};
    return outcome;
}

} // namespace

namespace {

/// Plays the share of the stages whose place in the list, modulo `jobs`, is `share`, twice over, and prints a line a
/// play of the second round; gives the number of plays that came out otherwise the second time, or -1.
int twiceShare(const TwiceOptions& options, int jobs, int share) {
    Playground session(options.assets);
    if (!session.error().empty()) {
        fmt::print(stderr, "tarrowick-stages: {}\n", session.error());
        return -1;
    }
    std::vector<StageKey> keys = session.stages(options.theme, options.stage);
    if (keys.empty()) {
        fmt::print(stderr, "tarrowick-stages: {}\n", session.error());
        return -1;
    }
    std::vector<StageKey> mine;
    for (std::size_t place = 0; place < keys.size(); ++place)
        if (static_cast<int>(place % static_cast<std::size_t>(jobs)) == share)
            mine.push_back(keys[place]);
    keys = std::move(mine);

    std::ostringstream quiet;
    drive::Driver driver(session.host(), session.world(), session.clock(), session.renderer(), quiet, {});
    std::map<std::pair<StageKey, std::string>, std::string> firstPass;
    // The second play of each stage starts from the progress that the first started from: a stage once won plays
    // without its tutorial, which is the profile's doing, not something that a play left behind.
    std::map<std::pair<StageKey, std::string>, int> progress;
    int differences = 0;
    for (int pass = 1; pass <= 2; ++pass)
        for (const StageKey& key : keys)
            for (const char* section : {"solution", "lose"}) {
                const auto place = std::make_pair(key, std::string(section));
                const std::string progressKey = "Theme_" + key.theme;
                if (pass == 1)
                    progress[place] = Player::DB->GetInt(progressKey, 0);
                else
                    Player::DB->SetInt(progressKey, progress[place]);
                // What the last play left open, such as the no-ads offer after stage 100, is closed as a player would.
                for (int window = 0; window < kMostWindows && !closeWhatStandsInTheWay(driver).empty(); ++window) {
                }
                Random::seed(1);
                Main::inst->GoStage(key.theme, key.number);
                Outcome outcome;
                if (std::string error = drive::waitForPlay(driver); !error.empty())
                    outcome.fault = error;
                const Json root = drive::currentStageRoot();
                if (!root.contains(section) || root[section].items().empty())
                    continue;
                if (outcome.fault.empty()) {
                    // Seeded again once the stage is being played, so that its draws do not depend on how long the
                    // way in took.
                    Random::seed(1);
                    outcome = playOut(driver, root[section]);
                }
                if (pass == 1) {
                    firstPass[place] = outcome.text();
                    continue;
                }
                // Whatever an earlier play left behind shows here: the frame of the verdict or the hero's place moves.
                const std::string& before = firstPass[place];
                const bool same = before == outcome.text();
                differences += !same;
                std::string line =
                    fmt::format("{} {} {}: {}{}", key.theme, key.number, section, same ? "" : "DIFFERS: ", before);
                if (!same)
                    line += fmt::format(", and the second time {}", outcome.text());
                fmt::print("{}\n", line);
                std::fflush(stdout);
            }
    std::fflush(stdout);
    return differences;
}

} // namespace

int twice(const TwiceOptions& options) {
    const int jobs = std::max(1, options.jobs);
    if (jobs == 1) {
        const int differences = twiceShare(options, 1, 0);
        if (differences < 0)
            return 2;
        fmt::print("{} plays came out otherwise the second time\n", differences);
        return differences == 0 ? 0 : 1;
    }
    // Each share plays in a process of its own, as the check's do, and keeps its own order of stages.
    std::fflush(stdout);
    std::vector<pid_t> players;
    for (int share = 0; share < jobs; ++share) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            const int differences = twiceShare(options, jobs, share);
            ::_exit(differences < 0 ? 2 : std::min(differences, 100));
        }
        if (pid < 0) {
            fmt::print(stderr, "tarrowick-stages: cannot start a player\n");
            return 1;
        }
        players.push_back(pid);
    }
    int differences = 0;
    bool broken = false;
    for (const pid_t pid : players) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) == 2)
            broken = true;
        else
            differences += WEXITSTATUS(status);
    }
    if (broken) {
        fmt::print("a player could not play its share\n");
        return 2;
    }
    fmt::print("{} plays came out otherwise the second time\n", differences);
    return differences == 0 ? 0 : 1;
}

} // namespace tw::stages
