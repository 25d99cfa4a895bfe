/*
 * Binds the command line to a ProgramOptions and turns the outcome of parsing into either an exit
 * code or leave to go on. addTo hands CLI11 references to the struct's fields and a callback that
 * holds `this`, so parsing writes straight into that object, which must stay where it is until the
 * parse is done. parseCommandLine then reads the same object for the version flag.
 */
#include "app/ProgramOptions.h"

#include "app/Version.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <charconv>
#include <cstdio>

namespace tw {
namespace {

/// Larger than any screen, smaller than any GL refuses.
constexpr int kMaxSide = 16384; // pixels

std::optional<int> parseSide(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is no digit, so the end check refuses "720px".
    // A number too large for int is an error, while "-5" parses and fails the range.
    if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > kMaxSide)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<Size> parseSize(std::string_view text) {
    const auto cross = text.find('x');
    if (cross == std::string_view::npos)
        return std::nullopt;
    const auto width = parseSide(text.substr(0, cross));
    // For "720x1280x2" this part is "1280x2", which parseSide refuses.
    const auto height = parseSide(text.substr(cross + 1));
    if (!width || !height)
        return std::nullopt;
    return Size{*width, *height};
}

void ProgramOptions::addTo(CLI::App& cli, std::string_view sizeDefault) {
    cli.add_option("--data", data, "The folder of the player's data (default: $XDG_DATA_HOME/tarrowick)");
    cli.add_option("--settings", settings, "A JSON file laid over the built settings")->check(CLI::ExistingFile);
    cli.add_option("--assets", assets, "A folder searched before the built resources")->check(CLI::ExistingDirectory);
    cli.add_option_function<std::string>(
           "--size",
           [this](const std::string& text) {
               size = parseSize(text);
               // ValidationError is a ParseError, so parseCommandLine reports it and returns 2.
               if (!size)
                   throw CLI::ValidationError("--size", fmt::format("'{}' is not WIDTHxHEIGHT, as in 720x1280", text));
           },
           fmt::format("The window's size, WIDTHxHEIGHT (default: {})", sizeDefault))
        ->type_name("WxH");
    cli.add_flag("--offline", offline, "Make no web request: the network counts as unreachable");
    cli.add_option("--scene", scene, "The scene to start with")->capture_default_str();
    cli.add_flag("--version", version, "Print the version and end");
}

std::optional<int> parseCommandLine(CLI::App& cli, int argc, const char* const* argv, const ProgramOptions& options) {
    try {
        // Help arrives as an exception too, and CallForHelp derives from ParseError: caught
        // second, it would end with code 2.
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::fputs(cli.help().c_str(), stdout);
        return 0;
    } catch (const CLI::ParseError& error) {
        std::fputs(fmt::format("{}: {}\n", cli.get_name(), error.what()).c_str(), stderr);
        return 2;
    }
    if (options.version) {
        std::fputs(fmt::format("{} {}\n", cli.get_name(), kVersion).c_str(), stdout);
        return 0;
    }
    return std::nullopt;
}

} // namespace tw
