/*
 * Reads a folder of stage sources, packs them and writes the documents, each through a temporary
 * file. All stages are read and packed before the first write, so a fault anywhere in the sources
 * leaves the output folder as it was. A failed write ends the run at once, and files already
 * replaced stay replaced.
 */
#include "Pack.h"

#include "StageSource.h"

#include <fmt/format.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace tw::stages {
namespace {

/// Replaces a file as one step, so that an interrupted build leaves the old one or the new one.
bool writeFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    // The temporary file lies beside its target, because a rename cannot replace a file across
    // file systems.
    const auto temporary = std::filesystem::path(path).concat(".tmp");
    {
        // The block closes the stream before the rename, which an open file can prevent on
        // Windows.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush())
            return false;
    }
    std::error_code code;
    std::filesystem::rename(temporary, path, code);
    return !code;
}

} // namespace

int compileFolder(const std::filesystem::path& sources, const std::filesystem::path& out) {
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
        // A missing table is no fault.
        if (!std::filesystem::exists(source))
            continue;
        std::ifstream in(source, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        if (!writeFile(out / "Stages" / (std::string(table) + ".json"), text.str())) {
            fmt::print(stderr, "tarrowick-stages: cannot write {}\n", (out / "Stages" / table).string());
            return 1;
        }
    }
    return 0;
}

} // namespace tw::stages
