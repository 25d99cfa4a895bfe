/*
 * Reads, writes and lists files, turning failed reads and writes into an AssetError that names the
 * file.
 */
#include "Files.h"

#include <algorithm>
#include <fstream>
#include <glib.h>

namespace tw::assets {

std::string readFile(const Path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw AssetError(file, "cannot be read");
    std::string bytes(std::filesystem::file_size(file), '\0');
    if (!in.read(bytes.data(), std::ssize(bytes)))
        throw AssetError(file, "cannot be read");
    return bytes;
}

void writeFile(const Path& file, std::string_view bytes) {
    constexpr int kPermissions = 0666;
    std::filesystem::create_directories(file.parent_path());
    // The new contents replace the old as a whole, so even after a crash the file holds one or the
    // other, never a mixture.
    if (!g_file_set_contents_full(file.c_str(), bytes.empty() ? "" : bytes.data(), std::ssize(bytes),
                                  G_FILE_SET_CONTENTS_CONSISTENT, kPermissions, nullptr))
        throw AssetError(file, "cannot be written");
}

std::vector<Path> filesBelow(const Path& folder) {
    std::vector<Path> files;
    // A missing folder counts as an empty one.
    if (!std::filesystem::is_directory(folder))
        return files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && !entry.path().filename().string().starts_with('.'))
            files.push_back(entry.path());
    // Directories are walked in no set order; sorting makes the list the same on each run.
    std::ranges::sort(files);
    return files;
}

} // namespace tw::assets
