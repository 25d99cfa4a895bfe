#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tw::stages {

using Document = nlohmann::ordered_json;

/// One stage or library stage read from its readable source.
struct SourceStage {
    std::string theme;
    /// The stage number within its theme; library stages have a name instead.
    int number = 0;
    std::string libraryName;
    int idx = 0;
    int mission = 0;
    int difficulty = 0;
    /// The decoded stage root, as the game reads it.
    Document root;
    /// The library stage it builds on, "" for none.
    std::string lib;
    std::filesystem::path file;
};

/// A fault of a source, with where it is.
struct SourceError {
    std::string file;
    int line = 0;
    std::string message;
    std::string text() const;
};

/// Parses one stage source. `theme` is "lib" for a library stage, whose name is the file's stem. Faults are appended
/// to `errors`; the stage is usable only when none were added.
SourceStage parseSource(std::string_view text, const std::string& theme, const std::filesystem::path& file,
                        std::vector<SourceError>& errors);

/// The packed files of the build, by resource name ("Stages/StageList.json", "Stages/default_0.json", ...).
using PackedFiles = std::map<std::string, Document>;

/// Packs stages (of any themes, and library stages) into the build's files. Checks that every theme's stages are
/// numbered 1 to N without a gap and that every library stage named exists.
PackedFiles pack(const std::vector<SourceStage>& stages, std::vector<SourceError>& errors);

/// Reads every source below `folder`: `<theme>/*.stage`, with library stages in `lib/`.
std::vector<SourceStage> readFolder(const std::filesystem::path& folder, std::vector<SourceError>& errors);

/// Standard Base64 of bytes.
std::string base64(std::string_view bytes);

} // namespace tw::stages
