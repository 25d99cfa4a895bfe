#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tw::assets {

using Path = std::filesystem::path;

/// A fault in one file. Its text is the one line that the build shows.
struct AssetError : std::runtime_error {
    AssetError(const Path& file, const std::string& problem) : std::runtime_error(file.string() + ": " + problem) {}
};

std::string readFile(const Path& file);

/// Writes under another name and renames, so that builds which share a cache never see half a file.
void writeFile(const Path& file, std::string_view bytes);

/// The files below a folder, sorted, without hidden ones. A missing folder has none.
std::vector<Path> filesBelow(const Path& folder);

} // namespace tw::assets
