/*
 * Chooses the player's data folder, creates it and holds an exclusive lock on it for as long as it
 * is current. The path and the lock's descriptor live in one process-wide State, which open()
 * fills only after every step has worked and close() empties. Code that needs a file in the folder
 * asks file(), which gives nothing until open() has succeeded.
 */
#include "engine/storage/DataFolder.h"

#include "engine/storage/Files.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace tw {
namespace {

constexpr const char* kFolderName = "tarrowick";
constexpr const char* kLockName = ".lock";

struct State {
    DataFolder::Path path;
    int lock = -1;
};

State& state() {
    static State instance;
    return instance;
}

// Unset and empty variables both give "", which is not an absolute path, so resolve() moves on to
// its next choice.
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

DataFolder::Path DataFolder::resolve(const Path& given) {
    if (!given.empty())
        return std::filesystem::absolute(given).lexically_normal();
    // A relative XDG_DATA_HOME is invalid and ignored, as desktops agree.
    const Path xdg = environment("XDG_DATA_HOME");
    if (xdg.is_absolute())
        return xdg / kFolderName;
    const Path home = environment("HOME");
    if (home.is_absolute())
        return home / ".local" / "share" / kFolderName;
    return std::filesystem::absolute(Path(".local") / "share" / kFolderName);
}

bool DataFolder::open(const Path& given, std::string* error) {
    // Closing first lets the same folder be opened again, since flock would refuse a second
    // descriptor even within one process. It also means that a failed open leaves no folder
    // current.
    close();
    const Path folder = resolve(given);
    std::string why;
    if (!files::makeFolders(folder, &why)) {
        if (error)
            *error = fmt::format("Cannot use the data folder {}: {}", folder.string(), why);
        return false;
    }
    const Path lockPath = folder / kLockName;
    // O_CLOEXEC keeps a started program from inheriting the descriptor and holding the lock after
    // this process has ended.
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (error)
            *error = fmt::format("Cannot use the data folder {}: {}", folder.string(), std::strerror(errno));
        return false;
    }
    // The lock goes with the process, however it ends, so a crash never leaves the folder locked.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved because close() may change errno.
        const int code = errno;
        ::close(fd);
        if (error)
            *error = code == EWOULDBLOCK
                         ? fmt::format("Tarrowick is already running on the data folder {}.", folder.string())
                         : fmt::format("Cannot lock the data folder {}: {}", folder.string(), std::strerror(code));
        return false;
    }
    state().path = folder;
    state().lock = fd;
    return true;
}

void DataFolder::close() {
    State& s = state();
    if (s.lock >= 0)
        ::close(s.lock);
    s.lock = -1;
    s.path.clear();
}

bool DataFolder::isOpen() {
    return state().lock >= 0;
}

const DataFolder::Path& DataFolder::path() {
    return state().path;
}

std::optional<DataFolder::Path> DataFolder::file(std::string_view name) {
    // The lock's name is refused because replacing that file by a rename would let another process
    // lock the new one while this one still holds the old.
    if (!isOpen() || !files::isPlainName(name) || name == kLockName)
        return std::nullopt;
    return state().path / Path(std::string(name));
}

} // namespace tw
