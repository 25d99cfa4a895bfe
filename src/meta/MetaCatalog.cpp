/*
 * Fills one shared catalog from a JSON resource on the first call, laying what it finds there over
 * the struct's built-in defaults, and hands out the same object from then on.
 */
#include "meta/MetaCatalog.h"

#include "engine/core/Json.h"
#include "engine/storage/Resources.h"

namespace tw {

const MetaCatalog& MetaCatalog::get() {
    static const MetaCatalog catalog = [] {
        MetaCatalog read;
        const auto json = Resources::readJson("catalog/meta.json");
        if (!json)
            return read;
        // Walks the default names, not the file's, with the present price as fallback; a further
        // name in the file adds no option.
        for (auto& [name, gold] : read.selectGold)
            gold = static_cast<int>((*json)["select"][name].asInt(gold));
        const Json& checkIn = (*json)["checkIn"];
        // A list that is taken replaces the default whole: three days in the file leave three, not
        // seven.
        if (checkIn["days"].isArray() && !checkIn["days"].empty()) {
            read.checkInDays.clear();
            for (const Json& day : checkIn["days"].items())
                read.checkInDays.push_back({static_cast<int>(day["gold"].asInt()), day["bonus"].asBool()});
        }
        // Unlike the days and the parade steps, an empty list is accepted here and leaves no
        // costumes.
        if (checkIn["costumes"].isArray()) {
            read.checkInCostumes.clear();
            for (const Json& costume : checkIn["costumes"].items())
                read.checkInCostumes.push_back(costume.asString());
        }
        const Json& parade = (*json)["parade"];
        if (parade.isArray() && !parade.empty()) {
            read.paradeSteps.clear();
            for (const Json& step : parade.items())
                read.paradeSteps.push_back({static_cast<int>(step["gold"].asInt()), step["ad"].asBool()});
        }
        return read;
    }();
    return catalog;
}

} // namespace tw
