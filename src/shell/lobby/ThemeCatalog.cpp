/*
 * Turns the theme JSON into a list of Theme records, in file order, and shares one read-only copy
 * through get(). The read happens on the first call and the result is kept until the program ends.
 */
#include "shell/lobby/ThemeCatalog.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/storage/Resources.h"

namespace tw {
namespace {

ThemeCatalog fromJson(const Json& json) {
    ThemeCatalog read;
    for (const Json& row : json["themes"].items()) {
        ThemeCatalog::Theme theme;
        theme.key = row["key"].asString();
        if (theme.key.empty()) {
            log::error("catalog/themes.json: a theme without a key is left out");
            continue;
        }
        // A row without a name uses its key, and one without a price keeps the struct's default of
        // 1800.
        theme.name = row["name"].asString(theme.key);
        theme.card = row["card"].asString();
        theme.price = static_cast<int>(row["price"].asInt(theme.price));
        theme.costume = row["costume"].asString();
        theme.rewardSprite = row["reward"]["sprite"].asString();
        theme.rewardAmount = static_cast<int>(row["reward"]["amount"].asInt(0));
        theme.clearEvent = row["clearEvent"].asString();
        theme.logCode = row["logCode"].asString();
        read.themes.push_back(std::move(theme));
    }
    return read;
}

} // namespace

const ThemeCatalog& ThemeCatalog::get() {
    static const ThemeCatalog catalog = [] {
        const auto json = Resources::readJson("catalog/themes.json");
        // A failed read is kept too, so later calls do not try the file again.
        return json ? fromJson(*json) : ThemeCatalog{};
    }();
    return catalog;
}

} // namespace tw
