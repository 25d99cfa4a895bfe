#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tw {

/// Where the player's data lives: `--data DIR`, else `$XDG_DATA_HOME/tarrowick`, else `~/.local/share/tarrowick`.
/// Opening it takes a lock that a second program on the same folder cannot take.
class DataFolder {
public:
    using Path = std::filesystem::path;

    /// The folder that `open` would use for that `--data` value (empty: none given).
    static Path resolve(const Path& given = {});
    /// Makes the folder, takes its lock and makes it current. On failure, false with one line for the player in
    /// `error`: "Tarrowick is already running on the data folder DIR." or why the folder cannot be used.
    static bool open(const Path& given, std::string* error);
    /// Releases the lock; the current folder is then none.
    static void close();
    static bool isOpen();

    /// The current folder; empty when none is open.
    static const Path& path();
    /// A file of the current folder. Nothing when no folder is open or when `name` is not a plain file name, so that
    /// a name from outside cannot reach another folder.
    static std::optional<Path> file(std::string_view name);
};

} // namespace tw
