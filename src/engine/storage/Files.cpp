#include "engine/storage/Files.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace tw {
namespace {

/// Tries of a read that fails before it counts as failed.
constexpr int kReadAttempts = 3;

struct Faults {
    std::mutex mutex;
    int nth = 0;
    FileStep step = FileStep::Any;
    bool persistent = false;
    int count = 0;
    bool triggered = false;
};

Faults& faults() {
    static Faults instance;
    return instance;
}

/// Counts the step and tells whether it is to fail.
bool injected(FileStep step) {
    Faults& f = faults();
    std::lock_guard lock(f.mutex);
    if (f.nth == 0)
        return false;
    if (f.step != FileStep::Any && f.step != step)
        return false;
    ++f.count;
    if (f.count == f.nth || (f.persistent && f.count > f.nth)) {
        f.triggered = true;
        return true;
    }
    return false;
}

void setError(std::string* error, std::string text) {
    if (error)
        *error = std::move(text);
}

std::string reason(int code) {
    return std::strerror(code);
}

/// A file descriptor that closes itself.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    /// Closes now and tells whether that worked: a failed close can mean lost data.
    bool close() {
        const int fd = m_fd;
        m_fd = -1;
        if (injected(FileStep::Close)) {
            ::close(fd);
            errno = EIO;
            return false;
        }
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

int openFile(const files::Path& path, int flags, mode_t mode = 0) {
    if (injected(FileStep::Open)) {
        errno = EIO;
        return -1;
    }
    int fd;
    do
        fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

bool writeAll(int fd, std::string_view bytes) {
    if (injected(FileStep::Write)) {
        // As a crash or a full disk would: part of the data reaches the file.
        [[maybe_unused]] const auto written = ::write(fd, bytes.data(), bytes.size() / 2);
        errno = ENOSPC;
        return false;
    }
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool syncFile(int fd) {
    if (injected(FileStep::Sync)) {
        errno = EIO;
        return false;
    }
    return ::fsync(fd) == 0;
}

bool renameFile(const files::Path& from, const files::Path& to) {
    if (injected(FileStep::Rename)) {
        errno = EIO;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

bool linkFile(const files::Path& from, const files::Path& to) {
    if (injected(FileStep::Link)) {
        errno = EIO;
        return false;
    }
    return ::link(from.c_str(), to.c_str()) == 0;
}

bool removeFile(const files::Path& path) {
    if (injected(FileStep::Remove)) {
        errno = EIO;
        return false;
    }
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

/// Makes a rename in the folder last across a power cut.
bool syncFolder(const files::Path& folder) {
    Descriptor fd(openFile(folder.empty() ? files::Path(".") : folder, O_RDONLY | O_DIRECTORY));
    if (!fd.valid())
        return false;
    return syncFile(fd.get());
}

/// One try at reading the whole file; `missing` tells that there is no such file.
std::optional<std::string> readOnce(const files::Path& path, std::string& error, bool& missing) {
    Descriptor fd(openFile(path, O_RDONLY));
    if (!fd.valid()) {
        missing = errno == ENOENT;
        error = fmt::format("cannot open {}: {}", path.string(), reason(errno));
        return std::nullopt;
    }
    std::string contents;
    char buffer[1 << 16];
    for (;;) {
        if (injected(FileStep::Read)) {
            error = fmt::format("cannot read {}: {}", path.string(), reason(EIO));
            return std::nullopt;
        }
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            error = fmt::format("cannot read {}: {}", path.string(), reason(errno));
            return std::nullopt;
        }
        if (got == 0)
            break;
        contents.append(buffer, static_cast<std::size_t>(got));
    }
    return contents;
}

files::Path sibling(const files::Path& path, std::string_view suffix) {
    files::Path result = path;
    result += std::string(suffix);
    return result;
}

} // namespace

namespace files {

std::optional<std::string> read(const Path& path, std::string* error) {
    // A disk's failure may pass: a read that fails is tried again, so that one bad moment never makes a good file
    // look damaged to whoever reads it (and set it aside, or start afresh and write over it). A missing file is not
    // tried again.
    std::string why;
    for (int attempt = 0; attempt < kReadAttempts; ++attempt) {
        bool missing = false;
        if (auto contents = readOnce(path, why, missing))
            return contents;
        if (missing)
            break;
    }
    setError(error, why);
    return std::nullopt;
}

bool write(const Path& path, std::string_view contents, std::string* error) {
    // One temporary name a process, so that two writers never share one.
    const Path temporary = sibling(path, fmt::format(".tmp{}", ::getpid()));
    const auto fail = [&](std::string_view what) {
        const int code = errno;
        ::unlink(temporary.c_str());
        setError(error, fmt::format("cannot write {}: {} failed: {}", path.string(), what, reason(code)));
        return false;
    };
    Descriptor fd(openFile(temporary, O_WRONLY | O_CREAT | O_TRUNC, 0644));
    if (!fd.valid())
        return fail("open");
    if (!writeAll(fd.get(), contents))
        return fail("write");
    if (!syncFile(fd.get()))
        return fail("sync");
    if (!fd.close())
        return fail("close");
    if (!renameFile(temporary, path))
        return fail("rename");
    // The data is in place; a folder that cannot be synced only weakens the guarantee against power cuts.
    syncFolder(path.parent_path());
    return true;
}

bool exists(const Path& path) {
    struct stat info{};
    return ::stat(path.c_str(), &info) == 0;
}

bool remove(const Path& path, std::string* error) {
    if (removeFile(path))
        return true;
    setError(error, fmt::format("cannot delete {}: {}", path.string(), reason(errno)));
    return false;
}

std::vector<std::string> list(const Path& folder) {
    std::vector<std::string> names;
    std::error_code code;
    for (std::filesystem::directory_iterator it(folder, code), end; !code && it != end; it.increment(code))
        if (it->is_regular_file(code))
            names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool makeFolders(const Path& folder, std::string* error) {
    if (injected(FileStep::MakeFolder)) {
        setError(error, fmt::format("cannot make the folder {}: {}", folder.string(), reason(EIO)));
        return false;
    }
    std::error_code code;
    std::filesystem::create_directories(folder, code);
    if (std::filesystem::is_directory(folder, code))
        return true;
    setError(error, fmt::format("cannot make the folder {}: {}", folder.string(),
                                code ? code.message() : "a file is in the way"));
    return false;
}

std::optional<Path> setAside(const Path& path, std::string* error) {
    for (int attempt = 1; attempt < 1000; ++attempt) {
        Path aside = sibling(path, attempt == 1 ? std::string(".bad") : fmt::format(".bad{}", attempt));
        // A hard link never replaces an existing file, unlike a rename.
        if (linkFile(path, aside)) {
            if (!removeFile(path)) {
                setError(error, fmt::format("cannot set {} aside: {}", path.string(), reason(errno)));
                return std::nullopt;
            }
            syncFolder(path.parent_path());
            return aside;
        }
        if (errno == EEXIST)
            continue;
        // Where links are not allowed, rename to a name that is free now.
        if (errno == EPERM || errno == ENOTSUP) {
            if (files::exists(aside))
                continue;
            if (renameFile(path, aside))
                return aside;
        }
        setError(error, fmt::format("cannot set {} aside: {}", path.string(), reason(errno)));
        return std::nullopt;
    }
    setError(error, fmt::format("cannot set {} aside: too many damaged copies", path.string()));
    return std::nullopt;
}

std::optional<std::string> readKept(const Path& path, const std::function<bool(std::string_view)>& valid,
                                    std::string* error) {
    std::string reasons;
    for (const Path& copy : {path, sibling(path, ".prev")}) {
        if (!files::exists(copy))
            continue;
        std::string why;
        auto contents = read(copy, &why);
        if (contents && valid(*contents)) {
            setError(error, reasons);
            return contents;
        }
        if (contents)
            why = fmt::format("{} is damaged", copy.string());
        std::string asideError;
        if (auto aside = setAside(copy, &asideError))
            why += fmt::format(" (set aside as {})", aside->filename().string());
        else
            why += fmt::format(" ({})", asideError);
        reasons += reasons.empty() ? why : "; " + why;
    }
    setError(error, reasons);
    return std::nullopt;
}

bool writeKept(const Path& path, std::string_view contents, std::string* error) {
    if (files::exists(path)) {
        // Keep the copy being replaced: link it as the previous one, then move that link over the old previous one.
        const Path previous = sibling(path, ".prev");
        const Path staging = sibling(path, fmt::format(".prev{}", ::getpid()));
        ::unlink(staging.c_str());
        bool staged = linkFile(path, staging);
        if (!staged && (errno == EPERM || errno == ENOTSUP)) {
            // Where links are not allowed, copy instead.
            auto current = read(path);
            staged = current && write(staging, *current);
        }
        if (!staged || !renameFile(staging, previous)) {
            const int code = errno;
            ::unlink(staging.c_str());
            setError(error, fmt::format("cannot keep the previous copy of {}: {}", path.string(), reason(code)));
            return false;
        }
    }
    return write(path, contents, error);
}

bool isPlainName(std::string_view name) {
    if (name.empty() || name == "." || name == "..")
        return false;
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

bool staysInside(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\0') != std::string_view::npos ||
        path.find('\\') != std::string_view::npos)
        return false;
    for (const auto& part : Path(path))
        if (part == "..")
            return false;
    return true;
}

} // namespace files

void FileFaults::failAt(int nth, FileStep step, bool persistent) {
    Faults& f = faults();
    std::lock_guard lock(f.mutex);
    f.nth = nth;
    f.step = step;
    f.persistent = persistent;
    f.count = 0;
    f.triggered = false;
}

void FileFaults::clear() {
    failAt(0);
}

int FileFaults::stepCount() {
    Faults& f = faults();
    std::lock_guard lock(f.mutex);
    return f.count;
}

bool FileFaults::triggered() {
    Faults& f = faults();
    std::lock_guard lock(f.mutex);
    return f.triggered;
}

} // namespace tw
