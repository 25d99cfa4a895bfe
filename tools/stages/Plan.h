#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tw::stages {

/// An idea as the sequence sees it: its level and moves on an ordinary stage, and on a stage marked hard (the same
/// unless the idea grows there).
struct IdeaSummary {
    std::string name;
    std::string mission;
    int level = 1;
    int moves = 0;
    int hardLevel = 0;
    int hardMoves = 0;
    /// The mission the idea gives at a stage number from a seed, on a stage marked hard or not, for an idea whose
    /// mission is drawn or follows the stage; none: always `mission`.
    std::function<std::string(int number, unsigned long long seed, bool hard)> missionAt;
};

/// One stage of the composed sequence.
struct PlannedStage {
    int number = 0;
    std::string idea;
    unsigned long long seed = 1;
    bool hard = false;
    /// The mission the idea gives this stage.
    std::string mission;
    bool operator==(const PlannedStage&) const = default;
};

/// How hard the sequence wants stage `number` of `first` to `last`: in waves of ten, each building from its first
/// stage to the hard one whose number ends in 0 (which wants 4 or more), and each block of thirty a step harder than
/// the one before it.
int wantedLevel(int number, int first, int last);

/// Lays the ideas out over stages `first` to `last`: near the wanted level, never three of one mission in a row (as
/// each idea gives it at that stage, from the seed it would take there),
/// an idea not again within six stages, a hard stage won in three moves or more, and the ideas used as evenly as
/// that allows. Each use of an idea takes the
/// next seed, unless `kept` already gives that stage that idea, whose seed then stays. Deterministic.
std::vector<PlannedStage> planSequence(const std::vector<IdeaSummary>& ideas, int first, int last,
                                       const std::vector<PlannedStage>& kept);

/// `plan`: reads every idea of `ideas`, lays out stages `first` to `last`, and rewrites those rows of the sequence
/// file, keeping its comments, its scenery and its other rows. The exit code.
int planFile(const std::filesystem::path& ideas, const std::filesystem::path& sequence, int first, int last);

} // namespace tw::stages
