#pragma once

#include "engine/host/Letterbox.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace CLI {
class App;
}

namespace tw {

/// What every program that runs the game is told on its command line.
struct ProgramOptions {
    /// The player's data folder; empty: the usual one.
    std::filesystem::path data;
    /// A JSON file laid over the built settings.
    std::filesystem::path settings;
    /// A folder searched before the built resources.
    std::filesystem::path assets;
    /// The window, in screen coordinates.
    std::optional<Size> size;
    bool offline = false;
    std::string scene = "Start";
    bool version = false;

    /// Adds the options to a command line; `sizeDefault` tells the help what happens without `--size`.
    void addTo(CLI::App& cli, std::string_view sizeDefault = "fitted to the desktop");
};

/// "720x1280": both at least 1 and at most 16384; nothing otherwise.
std::optional<Size> parseSize(std::string_view text);

/// Parses the command line. Returns an exit code when the program should end here: 0 after printing the help or the
/// version, 2 after printing a bad option's one-line reason to standard error.
std::optional<int> parseCommandLine(CLI::App& cli, int argc, const char* const* argv, const ProgramOptions& options);

} // namespace tw
