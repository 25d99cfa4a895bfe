// The stage tool: compiles the readable stage sources into the packed files that the game reads, and checks that
// every stage can be won and lost.

#include "Check.h"
#include "Pack.h"

#include <CLI/CLI.hpp>

#include <cstdio>

namespace {
/// The exit code of a command line that cannot be run, as for every other program of the game.
constexpr int kBadCommandLine = 2;
/// More stages than a theme could hold.
constexpr int kStageLimit = 99999;
} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Compiles and checks the game's stages."};
    app.require_subcommand(1);
    std::string sources, out, assets, theme;
    int stage = 0;
    auto* compileCommand = app.add_subcommand("compile", "packs the stage sources of a folder into the game's files");
    compileCommand->add_option("SOURCES", sources, "folder of <theme>/*.stage")
        ->required()
        ->check(CLI::ExistingDirectory);
    compileCommand->add_option("OUT", out, "resource folder to write Stages/ into")->required();
    auto* checkCommand = app.add_subcommand(
        "check", "plays each stage's solution, which must win, and its losing line, which must lose");
    checkCommand->add_option("THEME", theme, "only this theme");
    checkCommand->add_option("N", stage, "only this stage of the theme")->check(CLI::Range(1, kStageLimit));
    checkCommand->add_option("--assets", assets, "a folder searched before the built resources")
        ->check(CLI::ExistingDirectory);
    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& help) {
        return app.exit(help);
    } catch (const CLI::ParseError& error) {
        std::fprintf(stderr, "tarrowick-stages: %s\n", error.what());
        return kBadCommandLine;
    }
    if (*compileCommand)
        return tw::stages::compileFolder(sources, out);
    return tw::stages::check(theme.empty() ? std::nullopt : std::optional<std::string>(theme),
                             stage > 0 ? std::optional<int>(stage) : std::nullopt, assets);
}
