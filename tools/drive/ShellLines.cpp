#include "ShellLines.h"

#include "Driver.h"
#include "Lines.h"

#include "engine/scene/Input.h"
#include "engine/scene/Object.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Inspect.h"
#include "framework/vqDB.h"
#include "shell/Main.h"
#include "shell/Player.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <ostream>

namespace tw::drive {
namespace {

/// The profile database, or the reason it cannot be reached yet.
vqDB* profile(std::string& error) {
    if (!Player::DB)
        error = "the profile is not open yet";
    return Player::DB;
}

std::string action(Driver& driver, const Line& line) {
    if (!Main::inst)
        return "the game controller is not running yet";
    Main::inst->onAction(line.argument(0));
    // The screen it opens shows itself in the frame after.
    driver.frame();
    return {};
}

/// An entry that the game keeps beside the profile, in the plain preferences (the liked stages, "NormalLike", and the
/// costume worn), as text; none when there is no such entry. A getter of one kind gives its default for a value of
/// another kind: two defaults tell the kind.
std::optional<std::string> preference(const std::string& key) {
    if (!Preferences::hasKey(key))
        return std::nullopt;
    if (Preferences::getString(key, "a") == Preferences::getString(key, "b"))
        return Preferences::getString(key);
    if (Preferences::getInt(key, 0) == Preferences::getInt(key, 1))
        return std::to_string(Preferences::getInt(key));
    return fmt::format("{}", Preferences::getFloat(key));
}

std::string get(Driver& driver, const Line& line) {
    std::string error;
    vqDB* db = profile(error);
    if (!db)
        return error;
    const std::string& key = line.argument(0);
    const std::string value = db->HasKey(key) ? db->GetString(key, "") : preference(key).value_or("");
    driver.out() << fmt::format("{}={}\n", key, value);
    // At once, so that whoever reads the output knows when the game held the value.
    driver.out().flush();
    return {};
}

std::string set(Driver& driver, const Line& line) {
    std::string error;
    vqDB* db = profile(error);
    if (!db)
        return error;
    const std::string& key = line.argument(0);
    db->SetString(key, line.argument(1));
    // The wallets are also kept in memory: a change of their entry is a change of the wallet, told to the counters.
    if (key == "Gold" || key == "Money")
        Player::inst->loadWallets();
    driver.frame();
    return {};
}

/// What a player who wants to go home does: leave the stage through its pause screen, stay when asked whether to
/// leave, leave a puzzle's level through its pause window for the level list (the back key only pauses a puzzle, and
/// the window's cross goes back to it), close what has a close button, else press the back key, which closes windows,
/// leaves ad cards and the puzzles' lists.
constexpr std::string_view kHomeButtons[] = {"BtnHome", "BtnStay", "Body/BtnExit", "BtnClose", "BtnPause"};
constexpr int kHomeTries = 40;
constexpr double kHomePauseSeconds = 1.5;

std::string wallets() {
    if (!Player::inst || !Player::DB)
        return {};
    const Player& player = *Player::inst;
    if (player.Gold() < 0 || player.Money() < 0 || player.GoldReal() < 0 || player.MoneyReal() < 0)
        return fmt::format("a wallet is below nothing: {} Gold ({} stored), {} Money ({} stored)", player.Gold(),
                           player.GoldReal(), player.Money(), player.MoneyReal());
    return {};
}

/// A tutorial step that waits for a move takes every touch and the back key until the move is made, as the player is
/// shown: a tap in its ring pulls a pin there, and a stroke across the ring cuts a rope. True when there was one.
bool followTutorial(Driver& driver) {
    constexpr float kStrokeHalf = 120;
    for (const auto& seen : inspect::visibleObjects())
        if (seen.object->name() == "help_circle") {
            const Vec2 centre = inspect::centreOf(seen);
            driver.tap(centre);
            driver.run(kHomePauseSeconds);
            driver.swipe({centre.x - kStrokeHalf, centre.y}, {centre.x + kStrokeHalf, centre.y});
            return true;
        }
    return false;
}

std::string backHome(Driver& driver) {
    // The Gold counter of the home screen takes a touch only when no window covers the home screen.
    constexpr std::string_view kHomeCounter = "uiStart/GoldInfo";
    for (int attempt = 0; attempt < kHomeTries && !driver.finished(); ++attempt) {
        if (isTouchable(kHomeCounter))
            return {};
        if (!followTutorial(driver) &&
            std::ranges::none_of(kHomeButtons, [&](std::string_view button) { return tapTouchable(driver, button); })) {
            Input::pushBack();
            driver.frame();
        }
        driver.run(kHomePauseSeconds);
    }
    if (driver.finished())
        return {};
    std::string shown;
    for (const auto& seen : inspect::visibleObjects()) {
        if (seen.object->name().starts_with("ui"))
            shown += (shown.empty() ? "" : ", ") + seen.object->name();
        // The whole picture goes to the output, for whoever traces it.
        driver.out() << fmt::format("{} [{} {} {} {}]\n", seen.path, seen.rect.x, seen.rect.y, seen.rect.width,
                                    seen.rect.height);
    }
    driver.out().flush();
    // What stands in the way of the counter, when something does.
    std::string blocked;
    for (const auto& seen : inspect::visibleObjects())
        if (seen.path.ends_with(kHomeCounter)) {
            std::string target;
            for (const Object* at = inspect::touchTarget(inspect::centreOf(seen)); at; at = at->parent())
                target.insert(0, target.empty() ? at->name() : fmt::format("{}/", at->name()));
            blocked = fmt::format("; a touch on the Gold counter goes to {}", target.empty() ? "nothing" : target);
            break;
        }
    return fmt::format("after {} tries the screens shown are {}{}", kHomeTries, shown.empty() ? "none" : shown,
                       blocked);
}

std::string monkey(Driver& driver, const Line& line) {
    const auto count = parseInteger(line.argument(0));
    if (!count || *count < 0)
        return fmt::format("'{}' is not a number of inputs", line.argument(0));
    return runMonkey(driver, *count, {.afterInput = wallets, .backHome = backHome});
}

} // namespace

void addShellLines(LineTable& table) {
    // The game's monkey holds it to its rules: the wallets never go below nothing, and home is always in reach.
    table.add("monkey", {.usage = "monkey N", .minArguments = 1, .maxArguments = 1, .run = monkey});
    table.add("action", {.usage = "action NAME", .minArguments = 1, .maxArguments = 1, .run = action});
    table.add("get", {.usage = "get KEY", .minArguments = 1, .maxArguments = 1, .run = get});
    table.add("set", {.usage = "set KEY VALUE", .minArguments = 2, .maxArguments = 2, .run = set});
}

} // namespace tw::drive
