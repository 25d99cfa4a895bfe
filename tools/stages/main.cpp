// The stage tool: compiles the readable stage sources into the packed files that the game reads.

#include "StageSource.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

using namespace tw::stages;

/// Replaces a file as one step, so that an interrupted build leaves the old one or the new one.
bool writeFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    const auto temporary = std::filesystem::path(path).concat(".tmp");
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush())
            return false;
    }
    std::error_code code;
    std::filesystem::rename(temporary, path, code);
    return !code;
}

int compile(const std::filesystem::path& sources, const std::filesystem::path& out) {
    std::vector<SourceError> errors;
    const std::vector<SourceStage> stages = readFolder(sources, errors);
    const PackedFiles files = pack(stages, errors);
    if (!errors.empty()) {
        for (const SourceError& error : errors)
            fmt::print(stderr, "{}\n", error.text());
        return 1;
    }
    for (const auto& [name, document] : files)
        if (!writeFile(out / name, document.dump())) {
            fmt::print(stderr, "tarrowick-stages: cannot write {}\n", (out / name).string());
            return 1;
        }
    // Tables that travel with the stages are copied as they are.
    for (const char* table : {"bodyshadow"}) {
        const auto source = sources / (std::string(table) + ".json");
        if (std::filesystem::exists(source)) {
            std::ifstream in(source, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            if (!writeFile(out / table, text.str()))
                return 1;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Compiles and checks the game's stages."};
    app.require_subcommand(1);
    std::string sources, out;
    auto* compileCommand = app.add_subcommand("compile", "packs the stage sources of a folder into the game's files");
    compileCommand->add_option("SOURCES", sources, "folder of <theme>/*.stage")
        ->required()
        ->check(CLI::ExistingDirectory);
    compileCommand->add_option("OUT", out, "resource folder to write Stages/ into")->required();
    CLI11_PARSE(app, argc, argv);
    if (*compileCommand)
        return compile(sources, out);
    return 1;
}
