/*
 * Loads the reward numbers from JSON over the defaults built into RewardCatalog. The first call to
 * get does the reading, and later calls return the same constant object. Lists pass through two
 * helpers that replace a default only as a whole, while single numbers pass their default as the
 * fallback.
 */
#include "meta/gifts/RewardCatalog.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/storage/Resources.h"

#include <algorithm>
#include <type_traits>

namespace tw {
namespace {

constexpr const char* kFile = "catalog/rewards.json";

/// The array's numbers, when it holds `size` of them (any size when 0); otherwise the default is kept.
template <typename T>
void readNumbers(const Json& array, std::vector<T>& into, std::size_t size, std::string_view what) {
    // An absent entry is normal and keeps its default silently; only a wrong shape is logged.
    if (array.isNull())
        return;
    if (!array.isArray() || array.empty() || (size != 0 && array.size() != size)) {
        log::warning("{}: {} is not a list of {} numbers; the built-in one is used", kFile, what, size);
        return;
    }
    // Collected apart from the target, so that one bad value cannot leave a half-replaced list:
    // [100, "x", 300] keeps the default entirely.
    std::vector<T> read;
    for (const Json& value : array.items()) {
        if (!value.isNumber())
            return;
        read.push_back(static_cast<T>(std::is_integral_v<T> ? value.asInt() : value.asFloat()));
    }
    into = std::move(read);
}

void readTexts(const Json& array, std::vector<std::string>& into, std::size_t size, std::string_view what) {
    if (array.isNull())
        return;
    if (!array.isArray() || array.empty() || (size != 0 && array.size() != size)) {
        log::warning("{}: {} is not a list of {} item lines; the built-in one is used", kFile, what, size);
        return;
    }
    std::vector<std::string> read;
    for (const Json& value : array.items()) {
        // A line needs a '=', as in "Gold=50"; what stands on either side of it is not examined
        // here.
        if (!value.isString() || value.stringRef().find('=') == std::string::npos)
            return;
        read.push_back(value.asString());
    }
    into = std::move(read);
}

} // namespace

// Puts line breaks between the lines and none at the end, so the four defaults give three breaks.
// An empty reward gives an empty string.
std::string RewardCatalog::rescueList() const {
    std::string list;
    for (const std::string& line : rescueReward) {
        if (!list.empty())
            list += '\n';
        list += line;
    }
    return list;
}

const RewardCatalog& RewardCatalog::get() {
    // A static local is initialised once, even with several threads calling, so edits to the file
    // show only after a restart.
    static const RewardCatalog catalog = [] {
        RewardCatalog read;
        const auto json = Resources::readJson(kFile);
        if (!json)
            return read;
        readNumbers((*json)["freeGift"]["slots"], read.freeGiftSlots, 0, "freeGift.slots");
        const Json& bag = (*json)["goldBag"];
        read.goldBagPerWin = static_cast<int>(bag["perWin"].asInt(read.goldBagPerWin));
        // The bag's size is at least 1: a 0 or negative value in the file becomes 1.
        read.goldBagMax = std::max(1, static_cast<int>(bag["max"].asInt(read.goldBagMax)));
        readTexts((*json)["rescue"], read.rescueReward, 0, "rescue");
        const Json& wheel = (*json)["wheel"];
        // Exactly nine entries are accepted; eight would keep the default. The list is taken as
        // written, so the file itself must repeat the first entry at the end.
        readNumbers(wheel["gold"], read.wheelGold, kWheelEntries, "wheel.gold");
        readTexts(wheel["items"], read.wheelItems, kWheelEntries, "wheel.items");
        readNumbers(wheel["pins"], read.wheelPins, 0, "wheel.pins");
        read.wheelInitSpeed = static_cast<float>(wheel["initSpeed"].asFloat(read.wheelInitSpeed));
        read.wheelBreakSpeed = static_cast<float>(wheel["breakSpeed"].asFloat(read.wheelBreakSpeed));
        // Starts from the default pair, so both elements exist when read back below, whether or
        // not the file replaces them.
        std::vector<float> keep{read.wheelKeepMin, read.wheelKeepMax};
        readNumbers(wheel["keepSpeedSeconds"], keep, 2, "wheel.keepSpeedSeconds");
        read.wheelKeepMin = keep[0];
        read.wheelKeepMax = keep[1];
        readNumbers((*json)["goldWheel"]["gold"], read.goldWheelGold, kWheelEntries, "goldWheel.gold");
        return read;
    }();
    return catalog;
}

} // namespace tw
