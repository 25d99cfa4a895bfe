/*
 * Turns the places JSON into a PlaceCatalog that the rest of the game reads. PlaceCatalog::get
 * loads the resource once and shares the result, while PlaceCatalog::parse takes text directly and
 * keeps nothing; both hand the parsed JSON to read. Values that are absent keep the defaults of
 * the struct, so a partial file still gives a usable catalogue.
 */
#include "meta/places/PlaceCatalog.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/storage/Resources.h"

namespace tw {
namespace {

constexpr std::string_view kResource = "catalog/places.json";

// Anything but an array of exactly two gives the whole fallback; inside a valid pair each
// component falls back on its own.
Vec2 pair(const Json& value, Vec2 fallback) {
    if (!value.isArray() || value.size() != 2)
        return fallback;
    return {static_cast<float>(value[std::size_t{0}].asFloat(fallback.x)),
            static_cast<float>(value[std::size_t{1}].asFloat(fallback.y))};
}

PlaceCatalog read(const Json& json) {
    PlaceCatalog catalog;
    if (json["reward"].isString())
        catalog.reward = json["reward"].asString();
    catalog.size = pair(json["size"], catalog.size);
    const Json& timing = json["timing"];
    // The field's current value is passed as the fallback, so a missing key leaves the default in
    // place.
    auto number = [&timing](std::string_view key, float& value) {
        value = static_cast<float>(timing[key].asFloat(value));
    };
    auto easeOf = [&timing](std::string_view key, Ease& value) {
        // A missing or unknown ease name yields no value, and the default ease stays.
        value = easeNamed(timing[key].asString()).value_or(value);
    };
    number("time", catalog.time);
    easeOf("ease", catalog.ease);
    number("easeOverShoot", catalog.easeOverShoot);
    number("completeIntervalTime", catalog.completeIntervalTime);
    number("completeShowTime", catalog.completeShowTime);
    easeOf("completeEase", catalog.completeEase);
    number("completeEaseOverShoot", catalog.completeEaseOverShoot);

    for (const Json& entry : json["places"].items()) {
        PlaceCatalog::Place place;
        place.id = entry["id"].asString();
        place.name = entry["name"].asString();
        place.back = entry["back"].asString();
        place.thumb = entry["thumb"].asString(place.back);
        for (const Json& deco : entry["decorations"].items()) {
            PlaceCatalog::Decoration decoration;
            decoration.id = deco["id"].asString();
            decoration.name = deco["name"].asString();
            decoration.sprite = deco["sprite"].asString(decoration.id);
            decoration.step = static_cast<int>(deco["step"].asInt(0));
            decoration.price = static_cast<int>(deco["price"].asInt(0));
            decoration.at = pair(deco["at"], {});
            decoration.size = pair(deco["size"], {100, 100});
            // Only the faulty decoration is dropped; its place and the other decorations are still
            // read, in file order.
            if (decoration.id.empty() || decoration.id.find(',') != std::string::npos) {
                // The bought list is comma-separated: such an id could never be told apart.
                log::warning("{}: decoration '{}' of place '{}' has no usable id", kResource, decoration.id, place.id);
                continue;
            }
            place.decorations.push_back(std::move(decoration));
        }
        // A place left without decorations is added all the same, so the positions of the places
        // after it don't shift.
        catalog.places.push_back(std::move(place));
    }
    return catalog;
}

} // namespace

PlaceCatalog PlaceCatalog::parse(std::string_view text) {
    std::string error;
    const auto json = Json::parse(text, &error);
    if (!json) {
        log::warning("{}: {}", kResource, error);
        return {};
    }
    return read(*json);
}

const PlaceCatalog& PlaceCatalog::get() {
    // The static is filled on the first call and then never read again, so later changes to the
    // resource don't show until the next start.
    static const PlaceCatalog catalog = [] {
        const auto json = Resources::readJson(std::string(kResource));
        return json ? read(*json) : PlaceCatalog{};
    }();
    return catalog;
}

} // namespace tw
