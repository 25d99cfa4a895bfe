/*
 * Writes resources only when their bytes differ, notes each name, and at the end deletes those
 * that only the previous run's list names.
 */
#include "Output.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <fstream>

namespace tw::assets {

Output::Output(Path folder, std::string_view step)
    : m_folder(std::move(folder)), m_listFile(m_folder / fmt::format(".{}.list", step)) {}

void Output::write(const Path& resource, std::string_view bytes) {
    const Path file = m_folder / resource;
    if (!std::filesystem::exists(file) || readFile(file) != bytes)
        writeFile(file, bytes);
    // The lock covers the set alone; files are compared and written outside it, so threads do not
    // wait for each other's disk work.
    const std::scoped_lock lock(m_mutex);
    m_written.insert(resource.string());
}

void Output::finish() {
    std::ifstream lastRun(m_listFile);
    for (std::string resource; std::getline(lastRun, resource);)
        if (!m_written.contains(resource))
            std::filesystem::remove(m_folder / resource);
    writeFile(m_listFile, fmt::to_string(fmt::join(m_written, "\n")));
}

} // namespace tw::assets
