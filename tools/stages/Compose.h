#pragma once

#include "StageSource.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw::stages {

/// What a composed stage is given besides its idea.
struct ComposeSettings {
    int stage = 1;
    std::uint64_t seed = 1;
    /// Scenery for an idea that sets none: background, inner pattern and wall skin (none: the plain walls).
    std::string back = "back_city";
    std::string inback = "wrp_inback1";
    std::string walls;
    /// Set on a stage that the sequence marks hard; the idea reads it as `hard`.
    bool hard = false;
};

/// The result of composing: the stage's source text, or what is wrong with the idea.
struct Composed {
    std::string source;
    std::vector<SourceError> errors;
    /// The idea's name, its solution's moves, its mission (as the stage source writes it) and its level, 1 easy to
    /// 5 very hard, from its `level` line.
    std::string idea;
    int moves = 0;
    std::string mission;
    int level = 0;
};

/// Turns an idea into a stage source. An idea is a stage source with choices: `idea NAME` and `about TEXT` name and
/// describe it, `level N` says how hard it is (1 to 5); `let NAME = LOW..HIGH [step S]`, `let NAME = pick A B C` and
/// `let NAME = EXPRESSION` draw or compute a value from the seed; `if EXPRESSION` / `else` / `end` and `maybe CHANCE` /
/// `end` keep or drop lines; and
/// `{EXPRESSION}` anywhere in a line is replaced by its value. Expressions have numbers, 'words', the values let so
/// far, `stage`, `seed` and `hard`, the operators `?:` `||` `&&` `== != < <= > >=` `+ -` `* / %` and unary `-` `!`, and
/// the functions `min`, `max`, `abs` and `round`. The same idea, stage and seed always give the same text.
Composed compose(std::string_view idea, const std::string& file, const ComposeSettings& settings);

/// Composes the idea in `ideaFile` and checks the stage as the compiler reads it; writes it to `out` (or the
/// standard output when empty), or prints what is wrong. The exit code.
int composeFile(const std::filesystem::path& ideaFile, const ComposeSettings& settings, const std::string& out);

} // namespace tw::stages
