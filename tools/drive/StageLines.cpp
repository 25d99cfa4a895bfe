#include "StageLines.h"

#include "Driver.h"

#include "engine/core/Json.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Inspect.h"
#include "shell/Main.h"
#include "stage/Stage.h"
#include "stage/StageMng.h"
#include "stage/pins/Pin1.h"
#include "stage/tutorial/uiHelp.h"

#include <fmt/format.h>

namespace tw::drive {
namespace {

/// A swipe along a pin starts this far behind its middle and ends this far ahead, world units.
constexpr float kSlideReach = 0.6f;

/// The middle of what the finger finds on the pin: its collider on the "Pin" layer.
std::optional<Vec2> pinCentre(const Object& pin) {
    const int layer = Layers::byName("Pin");
    for (Collider* collider : pin.getAllInChildren<Collider>())
        if (layer < 0 || collider->object().layer() == layer)
            return collider->transform().transformPoint(collider->offset());
    return std::nullopt;
}

Object* findPin(std::string_view name) {
    for (Object* object : World::current().allObjects())
        if (object->name() == name && object->activeInHierarchy())
            return object;
    return nullptr;
}

std::string pull(Driver& driver, std::string_view name, bool slide) {
    Object* pin = findPin(name);
    if (!pin)
        return fmt::format("{} is not in the stage", name);
    const auto centre = pinCentre(*pin);
    if (!centre)
        return fmt::format("{} has nothing to touch", name);
    if (!slide) {
        const auto at = toDesign(*centre);
        if (!at)
            return "there is no stage camera";
        driver.tap(*at);
        return {};
    }
    // Along the pin, towards its head: the way it comes out.
    Vec2 direction = pin->transform().right();
    if (const Pin1* pull = pin->get<Pin1>(); pull && pull->HeadPin) {
        const Vec2 toHead = pull->HeadPin->transform().position() - pin->transform().position();
        if (toHead.length() > 0)
            direction = toHead.normalized();
    }
    const auto from = toDesign(*centre - direction * kSlideReach);
    const auto to = toDesign(*centre + direction * kSlideReach);
    if (!from || !to)
        return "there is no stage camera";
    driver.swipe(*from, *to);
    return {};
}

std::string tapNamed(Driver& driver, std::string_view name) {
    for (const inspect::VisibleObject& seen : inspect::visibleObjects())
        if (seen.object->name() == name) {
            driver.tap(inspect::centreOf(seen));
            return {};
        }
    return fmt::format("{} is not visible", name);
}

std::string step(Driver& driver, const Json& words) {
    const std::string action = words[0].asString();
    auto number = [&](int at) { return static_cast<float>(std::stod(words[at].asString())); };
    if (action == "wait") {
        driver.run(number(1));
        return {};
    }
    if (action == "pull" || action == "slide")
        return pull(driver, words[1].asString(), action == "slide");
    if (action == "cut") {
        const Stage* stage = Stage::inst;
        if (!stage)
            return "no stage is being played";
        const auto from = toDesign(stage->stageToWorld({number(1), number(2)}));
        const auto to = toDesign(stage->stageToWorld({number(3), number(4)}));
        if (!from || !to)
            return "there is no stage camera";
        driver.swipe(*from, *to);
        return {};
    }
    // The item choice's buttons are named after their items: "btnGun" offers the gun.
    if (action == "choose") {
        std::string item = words[1].asString();
        if (!item.empty())
            item[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(item[0])));
        return tapNamed(driver, "btn" + item);
    }
    if (action == "tap")
        return tapNamed(driver, words[1].asString());
    // A tap that moves a tutorial on, on its caption or its text; nothing while the tutorial shows no step, as on a
    // stage already won.
    if (action == "next") {
        const Stage* stage = Stage::inst;
        if (!stage || !stage->mHelpUI || !stage->mHelpUI->isVisible())
            return {};
        for (const char* name : {"HelpCaption", "HelpText"})
            if (tapNamed(driver, name).empty())
                return {};
        return "the tutorial shows nothing to tap on";
    }
    return fmt::format("there is no step '{}'", action);
}

std::string stageLine(Driver& driver, const Line& line) {
    const auto number = parseInteger(line.argument(1));
    if (!number)
        return fmt::format("'{}' is not a stage number", line.argument(1));
    // The controller comes with the main scene, after the first scene's splash.
    if (!driver.runUntil([] { return Main::inst != nullptr; }, kStagePlaySeconds))
        return fmt::format("the game has no controller after {} s", kStagePlaySeconds);
    // A moment after it starts, the controller goes into stage 1 or the home screen by itself: that comes first, or
    // it would replace the stage asked for here.
    driver.frame();
    if (!driver.runUntil([] { return Main::inst && !Main::inst->isInvoking("OnStart"); }, kStagePlaySeconds))
        return fmt::format("the game has not started after {} s", kStagePlaySeconds);
    Main::inst->GoStage(line.argument(0), static_cast<int>(*number));
    driver.frame();
    return {};
}

std::string solveLine(Driver& driver, const Line&) {
    const Json root = currentStageRoot();
    if (!root.contains("solution"))
        return "the stage has no stored solution";
    if (std::string error = waitForPlay(driver); !error.empty())
        return error;
    if (std::string error = playSteps(driver, root["solution"]); !error.empty())
        return error;
    return waitForVerdict(driver, true);
}

} // namespace

std::optional<Vec2> toDesign(Vec2 world) {
    const Stage* stage = Stage::inst;
    if (!stage || !stage->StageCamera)
        return std::nullopt;
    return Canvas::screenToDesign(stage->StageCamera->worldToScreen(world));
}

Json currentStageRoot() {
    const Stage* stage = Stage::inst;
    if (!stage || !StageMng::inst || stage->mTheme.empty())
        return Json::object();
    const Json entry = StageMng::inst->LoadStage(stage->mTheme, stage->getStageNo());
    return StageMng::decodeRoot(entry["data"], "stage");
}

std::string playSteps(Driver& driver, const Json& steps) {
    for (const Json& words : steps.items()) {
        if (std::string error = step(driver, words); !error.empty()) {
            std::string text;
            for (const Json& word : words.items())
                text += (text.empty() ? "" : " ") + word.asString();
            return fmt::format("'{}': {}", text, error);
        }
    }
    return {};
}

std::string waitForPlay(Driver& driver) {
    const bool playing = driver.runUntil([] { return Stage::inst && Stage::inst->state() == Stage::StageType::Start; },
                                         kStagePlaySeconds);
    return playing ? std::string() : fmt::format("the stage is not being played after {} s", kStagePlaySeconds);
}

std::string waitForVerdict(Driver& driver, bool won) {
    const auto wanted = won ? Stage::StageType::Success : Stage::StageType::Fail;
    const char* state[] = {"ready", "being played", "won", "lost", "over"};
    const auto now = [&] { return state[Stage::inst ? static_cast<int>(Stage::inst->state()) : 0]; };
    // The verdict within its time, and then its result screen, which follows it by the verdict's delay and the
    // camera's move: a stage won late is still won, and its result still comes.
    if (!driver.runUntil([wanted] { return Stage::inst && Stage::inst->state() == wanted; }, kVerdictSeconds))
        return fmt::format("the stage is {}, not {}, {} s after the last step", now(), won ? "won" : "lost",
                           kVerdictSeconds);
    if (!driver.runUntil([] { return Stage::inst && Stage::inst->resultOk(); }, kResultSeconds))
        return fmt::format("the stage is {}, but its result has not come {} s later", now(), kResultSeconds);
    if (Stage::inst->state() != wanted)
        return fmt::format("the stage was {}, and then {}", won ? "won" : "lost", now());
    return {};
}

void addStageLines(LineTable& table) {
    table.add("stage", {"stage THEME N", 2, 2, stageLine});
    table.add("solve", {"solve", 0, 0, solveLine});
}

} // namespace tw::drive
