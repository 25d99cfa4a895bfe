#pragma once

#include "engine/core/Json.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace tw {

/// The build's settings: the resource "settings.json", with the object of `--settings FILE` laid over it (objects
/// merge member by member, other values replace).
class Settings {
public:
    /// Loads both; false with one line naming the file in `error` when either is missing (the overlay only when
    /// given), cannot be read or is not a JSON object.
    static bool load(const std::filesystem::path& overlay, std::string* error);
    /// Replaces the settings, for tests.
    static void set(Json document);
    /// The merged document; an empty object before `load`.
    static const Json& document();
    /// A value by a dotted path, "store.blobKey": a member of that whole name, else the path through nested objects;
    /// null when absent.
    static const Json& at(std::string_view dottedPath);
};

} // namespace tw
