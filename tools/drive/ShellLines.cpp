#include "ShellLines.h"

#include "Driver.h"
#include "Lines.h"

#include "framework/vqDB.h"
#include "shell/Main.h"
#include "shell/Player.h"

#include <fmt/format.h>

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

std::string get(Driver& driver, const Line& line) {
    std::string error;
    vqDB* db = profile(error);
    if (!db)
        return error;
    const std::string& key = line.argument(0);
    driver.out() << fmt::format("{}={}\n", key, db->GetString(key, ""));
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

} // namespace

void addShellLines(LineTable& table) {
    table.add("action", {.usage = "action NAME", .minArguments = 1, .maxArguments = 1, .run = action});
    table.add("get", {.usage = "get KEY", .minArguments = 1, .maxArguments = 1, .run = get});
    table.add("set", {.usage = "set KEY VALUE", .minArguments = 2, .maxArguments = 2, .run = set});
}

} // namespace tw::drive
