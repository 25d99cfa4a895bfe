#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

/// The file layer. Every operation of the program on its own files goes through here, so that tests can make any
/// one of them fail (`FileFaults`). Nothing throws and nothing logs: failures come back as false or nothing, with
/// a one-line reason naming the file in `error` when it is given.
namespace files {

using Path = std::filesystem::path;

/// The whole file. Nothing when it is missing or cannot be read; a read that fails is tried again first, as a failure
/// of the disk may pass.
std::optional<std::string> read(const Path& path, std::string* error = nullptr);
/// Replaces the file as one step: the bytes go to a temporary name beside it, are synced to the disk and renamed
/// over it, and the folder is synced. A crash or a failure at any point leaves the old file or the new one, whole.
/// The folder must exist.
bool write(const Path& path, std::string_view contents, std::string* error = nullptr);
bool exists(const Path& path);
/// True also when there was nothing to delete.
bool remove(const Path& path, std::string* error = nullptr);
/// The names of the plain files in the folder, sorted; empty when it is missing.
std::vector<std::string> list(const Path& folder);
/// Makes the folder and its parents; true when it exists afterwards.
bool makeFolders(const Path& folder, std::string* error = nullptr);
/// Renames a file out of the way without overwriting anything: to "name.bad", or "name.bad2" and so on when that is
/// taken. The new path, or nothing when the rename failed.
std::optional<Path> setAside(const Path& path, std::string* error = nullptr);

/// A file that the program keeps and rewrites, such as the preferences. Writing keeps the copy that it replaces as
/// "name.prev". Reading checks the file with `valid`: a file that cannot be read or is rejected is set aside and the
/// previous copy is used (and checked in the same way). Nothing when neither gives a good copy. `error` tells what
/// was set aside, also when a good copy was found; it is empty when the file was good.
std::optional<std::string> readKept(const Path& path, const std::function<bool(std::string_view)>& valid,
                                    std::string* error = nullptr);
bool writeKept(const Path& path, std::string_view contents, std::string* error = nullptr);

/// True when `name` is one plain file or folder name: not empty, not "." or "..", without "/", "\" or NUL.
bool isPlainName(std::string_view name);
/// True when `path` is relative and none of its parts is "..": it cannot leave the folder it is joined to.
bool staysInside(std::string_view path);

} // namespace files

/// The low-level steps that the file layer takes; a fault can be set on each.
enum class FileStep : std::uint8_t { Open, Read, Write, Sync, Close, Rename, Remove, Link, MakeFolder, Any };

/// Makes the file layer fail, for tests. Steps are counted from the moment a fault is set; the step whose count
/// reaches it fails. A failing write writes half of what it was given first, as a crash would.
class FileFaults {
public:
    /// The `nth` (1 = the next) step of kind `step` fails, and, with `persistent`, every later one of that kind too.
    static void failAt(int nth, FileStep step = FileStep::Any, bool persistent = false);
    static void clear();
    /// Steps taken since the last `failAt` or `clear`.
    static int stepCount();
    /// Whether the fault was hit since it was set.
    static bool triggered();
};

} // namespace tw
