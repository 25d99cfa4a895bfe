#pragma once

#include "Driver.h"

#include "app/ProgramOptions.h"
#include "engine/core/Time.h"
#include "engine/host/Host.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

namespace tw {
struct Bitmap;
}

namespace tw::drive {

/// A new folder in the temporary folder, removed with everything in it when this goes: a data folder that holds no
/// player's progress.
class ScratchFolder {
public:
    /// `prefix` begins the folder's name.
    explicit ScratchFolder(std::string_view prefix);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    /// False when the folder could not be made.
    explicit operator bool() const { return !m_path.empty(); }
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

/// The game with no window in a scratch data folder, on a simulated clock from the morning of 2027-01-04 with random
/// seed 1, run a moment into its main scene: the same game on every run, for the tools that draw or play it.
class OffscreenGame {
public:
    struct Options {
        /// Searched before the built resources, when not empty.
        std::string assets;
        /// Offline, the game makes no web request; online, it counts the network as there, as a player's does.
        bool offline = true;
        double settleSeconds = 1;
        /// Begins the name of the data folder.
        std::string_view folderPrefix = "tarrowick-offscreen-";
    };

    explicit OffscreenGame(const Options& options);
    ~OffscreenGame();
    OffscreenGame(const OffscreenGame&) = delete;
    OffscreenGame& operator=(const OffscreenGame&) = delete;

    /// Empty while the game runs; else why it could not start, and nothing else may be used.
    const std::string& error() const { return m_error; }
    Driver& driver() { return *m_driver; }
    Host& host() { return *m_host; }
    World& world() { return *m_world; }
    ManualClock& clock() { return *m_clock; }
    Renderer& renderer() { return *m_renderer; }

private:
    ScratchFolder m_data;
    ProgramOptions m_program;
    std::shared_ptr<ManualClock> m_clock;
    std::string m_error;
    bool m_open = false;
    std::optional<Host> m_host;
    std::optional<Renderer> m_renderer;
    std::optional<World> m_world;
    std::ostringstream m_quiet;
    std::optional<Driver> m_driver;
};

/// Lays the picture into the sheet with its top left corner at (left, top), `shrink` times smaller: each pixel of
/// the sheet is the mean of a square of `shrink` x `shrink` of the picture's.
void pasteShrunk(Bitmap& sheet, const Bitmap& picture, int left, int top, int shrink);

} // namespace tw::drive
