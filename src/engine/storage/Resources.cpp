/*
 * Turns a relative resource name into a file by trying the folders of one shared list in order, so
 * that a file in an earlier folder hides one of the same name in a later folder. Lookups by name
 * go through `find`, which gives nothing for a name that `files::staysInside` rejects. `read` and
 * `readJson` build on it and log why they give nothing, while `readIfPresent` stays silent.
 * Nothing is cached: a lookup goes to the disk again.
 */
#include "engine/storage/Resources.h"

#include "engine/core/Log.h"
#include "engine/storage/Files.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>
#include <unistd.h>

namespace tw {
namespace {

// Starts out with the built folder, so that lookups work before `setSearchFolders` is called.
std::vector<Resources::Path>& folders() {
    static std::vector<Resources::Path> instance{Resources::builtFolder()};
    return instance;
}

std::string searched() {
    std::string text;
    for (const auto& folder : folders())
        text += (text.empty() ? "" : ", ") + folder.string();
    return text;
}

} // namespace

Resources::Path Resources::builtFolder() {
    // A link to /opt/game/bin/app gives /opt/game/share/tarrowick. If the link cannot be read, the
    // path is relative to the working directory.
    std::error_code code;
    const Path program = std::filesystem::read_symlink("/proc/self/exe", code);
    if (code)
        return Path("share") / "tarrowick";
    return (program.parent_path().parent_path() / "share" / "tarrowick").lexically_normal();
}

void Resources::setSearchFolders(const Path& extra) {
    auto& list = folders();
    list.clear();
    // Made absolute, so that a later change of working directory does not move it.
    if (!extra.empty())
        list.push_back(std::filesystem::absolute(extra).lexically_normal());
    list.push_back(builtFolder());
}

const std::vector<Resources::Path>& Resources::searchFolders() {
    return folders();
}

std::optional<Resources::Path> Resources::find(std::string_view name) {
    if (!files::staysInside(name))
        return std::nullopt;
    std::error_code code;
    for (const auto& folder : folders()) {
        Path candidate = folder / Path(std::string(name));
        // With `code` passed, a failed check counts as no file and the search goes on.
        if (std::filesystem::is_regular_file(candidate, code))
            return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::readIfPresent(std::string_view name) {
    auto path = find(name);
    if (!path)
        return std::nullopt;
    return files::read(*path);
}

std::optional<std::string> Resources::read(std::string_view name) {
    auto path = find(name);
    if (!path) {
        if (!files::staysInside(name))
            log::error("Resource {} refused: the name leaves the resource folders", name);
        else
            log::error("Missing resource {} (searched {})", name, searched());
        return std::nullopt;
    }
    std::string error;
    auto contents = files::read(*path, &error);
    if (!contents)
        log::error("Unreadable resource {}: {}", name, error);
    return contents;
}

std::optional<Json> Resources::readJson(std::string_view name) {
    auto text = read(name);
    if (!text)
        return std::nullopt;
    std::string error;
    auto json = Json::parse(*text, &error);
    if (!json)
        log::error("Damaged resource {} ({}): not JSON {}", name, find(name)->string(), error);
    return json;
}

std::vector<std::string> Resources::list(std::string_view folder) {
    std::set<std::string> names;
    if (!folder.empty() && !files::staysInside(folder))
        return {};
    std::error_code code;
    for (const auto& root : folders()) {
        const Path base = folder.empty() ? root : root / Path(std::string(folder));
        // A root without this folder sets `code` at construction, so its loop ends at once and the
        // next root is tried.
        for (std::filesystem::recursive_directory_iterator it(base, code), end; !code && it != end; it.increment(code))
            if (it->is_regular_file(code))
                names.insert(it->path().lexically_relative(base).generic_string());
    }
    return {names.begin(), names.end()};
}

} // namespace tw
