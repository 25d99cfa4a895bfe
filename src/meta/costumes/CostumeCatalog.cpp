/*
 * Reads the costume rows from a JSON file into one shared catalogue, which is built at the first
 * call of get and stays unchanged for the rest of the run.
 */
#include "meta/costumes/CostumeCatalog.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/storage/Resources.h"

namespace tw {

CostumeCatalog::Unlock CostumeCatalog::unlockOf(const std::string& word) {
    if (word == "ad")
        return Unlock::Ad;
    if (word == "checkin")
        return Unlock::CheckIn;
    if (word == "special")
        return Unlock::Special;
    // An unknown word is logged but the row is kept; a row with no word at all is sold for Gold
    // without a warning.
    if (word != "gold" && !word.empty())
        log::warning("catalog/costumes.json: unknown unlock \"{}\"; sold for Gold", word);
    return Unlock::Gold;
}

const CostumeCatalog& CostumeCatalog::get() {
    // Filled once, even when several threads call, so a file that could not be read is not tried
    // again.
    static const CostumeCatalog catalog = [] {
        CostumeCatalog read;
        const auto json = Resources::readJson("catalog/costumes.json");
        if (!json)
            return read;
        for (const Json& item : (*json)["costumes"].items()) {
            Row row;
            row.id = item["id"].asString();
            if (row.id.empty())
                continue;
            row.thumbnail = item["thumbnail"].asString();
            row.name = item["name"].asString();
            row.unlock = unlockOf(item["unlock"].asString());
            row.price = static_cast<int>(item["price"].asInt(0));
            row.limitStage = static_cast<int>(item["stage"].asInt(0));
            row.checkInDay = static_cast<int>(item["day"].asInt(0));
            row.event = item["event"].asString();
            row.theme = item["theme"].asString();
            row.hot = item["hot"].asBool(false);
            read.rows.push_back(std::move(row));
        }
        return read;
    }();
    return catalog;
}

} // namespace tw
