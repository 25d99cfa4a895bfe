#pragma once

#include "Files.h"

#include <mutex>
#include <set>

namespace tw::assets {

/// The files that one step puts into the resource folder. It remembers them from run to run, so that a
/// resource goes when its source does.
class Output {
public:
    Output(Path folder, std::string_view step);

    /// Leaves a file alone that already holds these bytes. May be called from several threads.
    void write(const Path& resource, std::string_view bytes);

    /// Removes what the last run wrote and this one did not.
    void finish();

private:
    Path m_folder;
    Path m_listFile;
    std::set<std::string> m_written;
    std::mutex m_mutex;
};

} // namespace tw::assets
