/*
 * Loads the passes' numbers once from a JSON catalogue and works out how much progress the game's
 * content can supply. fitCap then takes such a count and lowers a pass's cap to it. The counting
 * methods return -1 for an unknown count, which fitCap reads as no limit.
 */
#include "meta/pass/PassCatalog.h"

#include "engine/core/Json.h"
#include "engine/storage/Resources.h"
#include "stage/StageMng.h"

#include <algorithm>

namespace tw {
namespace {

// Each entry falls back on the value already in `pass`, and the floor of 1 keeps the step fit for
// division.
void readPass(const Json& node, PassCatalog::Pass& pass) {
    if (!node.isObject())
        return;
    pass.maxMission = std::max(1, static_cast<int>(node["maxMission"].asInt(pass.maxMission)));
    pass.stepMission = std::max(1, static_cast<int>(node["stepMission"].asInt(pass.stepMission)));
    pass.free = std::max(0, static_cast<int>(node["free"].asInt(pass.free)));
    pass.ad = std::max(0, static_cast<int>(node["ad"].asInt(pass.ad)));
}

/// The levels that a mini-game's catalogue lists over all its bundles' packs; -1 when it does not read.
int levelsOf(std::string_view catalogue) {
    const auto json = Resources::readJson(catalogue);
    if (!json || !(*json)["bundles"].isArray())
        return -1;
    int levels = 0;
    for (const Json& bundle : (*json)["bundles"].items())
        for (const Json& pack : bundle["packs"].items())
            levels += std::max(0, static_cast<int>(pack["levels"].asInt(0)));
    return levels;
}

} // namespace

const PassCatalog& PassCatalog::get() {
    static const PassCatalog catalog = [] {
        PassCatalog read;
        const auto json = Resources::readJson("catalog/passes.json");
        if (!json)
            return read;
        readPass((*json)["gold"], read.gold);
        readPass((*json)["spy"], read.spy);
        readPass((*json)["star"], read.star);
        return read;
    }();
    return catalog;
}

int PassCatalog::fitCap(int cap, int step, int reachable) {
    if (reachable < 0 || step <= 0)
        return cap;
    // Integer division drops the part step: 123 reachable at step 5 gives 120, and 3 gives 5.
    return std::min(cap, std::max(step, reachable / step * step));
}

int PassCatalog::defaultStages() {
    const int stages = StageMng::inst ? StageMng::inst->GetThemeMaxStage("default") : 0;
    return stages > 0 ? stages : -1;
}

int PassCatalog::miniGameStars() {
    const int lines = levelsOf("levels/lines/catalog.json");
    const int blocks = levelsOf("catalog/blocks.json");
    if (lines < 0 && blocks < 0)
        return -1;
    // One unreadable catalogue counts as 0 here, so the other's stars still count.
    return std::max(lines, 0) + std::max(blocks, 0);
}

} // namespace tw
