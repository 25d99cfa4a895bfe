/*
 * Reads the hotel's items and poses from a JSON resource once and keeps them for the rest of the
 * run. Entries pass a check of their code before they are kept, since the codes end up inside
 * separated texts. Lookups then go by tab name, and sprite names are put together from tab and
 * code.
 */
#include "meta/hotel/HotelCatalog.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/storage/Resources.h"

#include <fmt/format.h>

namespace tw {
namespace {

constexpr std::string_view kResource = "catalog/hotel.json";

/// A code goes into "|"-joined looks and ","-ended lists: it must hold neither.
bool usableCode(const std::string& code) {
    // "003" passes; an empty code, "a_b" or "a|b" does not.
    return !code.empty() && code.find_first_of("|,_`=") == std::string::npos;
}

HotelCatalog read(const Json& json) {
    HotelCatalog catalog;
    for (std::string_view name : HotelCatalog::kTabs) {
        HotelCatalog::Tab tab{std::string(name), {}};
        for (const Json& entry : json["items"][name].items()) {
            // An entry without "lock" counts as locked, so an omission in the data does not give
            // an item away.
            HotelCatalog::Item item{entry["code"].asString(), entry["name"].asString(), entry["lock"].asBool(true)};
            if (!usableCode(item.code)) {
                log::warning("{}: item '{}' of tab '{}' has no usable code", kResource, item.code, name);
                continue;
            }
            tab.items.push_back(std::move(item));
        }
        // Added even when no item was kept, so a catalog that was read has all of kTabs, in that
        // order.
        catalog.tabs.push_back(std::move(tab));
    }
    for (const Json& entry : json["poses"].items()) {
        HotelCatalog::Pose pose{entry["code"].asString(), entry["name"].asString(), entry["lock"].asBool(true)};
        if (!usableCode(pose.code)) {
            log::warning("{}: pose '{}' has no usable code", kResource, pose.code);
            continue;
        }
        catalog.poses.push_back(std::move(pose));
    }
    return catalog;
}

} // namespace

const HotelCatalog::Tab* HotelCatalog::tab(std::string_view name) const {
    for (const Tab& each : tabs)
        if (each.name == name)
            return &each;
    return nullptr;
}

std::string HotelCatalog::itemSprite(std::string_view tab, std::string_view code) {
    return fmt::format("hotel_{}_{}", tab, code);
}

std::string HotelCatalog::openWindowSprite(std::string_view code) {
    return fmt::format("hotel_window_open_{}", code);
}

const HotelCatalog& HotelCatalog::get() {
    static const HotelCatalog catalog = [] {
        const auto json = Resources::readJson(std::string(kResource));
        // Without readable JSON the catalog has no tabs at all, and tab() returns null for every
        // name.
        return json ? read(*json) : HotelCatalog{};
    }();
    return catalog;
}

} // namespace tw
