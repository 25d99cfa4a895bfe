/*
 * Runs external programs through GLib, waits for them and collects their output, and provides
 * temporary folders for their files. Failures to start, failing exits and folders that cannot be
 * made all become exceptions.
 */
#include "Process.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <glib.h>
#include <ranges>

namespace tw::assets {
namespace {

std::string lastLines(std::string_view text, size_t count) {
    std::vector<std::string> lines;
    for (const auto line : std::views::split(text, '\n'))
        if (!line.empty())
            lines.emplace_back(line.begin(), line.end());
    // Text with fewer lines than asked for gives all it has, so that the range cannot start before
    // the first line.
    const auto shown = std::min(count, lines.size());
    return fmt::to_string(fmt::join(lines.end() - static_cast<ptrdiff_t>(shown), lines.end(), " / "));
}

} // namespace

ProgramOutput runProgram(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    // The pointers borrow from `arguments`, which outlives the call because the spawn waits for
    // the program to end. GLib wants the list closed by a null.
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    g_autofree char* out = nullptr;
    g_autofree char* err = nullptr;
    g_autoptr(GError) error = nullptr;
    int status = 0;
    if (!g_spawn_sync(nullptr, argv.data(), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, &out, &err, &status,
                      &error))
        throw std::runtime_error(fmt::format("{} cannot be started: {}", arguments.front(), error->message));
    if (!g_spawn_check_wait_status(status, nullptr)) {
        constexpr size_t kShownLines = 3;
        throw std::runtime_error(
            fmt::format("{} failed: {}", fmt::join(arguments, " "), lastLines(err ? err : "", kShownLines)));
    }
    return {out ? out : "", err ? err : ""};
}

ScratchFolder::ScratchFolder() {
    g_autoptr(GError) error = nullptr;
    g_autofree char* made = g_dir_make_tmp("tarrowick-assets-XXXXXX", &error);
    if (!made)
        throw std::runtime_error(std::string("no scratch folder: ") + error->message);
    m_path = made;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(m_path, ignored);
}

} // namespace tw::assets
