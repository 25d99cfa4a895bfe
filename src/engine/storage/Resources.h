#pragma once

#include "engine/core/Json.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

/// Finds the build's resources by relative path ("Stages/default_0.json"): in the `--assets` folder first, then in
/// the built resources at `bin/../share/tarrowick`, relative to the running program.
class Resources {
public:
    using Path = std::filesystem::path;

    /// The folders searched, in order: `extra` (when not empty) before the built resources.
    static void setSearchFolders(const Path& extra = {});
    static const std::vector<Path>& searchFolders();
    /// The built resources next to the running program.
    static Path builtFolder();

    /// Where the resource is, or nothing when it is missing or `name` would leave the resource folders.
    static std::optional<Path> find(std::string_view name);
    static bool exists(std::string_view name) { return find(name).has_value(); }

    /// The resource's bytes. A missing or unreadable resource logs one line naming it, and gives nothing.
    static std::optional<std::string> read(std::string_view name);
    /// The resource parsed as JSON; a missing or damaged one logs one line naming it, and gives nothing.
    static std::optional<Json> readJson(std::string_view name);
    /// Without the log line: for resources that may be absent.
    static std::optional<std::string> readIfPresent(std::string_view name);
    /// The relative names of the files below a resource folder, in every search folder, sorted and without repeats.
    static std::vector<std::string> list(std::string_view folder);
};

} // namespace tw
