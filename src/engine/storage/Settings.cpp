/*
 * Keeps one JSON document for the whole program and answers lookups in it. `load` reads the base
 * resource, merges the overlay into it and replaces the shared document only when all of that
 * worked, so a failed load leaves the earlier settings in place. References that `at` gives into
 * the document do not outlast the next `load` or `set`.
 */
#include "engine/storage/Settings.h"

#include "engine/storage/Files.h"
#include "engine/storage/Resources.h"

#include <fmt/format.h>

namespace tw {
namespace {

constexpr const char* kResource = "settings.json";

Json& settings() {
    static Json instance = Json::object();
    return instance;
}

/// The file's object, or nothing with the reason in `error`.
std::optional<Json> readObject(const std::filesystem::path& path, std::string_view what, std::string* error) {
    std::string why;
    auto text = files::read(path, &why);
    if (!text) {
        *error = fmt::format("Cannot read the {} {}: {}", what, path.string(), why);
        return std::nullopt;
    }
    auto json = Json::parse(*text, &why);
    if (!json) {
        *error = fmt::format("The {} {} is not JSON: {}", what, path.string(), why);
        return std::nullopt;
    }
    if (!json->isObject()) {
        *error = fmt::format("The {} {} is not a JSON object", what, path.string());
        return std::nullopt;
    }
    return json;
}

} // namespace

bool Settings::load(const std::filesystem::path& overlay, std::string* error) {
    std::string why;
    const auto base = Resources::find(kResource);
    if (!base) {
        why = fmt::format("Missing resource {} (searched the built resources and --assets)", kResource);
    } else if (auto json = readObject(*base, "settings", &why)) {
        if (overlay.empty()) {
            settings() = std::move(*json);
            return true;
        }
        if (auto over = readObject(overlay, "settings file", &why)) {
            json->merge(*over);
            settings() = std::move(*json);
            return true;
        }
    }
    // `error` may be null; the reason is gathered in `why` either way.
    if (error)
        *error = why;
    return false;
}

void Settings::set(Json document) {
    settings() = std::move(document);
}

const Json& Settings::document() {
    return settings();
}

const Json& Settings::at(std::string_view dottedPath) {
    // Static, so that the reference returned for an absent path stays valid.
    static const Json kNull;
    const Json& root = settings();
    if (const Json* whole = root.find(dottedPath))
        return *whole;
    const Json* at = &root;
    // For "store.blobKey" the first round steps into "store" and leaves "blobKey"; the second
    // finds no dot, takes the rest and empties the path, which ends the loop.
    while (!dottedPath.empty()) {
        const auto dot = dottedPath.find('.');
        at = at->find(dottedPath.substr(0, dot));
        if (!at)
            return kNull;
        dottedPath = dot == std::string_view::npos ? std::string_view() : dottedPath.substr(dot + 1);
    }
    return *at;
}

} // namespace tw
